// The game's side of the soak: a scene component standing for every screen that asks for ads.
// At random moments of its frames it makes one of the facade's requests, with every placement
// the screens use; on a rewarded video's NotAvailable it sometimes falls back to an
// interstitial from inside the callback, as the lobby and the stage do; and, as the game
// manager does, it asks for the resume interstitial whenever the application comes back.
#pragma once

#include <cstdint>
#include <random>

#include "Engine/Core/Component.h"
#include "MainGame/Services/AdsService/IAdService.h"

namespace Soak {

class SoakDriver final : public Engine::Behaviour {
    ENGINE_TYPE(SoakDriver, Engine::Behaviour, "Soak::SoakDriver")

public:
    struct Settings {
        double meanSecondsBetweenRequests = 2.5;
        // Two screens asking in one frame (a result screen's interstitial and a tap).
        double secondRequestChance = 0.02;
        // On NotAvailable, ask for the "PlayGame" interstitial from inside the callback.
        double fallbackChance = 0.5;
    };
    struct Counts {
        int calls = 0;        // every call of the facade
        int fallbacks = 0;    // interstitials asked from inside a rewarded outcome
        int resumes = 0;      // resume interstitials asked on coming back
    };

    // `ads` must outlive the component's frames.
    void Setup(MainGame::Services::AdsService::IAdService& ads, uint64_t seed, Settings settings);
    const Counts& counts() const { return counts_; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OneRequest();
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    MainGame::Services::AdsService::IAdService* ads_ = nullptr;
    std::mt19937_64 rng_;
    Settings settings_;
    Counts counts_;
};

}  // namespace Soak
