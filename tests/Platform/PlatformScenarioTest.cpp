#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "DeviceFixture.h"
#include "Engine/Core/Trace.h"
#include "Platform/Device/ScenarioSteps.h"

namespace Testing {
namespace {

using namespace Platform;

// Runs a scenario the way the headless program does, for the steps that the stand-ins' own
// scenario uses: the runner's wait, frames, internet and expect log, and the stand-ins' verbs.
class MiniRunner {
public:
    explicit MiniRunner(DeviceWorld& device) : device_(device) { RegisterScenarioCommands(commands_, *device); }

    // Runs every line; returns "LINE: what failed" for the first failure, or none.
    std::optional<std::string> Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        for (int line = 1; std::getline(in, raw); ++line) {
            auto words = Words(raw);
            if (words.empty()) continue;
            if (auto e = Step(words)) return std::to_string(line) + ": " + raw + ": " + *e;
        }
        return std::nullopt;
    }

private:
    static std::vector<std::string> Words(const std::string& line) {
        std::vector<std::string> words;
        std::string cur;
        bool inWord = false, quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (quoted) {
                if (c == '\\' && i + 1 < line.size()) cur += line[++i];
                else if (c == '"') quoted = false;
                else cur += c;
                continue;
            }
            if (c == '#') break;
            if (c == ' ' || c == '\t' || c == '\r') {
                if (inWord) words.push_back(cur);
                cur.clear();
                inWord = false;
                continue;
            }
            inWord = true;
            if (c == '"') quoted = true;
            else cur += c;
        }
        if (inWord) words.push_back(cur);
        return words;
    }

    std::optional<std::string> Step(const std::vector<std::string>& w) {
        if (w[0] == "wait") {
            int frames = static_cast<int>(std::lround(std::stod(w[1]) * 60));
            device_.Step(frames);
            return std::nullopt;
        }
        if (w[0] == "frames") {
            device_.Step(std::stoi(w[1]));
            return std::nullopt;
        }
        if (w[0] == "screenshot") return std::nullopt;  // pictures are the program's business
        if (w[0] == "internet") {
            device_.SetOnline(w[1] == "on");
            return std::nullopt;
        }
        if (w[0] == "expect" && w.size() == 3 && w[1] == "log") {
            if (device_.world.logSink().Contains(w[2])) return std::nullopt;
            return "no log line contains " + w[2];
        }
        const Engine::ScenarioCommand* command = nullptr;
        size_t used = 0;
        if (w.size() >= 2 && (command = commands_.Find(w[0] + " " + w[1]))) used = 2;
        else if ((command = commands_.Find(w[0]))) used = 1;
        if (!command) return std::string("unknown step");
        std::vector<std::string> args(w.begin() + static_cast<std::ptrdiff_t>(used), w.end());
        if (auto e = command->check(args)) return "bad line: " + *e;
        return command->run(args);
    }

    DeviceWorld& device_;
    Engine::ScenarioCommands commands_;
};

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
