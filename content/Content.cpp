/*
 * Gathers the content's registration functions behind two entry points, one for the runtime and
 * one for the scenario commands. Each hands its argument to the registrars in turn.
 */
#include "content/Content.h"

#include "content/Ads/AdScenarioSteps.h"
#include "content/Demo/DemoScene.h"
#include "content/Library/LibraryTemplates.h"
#include "content/Preview/Preview.h"
#include "content/Preview/ServicesPreview.h"
#include "content/Services/ServiceTemplates.h"
#include "content/Services/TrackingSteps.h"
#include "content/Services/AudioServiceTemplate.h"
#include "content/Services/DeviceServicesPreview.h"
#include "content/Startup/StartupScene.h"
#include "content/Stage/Stage.h"
#include "content/Templates/TemplateScreensScene.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterServiceTemplates(runtime);
    RegisterLibraryTemplates(runtime);
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    RegisterAudioServiceTemplate(runtime);
    RegisterServicesPreview(runtime);
    RegisterDeviceServicesPreview(runtime);
    RegisterStartup(runtime);
    RegisterStage(runtime);
    RegisterTemplateScreens(runtime);
    // Only the name is handed back; this function loads no scene itself.
    return kStartupScene;
}

// Takes no runtime, so the verbs can be registered independently of the scenes and templates.
void RegisterCommands(Engine::ScenarioCommands& commands) {
    RegisterTrackingSteps(commands);
    RegisterAdScenarioSteps(commands);
}

}  // namespace Content
