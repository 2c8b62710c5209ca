// A preview of the analytics and attribution services until the start-up scene lists them:
// the scene "PreviewServices" (path "Scenes/PreviewServices") copies both service templates
// with a SingletonLoader, as the start-up scene will, and shows on screen whether the remote
// values are in and attribution is ready. Events are raised with the scenario's `track` steps.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Text.h"

namespace Content {

inline constexpr const char* kServicesPreviewScene = "PreviewServices";

// Keeps the two status lines in step with the services; writes a line only when it changes.
class ServicesStatus : public Engine::Behaviour {
    ENGINE_TYPE(ServicesStatus, Engine::Behaviour, "Content::ServicesStatus")

public:
    Engine::Ref<Engine::Text> remote;
    Engine::Ref<Engine::Text> attribution;

protected:
    void Update() override;

private:
    int remoteShown_ = -1;
    int attributionShown_ = -1;
};

// Registers the scene; the service templates must be registered too (RegisterServiceTemplates).
void RegisterServicesPreview(Engine::Runtime& runtime);

}  // namespace Content
