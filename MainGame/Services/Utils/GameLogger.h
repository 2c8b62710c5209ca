// The services' one log entry point. Informational and warning lines are switched off; errors
// go to the engine's error log with the "GameLog:" prefix, exceptions to its exception log.
// A message is anything fmt can turn into text.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace MainGame::Services::Utils {

class GameLogger {
public:
    GameLogger() = delete;

    template <class M>
    static void Log(const M& /*message*/) {}
    template <class M>
    static void LogWarning(const M& /*message*/) {}
    template <class M>
    static void LogError(const M& message) {
        WriteError(GetLogMessage(fmt::format("{}", message), "red"));
    }
    static void LogException(std::string_view message);

private:
    static std::string GetLogMessage(std::string_view message, std::string_view color);
    static void WriteError(std::string_view line);
};

}  // namespace MainGame::Services::Utils
