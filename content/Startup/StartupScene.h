// The scene the game starts in: the loader of the process-wide services, whose last template
// is the loading screen that drives start-up into the menu scene (the lobby). Also the service
// templates this content brings (the loading screen, the review service).
#pragma once

#include <string_view>

#include "Engine/Core/Runtime.h"
#include "content/Services/AudioServiceTemplate.h"
#include "content/Services/ServiceTemplates.h"
#include "content/Stage/Stage.h"

namespace Content {

inline constexpr const char* kStartupScene = "Startup";
// Where start-up goes: the loading screen's menu scene.
inline constexpr const char* kStartupMenuScene = kMenuScene;

inline constexpr const char* kLoadingScreenTemplate = "Services/LoadingScreen";
inline constexpr const char* kReviewServiceTemplate = "Services/InAppReviewService";

// The loader's lists, by template path, copied in this order: every core service is up before
// the first game service is copied. A service joins start-up with one line here; a path with
// no template registered is named in the error log and the others are copied.
inline constexpr std::string_view kCoreServiceTemplates[] = {
    ServiceTemplates::kAnalyticsConfigService,
    ServiceTemplates::kAttributionService,
    ServiceTemplates::kAdService,
    kReviewServiceTemplate,
};
inline constexpr std::string_view kGameServiceTemplates[] = {
    kAudioServiceTemplate,
    // Last: it starts the consent step, for which the services above must be up.
    kLoadingScreenTemplate,
};

// Registers the start-up scene ("Startup", "Scenes/Startup") and the two service templates.
// The runtime must load sprites (the host installs the loader).
void RegisterStartup(Engine::Runtime& runtime);

}  // namespace Content
