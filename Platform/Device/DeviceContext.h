// What every stand-in of one device shares: the runtime it runs on, the profile, the journal,
// the screen, the data folder, and the delivery of callbacks.
//
// Two kinds of timer, both in real (unscaled) time, so they go on while the game's time scale
// is 0. Work for the game (After, Deliver, AfterFrames) goes through the game's continuations:
// it runs in the continuation step of a later game frame, never inside the call that asked for
// it, and never while the application is paused: what falls due meanwhile runs in the first
// frame back, after the resume notification, as a phone hands an app the callbacks it missed
// when it comes back. The device's own work (AfterOnDevice: a screen that counts down or closes
// by itself, the time away after an ad click) runs on the runtime's device timers, which go on
// in paused steps; it must not call the game, and hands it anything meant for it with Deliver.
// The device must not outlive its runtime. Objects that the SDKs hand out (banner views, ads)
// hold it weakly and go quiet once the device is gone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Device/DeviceProfile.h"
#include "Platform/Device/Display.h"
#include "Platform/Device/Journal.h"

namespace Engine {
class Runtime;
}

namespace Platform {

class DeviceContext : public std::enable_shared_from_this<DeviceContext> {
public:
    DeviceContext(Engine::Runtime& runtime, DeviceProfile profile, std::filesystem::path dataFolder);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Engine::Runtime& runtime() { return runtime_; }
    Journal& journal() { return journal_; }
    DeviceProfile& profile() { return profile_; }
    Display& display() { return display_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Real seconds since the runtime started.
    double Now() const;
    // Numbers the objects that SDKs hand out (views, ads, loaders), for the journal.
    int NextObjectId() { return ++objects_; }
    // The device reaches the internet (the engine's application facts say so).
    bool Online() const;
    // The screen's width in density-independent pixels (the application facts' size and density).
    float ScreenWidthDp() const;
    // True with probability `chance` (0 to 1), from the profile's seed.
    bool Draw(double chance);

    // Runs `fn` after `seconds` of real time in the continuation step of a game frame; 0 or
    // less means the next one. Dropped when the device is gone by then.
    void After(double seconds, std::function<void()> fn);
    // Runs `fn` after `seconds` of real time on the device's own timers, in the next step at
    // the earliest, paused ones included. For the device's screens and timers only: `fn` must
    // not call the game. Dropped when the device is gone by then.
    void AfterOnDevice(double seconds, std::function<void()> fn);
    // The same, and journals the callback `sdk`.`name` with `args` when it is delivered.
    void Deliver(double seconds, std::string_view sdk, std::string_view name, nlohmann::json args,
                 std::function<void()> fn, bool absent = false);
    // Runs `fn` in the continuation step `frames` game frames from now (at least the next one).
    void AfterFrames(int frames, std::function<void()> fn);
    // The same on the device's own timers: `frames` steps from now, paused ones included. For
    // what the player does on the device's screens; `fn` must not call the game.
    void AfterFramesOnDevice(int frames, std::function<void()> fn);

    // Another screen takes the game's place (a full-screen ad, the share sheet): when `pauses`,
    // it holds the application paused (Runtime::NotifyApplicationPause) until Uncover. Returns
    // whether it paused; hand that back to Uncover when the screen goes.
    bool Cover(bool pauses);
    void Uncover(bool paused);
    // The player leaves the game through an ad click and comes back after the profile's
    // awayAfterClick seconds of real time (when the profile says clicks leave the application).
    void LeaveApplication();
    // The player is taken out of the game (to the store, say) and comes back `seconds` of
    // real time later: the game pauses at the next step and resumes when they are back.
    void LeaveFor(double seconds);
    // A stand-in holds the application paused: the runtime runs paused steps, in which only
    // the device's input, timers, screens and drawing go on.
    bool holdsApplicationPaused() const { return pausing_ > 0; }

private:
    Engine::Runtime& runtime_;
    DeviceProfile profile_;
    Journal journal_;
    Display display_;
    std::filesystem::path dataFolder_;
    std::mt19937_64 rng_;
    int pausing_ = 0;
    int objects_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Platform
