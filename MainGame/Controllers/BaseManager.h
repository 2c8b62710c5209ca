// The base of the managers that belong to one scene: the first instance in the scene wins,
// dies with its scene, and the next scene's manager takes over. Every instance, the winner or
// a duplicate, hands the winner to Initial, so whatever the manager publishes there always
// names the live winner.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

namespace MainGame::Controllers {

template <class T>
class BaseManager : public Engine::Behaviour {
protected:
    // The creation step; managers do their work in Initial.
    void Awake() final {
        if (!InstanceObject) {
            InstanceObject = static_cast<T*>(this);
        } else if (InstanceObject.get() != this) {
            // Removed at the end of the frame; its Initial still runs below.
            Engine::Destroy(&gameObject());
        }
        Initial(*InstanceObject);
    }

    // Called at the creation of every instance with the surviving one.
    virtual void Initial(T& /*instanceObject*/) {}

private:
    inline static Engine::Ref<T> InstanceObject;
};

}  // namespace MainGame::Controllers
