// The analytics scenario run as a person runs it: the services' start-up and their events as
// the trace and the device's files show them, with the deployment's keys nowhere to be seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Host/Host.h"
#include "Engine/Core/Resources.h"
#include "Engine/Log/Log.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test programs running at the same time out of each other's
// folder. The same name can come back in a later process, so the constructor first clears whatever
// is there and every run starts from an empty folder.
struct RunFolder {
    fs::path path = fs::temp_directory_path() / ("mixstage-analytics-" + std::to_string(::getpid()));
    RunFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~RunFolder() {
        // The overload with an error code does not throw when something cannot be removed. A throw
        // here would leave a destructor and end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Reads one JSON value per line, in file order. A blank or half-written line makes the parser
// throw, which fails the test; a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Binary mode hands over the bytes as they are, so files that are not text can be searched too.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AnalyticsRun, TheServicesStartUpAndTheirEventsReachTheAnalyticsFileWithTheKeysKeptOut) {
    RunFolder dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/analytics.scn";
    o.deviceProfile = std::string(MIXSTAGE_SOURCE_DIR) + "/content/profiles/analytics.json";
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& r) { return Content::Register(r); };
    setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
    // Has to exist before the run, because the lines it collects are searched at the end of the
    // test.
    Engine::ScopedLogCapture log;
    ASSERT_EQ(Host::Run(o, setup), 0);

    const auto trace = ReadLines(o.trace);
    int checks = 0;
    std::vector<std::string> sentToAnalytics, sentToAttribution;
    bool defaultsBeforeFirstEvent = false;
    for (const auto& line : trace) {
        if (line["kind"] == "check") {
            ++checks;
            EXPECT_TRUE(line["ok"].get<bool>()) << line.dump();
        }
        // The list of analytics events is empty only until the first one is met, so the flag is
        // set only by a SetDefaults line that stands earlier in the trace. value() supplies a
        // default because an sdk line need not have a call.
        if (line["kind"] == "sdk" && line.value("call", "") == "SetDefaults" && sentToAnalytics.empty()) defaultsBeforeFirstEvent = true;
        if (line["kind"] != "event") continue;
        (line["sink"] == "analytics" ? sentToAnalytics : sentToAttribution).push_back(line["name"].get<std::string>());
        for (const auto& p : line["parameters"]) {
            const std::string type = p["type"];
            EXPECT_TRUE(type == "string" || type == "double" || type == "integer") << line.dump();
        }
    }
    // Without this bound a trace with no check lines would pass, as the loop would have had
    // nothing to object to.
    EXPECT_GT(checks, 30);
    EXPECT_TRUE(defaultsBeforeFirstEvent);

    // Every event sent to analytics is in the device's file, in the order sent; the dropped
    // ones are in neither.
    std::vector<std::string> stored;
    for (const auto& line : ReadLines(dir.path / "data" / "analytics.jsonl")) stored.push_back(line["event"].get<std::string>());
    EXPECT_EQ(stored, sentToAnalytics);
    // Comparing whole lists fixes the order and the repeats as well: ad_impression has to come
    // exactly twice, between inters_show and win_level_1.
    EXPECT_EQ(sentToAnalytics, (std::vector<std::string>{"start_level_1", "inters_not_ready", "level_summary", "complete_stage_1", "inters_show",
                                                         "ad_impression", "ad_impression", "win_level_1"}));
    EXPECT_EQ(sentToAttribution, (std::vector<std::string>{"af_inters_displayed", "af_inters_displayed_1_times", "first_open", "f_open_game",
                                                           "completed_level_1"}));

    // The values are read from the project's own settings, so the search follows them when they
    // change.
    const auto keys = Engine::ReadJsonFile(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources" / "SDKConfigSetting.json");
    const std::vector<std::string> secrets{keys["AttributionDevKey"], keys["MediationAppKey"], "test-push-token"};
    for (const auto& secret : secrets) {
        // An empty text is found at the start of any other, and a very short one could turn up by
        // chance, so the searches below mean something only for values of some length.
        ASSERT_GE(secret.size(), 9u);
        EXPECT_EQ(ReadText(o.trace).find(secret), std::string::npos) << "the trace";
        for (const auto& entry : fs::recursive_directory_iterator(dir.path / "data")) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(ReadText(entry.path()).find(secret), std::string::npos) << entry.path();
        }
        for (const auto& line : log.sink().Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace Host
