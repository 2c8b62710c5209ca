#include "content/Content.h"

#include "content/Demo/DemoScene.h"
#include "content/Preview/Preview.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
