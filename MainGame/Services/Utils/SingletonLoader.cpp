#include "MainGame/Services/Utils/SingletonLoader.h"

#include <string>

#include "Engine/Core/Runtime.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Services::Utils {
namespace {

void CopyAll(const std::vector<Engine::Template>& templates, const char* list) {
    for (size_t i = 0; i < templates.size(); ++i) {
        // An empty entry would stop every service after it; name it and copy the rest.
        if (!templates[i]) {
            GameLogger::LogError(std::string("SingletonLoader: ") + list + "[" + std::to_string(i) + "] holds no template");
            continue;
        }
        Engine::Instantiate(templates[i], nullptr);
    }
}

}  // namespace

void SingletonLoader::Awake() {
    CopyAll(coreSingleton, "coreSingleton");
    CopyAll(gameSingleton, "gameSingleton");
}

}  // namespace MainGame::Services::Utils
