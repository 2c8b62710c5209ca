#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "DeviceFixture.h"
#include "Engine/Core/Trace.h"
#include "Platform/Device/ScenarioSteps.h"

namespace Testing {
namespace {

using namespace Platform;

// Runs a scenario the way the headless program does, with the language's own words and
// registry: the stand-ins' verbs as registered, and small versions of the runner's wait,
// frames, screenshot, internet and expect log (the runner itself lives above this layer).
class MiniRunner {
public:
    explicit MiniRunner(DeviceWorld& device) : device_(device) {
        RegisterScenarioCommands(commands_, *device);
        // Seconds become whole frames at 60 a second, rounded to the nearest: "1.5" gives
        // lround(90.0), so 90 steps.
        Add("wait", [this](const Args& a) { device_.Step(static_cast<int>(std::lround(std::stod(a.at(0)) * 60))); });
        Add("frames", [this](const Args& a) { device_.Step(std::stoi(a.at(0))); });
        Add("screenshot", [](const Args&) {});  // pictures are the program's business
        Add("internet", [this](const Args& a) { device_.SetOnline(a.at(0) == "on"); });
        // Registered directly and not through Add, whose wrapper reports success whatever the verb
        // did; this one has to hand back a failure text.
        commands_.Register("expect log", {"expect log \"TEXT\"", nullptr, [this](const Args& a) -> std::optional<std::string> {
                                              if (device_.world.logSink().Contains(a.at(0))) return std::nullopt;
                                              return "no log line contains " + a.at(0);
                                          }});
    }

    // Runs every line; returns "LINE: what failed" for the first failure, or none.
    std::optional<std::string> Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        // Blank lines count too, since continue still reaches ++line, so a failure carries the
        // line's number in the file.
        for (int line = 1; std::getline(in, raw); ++line) {
            auto words = Engine::SplitWords(raw);
            if (words.empty()) continue;
            Engine::ScenarioCall call;
            try {
                call = commands_.Read(words);
            } catch (const Engine::ScenarioError& e) {
                return std::to_string(line) + ": " + raw + ": bad line: " + e.what();
            }
            if (auto e = call.command->run(call.args)) return std::to_string(line) + ": " + raw + ": " + *e;
        }
        return std::nullopt;
    }

private:
    using Args = std::vector<std::string>;

    void Add(const char* verb, std::function<void(const Args&)> run) {
        commands_.Register(verb, {verb, nullptr, [run](const Args& a) -> std::optional<std::string> {
                                      run(a);
                                      return std::nullopt;
                                  }});
    }

    // The verbs capture this and reach the device through it, so the device must outlive the
    // runner and the runner must stay where it was built.
    DeviceWorld& device_;
    Engine::ScenarioCommands commands_;
};

// A file that cannot be opened reads as an empty string; Run then has no line to fail, and it is
// left to the SDK checks below to notice.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlatformScenario, DrivesEveryStandInAndTheTraceHoldsTheJournal) {
    std::vector<nlohmann::json> sdkLines;
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        if (kind == "sdk") sdkLines.push_back(std::move(fields));
    });
    std::optional<std::string> failure;
    size_t journalSize = 0;
    {
        DeviceProfile profile = DeviceProfile::Load(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content/profiles/default.json");
        DeviceWorld device(profile);
        MiniRunner runner(device);
        failure = runner.Run(ReadFile(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content/scenarios/platform.scn"));
        journalSize = device->journal().entries().size();
    }
    // Comes before the assertion, which returns from the test on failure: a writer left in place
    // would refer to a dead sdkLines.
    Engine::Trace::SetWriter(nullptr);
    ASSERT_FALSE(failure.has_value()) << *failure;

    EXPECT_EQ(sdkLines.size(), journalSize) << "every journal entry reaches the trace";
    std::set<std::string> sdks;
    for (const auto& line : sdkLines) sdks.insert(line["sdk"].get<std::string>());
    for (const char* sdk : {"consent", "mediation", "adNetwork", "attribution", "analytics", "remoteConfig", "messaging",
                            "notifications", "review", "update", "android"})
        EXPECT_EQ(sdks.count(sdk), 1u) << sdk << " is not driven";
}

}  // namespace
}  // namespace Testing
