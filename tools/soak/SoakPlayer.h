// The player of the soak, outside the game: acts on the test ads the stand-ins put on the
// device's screen, as a person would on the drawn ones (closes a full-screen ad early or late,
// watches a rewarded video to its end or waits out its countdown, clicks an ad and comes back,
// clicks a banner now and then), and takes the game to the background and back. It runs before
// every step, game frame or paused, on real time.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}
namespace Platform {
class Device;
}

namespace Soak {

class SoakPlayer {
public:
    struct Settings {
        double meanSecondsBetweenTrips = 100;         // to the background and back
        double meanSecondsBetweenBannerClicks = 180;  // on a banner or medium rectangle on screen
    };
    struct Counts {
        std::map<std::string, int> actions;  // by "kind action": "interstitial close", ...
        int trips = 0;
    };

    SoakPlayer(Engine::Runtime& runtime, Platform::Device& device, uint64_t seed, Settings settings);
    SoakPlayer(Engine::Runtime& runtime, Platform::Device& device, uint64_t seed) : SoakPlayer(runtime, device, seed, Settings{}) {}

    void BeforeStep();
    // Back from the background, if away, so that the run can end with the game in front.
    void ComeBack();
    const Counts& counts() const { return counts_; }

private:
    struct Plan {
        double at = 0;  // real time
        std::string action;
    };
    void PlanFor(int id, int kind, double countdownLeft, double notBefore);
    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

    Engine::Runtime& runtime_;
    Platform::Device& device_;
    std::mt19937_64 rng_;
    Settings settings_;
    std::map<int, Plan> plans_;  // by item id
    std::vector<int> onScreen_;  // the full-screen ads of this step, kept to reuse its storage
    bool away_ = false;
    double backAt_ = 0;
    double lastStep_ = 0;
    Counts counts_;
};

}  // namespace Soak
