// A node of the scene graph: a name, an active flag, a transform, components and children.
//
// Objects are made by `Create` or by instantiating a template and are owned by their parent,
// or by their scene when they are roots. `Destroy` only marks: the object reads as none at
// once and is removed at the end of the frame step, after its hooks have run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class Scene;
class Runtime;

class GameObject final : public Object {
public:
    // An object at the root of the active scene, or the last child of `parent`. Hooks of an
    // active object's components run while components are added (see Runtime.h).
    static GameObject& Create(std::string name, GameObject* parent = nullptr, bool active = true);
    // The same with a transform of another kind (for example a rectangle transform).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, GameObject* parent = nullptr, bool active = true);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    template <class T>
    T* transformAs() const { return dynamic_cast<T*>(transform_); }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    // Moves this object under `parent` (none: a root of the parent's scene or the active scene).
    void SetParent(GameObject* parent, int siblingIndex = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a "a/b/c" path of child names; none when absent.
    GameObject* Find(std::string_view path) const;
    // "root/child/…/this".
    std::string Path() const;

    Scene& scene() const { return *scene_; }
    Runtime& runtime() const { return *runtime_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    friend class Scene;
    GameObject(Runtime& runtime, std::string name, bool active);
    Component& Attach(std::unique_ptr<Component> component);
    void MarkSubtreeDead();
    // Visits matching components depth first; the visitor returns false to stop.
    template <class T, class F>
    bool ForEachInChildren(bool includeInactive, F& f) const;

    Runtime* runtime_;
    Scene* scene_ = nullptr;
    std::string name_;
    bool activeSelf_;
    bool activeInHierarchy_ = false;
    bool markedForDestroy_ = false;
    bool pendingBuild_ = false;  // built by a template or scene builder whose hooks are yet to run
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Marks the object (and its subtree) or the component for destruction at the end of the step.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object to the persistent scene, which survives every scene change.
void DontDestroyOnLoad(GameObject& object);

// ---------------------------------------------------------------------------------------------

GameObject& CreateObjectWithTransform(std::string name, GameObject* parent, bool active,
                                      std::unique_ptr<Transform> transform);

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, GameObject* parent, bool active) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "CreateWith needs a Transform type");
    return CreateObjectWithTransform(std::move(name), parent, active, std::make_unique<TTransform>());
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
bool GameObject::ForEachInChildren(bool includeInactive, F& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!f(t)) return false;
    for (const auto& child : children_)
        if (!child->ForEachInChildren<T>(includeInactive, f)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&](T* t) {
        found = t;
        return false;
    };
    ForEachInChildren<T>(includeInactive, visit);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](T* t) {
        out.push_back(t);
        return true;
    };
    ForEachInChildren<T>(includeInactive, visit);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Engine
