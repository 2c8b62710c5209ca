// One soak: a runtime on the simulated clock with nothing drawn, the device from a profile (the
// troubled one unless told), the facade under test behind the recording facade, the screens
// that ask for ads, the player, the device's changing luck and the checker after every step,
// for as many simulated minutes as asked, as fast as the machine goes. The facade comes from a
// maker, so that the program soaks the game's own and the tests a fake of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainGame/Services/AdsService/IAdService.h"
#include "Platform/Analytics/RemoteConfigSdk.h"
#include "tools/soak/AdRulesChecker.h"
#include "tools/soak/SoakDriver.h"
#include "tools/soak/SoakPlayer.h"
#include "tools/soak/SoakWeather.h"

namespace Engine {
class Runtime;
}
namespace Platform {
class Device;
}

namespace Soak {

// The facade under test as the soak reaches it.
struct SoakFacade {
    MainGame::Services::AdsService::IAdService* service = nullptr;
    ShowingFlags flags;
    // The loading screen's one app-open offer of the run, whether it has come to an end, and
    // the loading screen's giving up on it; each may be empty.
    std::function<void()> offerAppOpen;
    std::function<bool()> appOpenSettled;
    std::function<void()> endAppOpenOffer;
    // Whatever keeps the facade alive for the run (it may also live in the runtime's scenes).
    std::shared_ptr<void> keep;
};
using FacadeMaker = std::function<SoakFacade(Engine::Runtime& runtime, Platform::Device& device)>;

struct SoakOptions {
    double minutes = 60;  // simulated
    uint64_t seed = 1;
    int fps = 30;
    std::filesystem::path profile;             // the device profile; empty: content/profiles/troubled.json
    std::vector<std::filesystem::path> roots;  // resource folders searched first (the settings asset)
    bool weather = true;                       // the device's luck changes as the run goes
    SoakDriver::Settings driver;
    SoakPlayer::Settings player;
    SoakWeather::Settings weatherSettings;
    AdRulesChecker::Options checker;
};

struct SoakResult {
    int64_t steps = 0;   // every step, paused ones included
    int64_t frames = 0;  // game frames
    double simulatedSeconds = 0;
    LedgerCounts ledger;
    std::vector<ViolationReport> violations;
    SoakDriver::Counts driver;
    SoakPlayer::Counts player;
    std::map<std::string, int> weather;
    std::map<std::string, int> logLines;   // by level
    std::vector<std::string> exceptions;   // the first few exception lines: an error escaped the facade
    int exceptionCount = 0;

    bool ok() const { return violations.empty() && exceptionCount == 0; }
    int Count(Violation kind) const;
};

class SoakRun {
public:
    SoakRun(SoakOptions options, FacadeMaker maker);
    // Throws Engine::AssetError for a device profile that cannot be read, or without the
    // remote defaults' settings asset.
    SoakResult Run();

private:
    SoakOptions options_;
    FacadeMaker maker_;
};

// The summary a person reads: the requests, what became of them, what the player and the
// device did, and each violation (the first `listed` of them in full).
void PrintSoakReport(const SoakResult& result, const SoakOptions& options, std::ostream& out, size_t listed = 20);

// The remote-configuration defaults the analytics service installs at start-up, read as it
// reads them, from the "RemoteConfigSetting" asset among the current runtime's resources, so
// that the soak needs no start-up of its own. Throws Engine::AssetError when the asset is not
// there.
std::map<std::string, Platform::RemoteConfig::DefaultValue> BuiltInRemoteDefaults();

}  // namespace Soak
