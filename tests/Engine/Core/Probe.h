// A behaviour that writes each hook it receives into a shared journal, for order tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"

namespace Testing {

using Journal = std::vector<std::string>;

// Hooks without a callback still reach the journal, so a plain Probe records order and nothing
// else.
class Probe : public Engine::Behaviour {
    ENGINE_TYPE(Probe, Engine::Behaviour, "Testing::Probe")

public:
    // An empty label means the object's name, read afresh at each hook; a label stays the same
    // whatever the object is called.
    explicit Probe(std::shared_ptr<Journal> journal, std::string label = {})
        : journal_(std::move(journal)), label_(std::move(label)) {}

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", {}); }

private:
    // The entry goes in before the callback runs, so what the callback journals follows its own
    // hook. Update on an unlabelled object "P" gives "P:Update".
    void Note(const char* hook, const std::function<void()>& then) {
        journal_->push_back((label_.empty() ? gameObject().name() : label_) + ":" + hook);
        if (then) then();
    }
    // Shared, so hooks that run after a test has dropped its own pointer still have a journal to
    // write to.
    std::shared_ptr<Journal> journal_;
    std::string label_;
};

}  // namespace Testing
