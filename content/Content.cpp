#include "content/Content.h"

#include "content/Ads/AdScenarioSteps.h"
#include "content/Demo/DemoScene.h"
#include "content/Preview/Preview.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands& commands) { RegisterAdScenarioSteps(commands); }

}  // namespace Content
