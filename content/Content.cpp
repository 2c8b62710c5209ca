#include "content/Content.h"

#include "content/Demo/DemoScene.h"
#include "content/Preview/Preview.h"
#include "content/Services/AudioServiceTemplate.h"
#include "content/Services/ServicesPreview.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    RegisterDemoScene(runtime);
    RegisterPreview(runtime);
    RegisterAudioServiceTemplate(runtime);
    RegisterServicesPreview(runtime);
    return kDemoScene;
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
