// The troubled device's changing luck: every so often one thing about the device changes, as it
// does on a phone in the street. Loads fill or not and take long or short, shows fail, the
// reward comes before the close, after it or never, videos are long or short, ads close by
// themselves, the connection drops and comes back, clicks keep the player in the game or take
// them out, and the server's remote values change (and are fetched, or the fetch fails).
// Every change goes to the live profile, so it takes effect at the next request.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace Engine {
class Runtime;
}
namespace Platform {
class Device;
}

namespace Soak {

class SoakWeather {
public:
    struct Settings {
        double minSecondsBetweenChanges = 10;
        double maxSecondsBetweenChanges = 45;
    };

    SoakWeather(Engine::Runtime& runtime, Platform::Device& device, uint64_t seed, Settings settings);
    SoakWeather(Engine::Runtime& runtime, Platform::Device& device, uint64_t seed) : SoakWeather(runtime, device, seed, Settings{}) {}

    void BeforeStep();
    // Brings the connection back, if it is down, so that the run can end online.
    void Reconnect();
    const std::map<std::string, int>& changes() const { return changes_; }

private:
    void Change();
    void SetOnline(bool online);
    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    template <class T, size_t N>
    const T& Pick(const T (&options)[N]) {
        return options[std::uniform_int_distribution<size_t>(0, N - 1)(rng_)];
    }

    Engine::Runtime& runtime_;
    Platform::Device& device_;
    std::mt19937_64 rng_;
    Settings settings_;
    double nextChange_;
    double onlineAgainAt_ = -1;  // while the connection is down
    std::map<std::string, int> changes_;
};

}  // namespace Soak
