// The base of the process-wide services: the first instance of a class wins, survives every
// scene change and is initialised once; a later instance removes its whole scene object.
//
//   class AdService : public Singleton<AdService>, public IAdService { ... void Initial() override; };
//
// The generic bases register no engine type of their own: there is one per service class and
// no name to look them up by, so a service's registered base is Engine::Behaviour.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

namespace MainGame::Services::Utils {

template <class T>
class Singleton : public Engine::Behaviour {
public:
    // The creation step. A service that overrides it calls this first.
    void Awake() override {
        // A survivor whose object was destroyed reads as none, so the next instance takes over.
        if (InstancePrivate) {
            Engine::Destroy(&gameObject());
            return;
        }
        InstancePrivate = static_cast<T*>(this);
        Engine::DontDestroyOnLoad(gameObject());
        Initial();
    }

protected:
    // Runs once, on the surviving instance, at its creation: publish the service, start its work.
    virtual void Initial() {}

    // The surviving instance; none until the first is created and again once it is destroyed.
    inline static Engine::Ref<T> InstancePrivate;
};

}  // namespace MainGame::Services::Utils
