// A test world with a simulated device on it: the runtime on a manual clock, the captured
// log, and a device made from a profile the test adjusts first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "Platform/Device/Device.h"
#include "Support/TestWorld.h"

namespace Testing {

// Names the cases of a parameterised test after their `name` field.
struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// A folder of the test's own under the temporary folder, removed afterwards: flat (the name
// of a parameterised test has a '/'), and named after the process too, so that two runs of
// the suite at once keep apart.
struct TempFolder {
    TempFolder() {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        test += "-";
        test += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        path = std::filesystem::temp_directory_path() / ("mixstage-platform-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

class DeviceWorld {
public:
    explicit DeviceWorld(Platform::DeviceProfile profile = {}, std::filesystem::path dataFolder = {})
        : device(std::make_unique<Platform::Device>(world.runtime, std::move(profile), std::move(dataFolder))) {}

    Platform::Device& operator*() { return *device; }
    Platform::Device* operator->() { return device.get(); }

    void Step(int frames = 1) { world.StepFrames(frames); }
    void Advance(double seconds) { world.AdvanceReal(seconds); }
    double now() const { return world.runtime.time().unscaledTime; }
    int64_t frame() const { return world.runtime.time().frameCount; }
    // Steps frames until `done` holds; false when `seconds` of real time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        double end = now() + seconds;
        while (!done()) {
            if (now() > end) return false;
            Step();
        }
        return true;
    }
    void SetOnline(bool online) {
        world.runtime.app().internetReachability = online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                          : Engine::NetworkReachability::NotReachable;
    }
    // The id of the first item of `kind` on screen, or 0.
    int ItemOf(Platform::ItemKind kind) const {
        for (const auto& i : device->display().items())
            if (i.kind == kind) return i.id;
        return 0;
    }
    std::string JournalText() const {
        std::string s;
        for (const auto& line : device->journal().Lines()) s += line + "\n";
        return s;
    }

    TestWorld world;  // first: the device goes before its runtime
    std::unique_ptr<Platform::Device> device;
};

}  // namespace Testing
