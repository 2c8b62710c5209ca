// A scene: a named set of root objects. The runtime holds the active scene and the persistent
// scene of objects that survive scene changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& GetRoot(int index) const { return *roots_.at(static_cast<size_t>(index)); }

private:
    friend class Runtime;
    friend class GameObject;
    std::string name_;
    std::string path_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A registered scene: built by code, found by name or by path.
struct SceneDefinition {
    std::string name;
    std::string path;
    std::function<void(Scene&)> build;
};

// The progress of an asynchronous scene load (and of other asynchronous operations): rises to
// 0.9 over frames and stays there while activation is held.
struct AsyncOperationState {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<AsyncOperationState> s) : state_(std::move(s)) {}
    explicit operator bool() const { return state_ != nullptr; }
    float progress() const { return state_ ? state_->progress : 0; }
    bool isDone() const { return state_ && state_->isDone; }
    bool allowSceneActivation() const { return state_ && state_->allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) {
        if (state_) state_->allowSceneActivation = allow;
    }
    WaitSpec spec() const;

private:
    std::shared_ptr<AsyncOperationState> state_;
};

}  // namespace Engine
