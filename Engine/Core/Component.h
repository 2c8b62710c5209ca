// Components and behaviours: the pieces of behaviour and data attached to a GameObject.
//
// A Component belongs to exactly one object for its whole life. A Behaviour adds the enabled
// flag and the lifecycle hooks the runtime calls; the order and the rules are the runtime's
// (see Runtime.h). Routines started on a behaviour stop for good when its object is
// deactivated or destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo info{"Engine::Component", nullptr};
        return info;
    }
    virtual const TypeInfo& GetType() const { return StaticType(); }

    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Runtime& runtime() const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
};

// The component as a T, a registered component class, or none. By the registered types: a few
// pointer steps, where a dynamic_cast that fails compares type names; for code that asks every
// frame. (An interface has no registered type: ask dynamic_cast for one.)
template <class T>
    requires std::is_base_of_v<Component, T>
T* ComponentAs(Component& component) {
    return component.GetType().IsA(T::StaticType()) ? static_cast<T*>(&component) : nullptr;
}
template <class T>
    requires std::is_base_of_v<Component, T>
const T* ComponentAs(const Component& component) {
    return component.GetType().IsA(T::StaticType()) ? static_cast<const T*>(&component) : nullptr;
}

class Behaviour : public Component {
    ENGINE_TYPE(Behaviour, Component, "Engine::Behaviour")

public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then belongs to this behaviour.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnGUI() {}

private:
    friend class Runtime;
    friend class GameObject;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyNotified_ = false;
    int64_t startFrame_ = 0;  // the first frame step whose first-frame pass may start it
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace Engine
