/*
 * Captures the engine log and checks where each call ends up: errors carry a rich-text prefix,
 * information and warnings are dropped, and exceptions go to a level of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainGame/Services/Utils/GameLogger.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using MainGame::Services::Utils::GameLogger;

TEST(GameLogger, ErrorsCarryTheGameLogPrefixInRed) {
    // The capture has to exist before the first call, or that line would miss its sink.
    Engine::ScopedLogCapture log;
    GameLogger::LogError("x");
    GameLogger::LogError(42);
    const auto lines = log.sink().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "<color=red><b><size=14>GameLog:</size></b></color> x");
    EXPECT_EQ(lines[1].text, "<color=red><b><size=14>GameLog:</size></b></color> 42");
}

TEST(GameLogger, InformationAndWarningsWriteNothing) {
    Engine::ScopedLogCapture log;
    GameLogger::Log("loaded");
    GameLogger::LogWarning(std::string("slow"));
    EXPECT_TRUE(log.sink().Lines().empty());
}

TEST(GameLogger, ExceptionsGoToTheExceptionLogWithTheirMessage) {
    Engine::ScopedLogCapture log;
    GameLogger::LogException("consent form failed");
    // The text is compared whole, so an added prefix would fail; the next check rules out a second
    // copy among the errors.
    EXPECT_EQ(log.sink().Texts(Engine::LogLevel::Exception), std::vector<std::string>{"consent form failed"});
    EXPECT_TRUE(log.sink().Texts(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Testing
