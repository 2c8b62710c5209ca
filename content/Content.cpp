#include "content/Content.h"

#include "content/Demo/DemoScene.h"
#include "content/Preview/Preview.h"
#include "content/Stage/Stage.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    RegisterStage(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
