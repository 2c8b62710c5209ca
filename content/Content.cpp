#include "content/Content.h"

#include "content/Demo/DemoScene.h"
#include "content/Preview/Preview.h"
#include "content/Startup/StartupScene.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    RegisterStartup(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
