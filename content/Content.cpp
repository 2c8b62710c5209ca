#include "content/Content.h"

#include "content/Demo/DemoScene.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterDemoScene(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
