#include "content/Content.h"

#include "content/Demo/DemoScene.h"
#include "content/Preview/Preview.h"
#include "content/Preview/ServicesPreview.h"
#include "content/Services/ServiceTemplates.h"
#include "content/Services/TrackingSteps.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterServiceTemplates(runtime);
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    RegisterServicesPreview(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands& commands) { RegisterTrackingSteps(commands); }

}  // namespace Content
