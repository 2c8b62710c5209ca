#include "content/Content.h"

#include "content/Demo/DemoScene.h"
#include "content/Library/LibraryTemplates.h"
#include "content/Preview/Preview.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterLibraryTemplates(runtime);
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
