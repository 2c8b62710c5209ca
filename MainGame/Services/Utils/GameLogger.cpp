/*
 * Hands finished text to the engine's log; error lines get their rich-text prefix from
 * GetLogMessage before WriteError, while exception text goes out without it.
 */
#include "MainGame/Services/Utils/GameLogger.h"

#include <stdexcept>

#include "Engine/Log/Log.h"

namespace MainGame::Services::Utils {

void GameLogger::LogException(std::string_view message) {
    Engine::Log::Exception(std::runtime_error(std::string(message)));
}

std::string GameLogger::GetLogMessage(std::string_view message, std::string_view color) {
    return fmt::format("<color={0}><b><size=14>GameLog:</size></b></color> {1}", color, message);
}

void GameLogger::WriteError(std::string_view line) { Engine::Log::Error(line); }

}  // namespace MainGame::Services::Utils
