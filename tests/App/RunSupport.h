// What the tests that run the program headless share: a fresh folder per test and the game's
// content and scenario steps.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "App/Host/Host.h"
#include "content/Content.h"

namespace Host::Testing {

// A folder of its own for the running test, emptied first and removed at the end.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("mixstage-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline GameSetup ContentSetup() {
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& r) { return Content::Register(r); };
    setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
    return setup;
}

}  // namespace Host::Testing
