/*
 * Logs through the global Log functions and checks that capturing sinks keep text and level
 * unchanged, and receive lines only while they are registered.
 */
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"

namespace Engine {
namespace {

TEST(Log, CaptureKeepsLevelAndTextExactly) {
    ScopedLogCapture capture;
    Log::Error("GameLog: something  failed ");
    Log::Debug("");
    auto lines = capture.sink().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "GameLog: something  failed ");
    EXPECT_EQ(lines[1].level, LogLevel::Debug);
    EXPECT_EQ(lines[1].text, "");
}

TEST(Log, RemovedCaptureStopsReceiving) {
    auto outer = std::make_shared<CaptureLogSink>();
    Log::AddSink(outer);
    {
        // Both sinks are registered in this scope, so one line reaches each; leaving it
        // unregisters inner alone.
        ScopedLogCapture inner;
        Log::Warning("both");
        EXPECT_TRUE(inner.sink().Contains("both"));
    }
    Log::Warning("outer only");
    Log::RemoveSink(outer);
    EXPECT_EQ(outer->Texts(LogLevel::Warning), (std::vector<std::string>{"both", "outer only"}));
}

}  // namespace
}  // namespace Engine
