#include "content/Content.h"

#include "Engine/Log/Log.h"

namespace Content {

std::string Register(Engine::Runtime& runtime) {
    runtime.RegisterScene("Start", "Scenes/Start", [](Engine::Scene&) {
        Engine::Log::Debug("MixStage: the engine is running with an empty start scene");
    });
    return "Start";
}

void RegisterCommands(Engine::ScenarioCommands&) {}

}  // namespace Content
