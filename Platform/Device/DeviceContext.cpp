#include "Platform/Device/DeviceContext.h"

#include "Engine/Core/Runtime.h"

namespace Platform {

// The seed is read from profile_, since the parameter has been moved from. This relies on profile_
// being declared before rng_.
DeviceContext::DeviceContext(Engine::Runtime& runtime, DeviceProfile profile, std::filesystem::path dataFolder)
    : runtime_(runtime),
      profile_(std::move(profile)),
      journal_(runtime.time()),
      dataFolder_(std::move(dataFolder)),
      rng_(static_cast<uint64_t>(profile_.seed)) {}

DeviceContext::~DeviceContext() = default;

double DeviceContext::Now() const { return runtime_.time().unscaledTime; }

bool DeviceContext::Online() const {
    return runtime_.app().internetReachability != Engine::NetworkReachability::NotReachable;
}

float DeviceContext::ScreenWidthDp() const {
    const auto& app = runtime_.app();
    // At 480 dpi the density is 3, so 1080 pixels give 360 dp. Without a known dpi a pixel counts
    // as one dp.
    float density = app.screenDpi > 0 ? app.screenDpi / 160.0f : 1.0f;
    return static_cast<float>(app.screenWidth) / density;
}

bool DeviceContext::Draw(double chance) {
    // Certain outcomes use up no random number, so a chance of 0 or 1 does not shift the later
    // draws of a seeded run.
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    // 53 random bits as a fraction: the same draws on every standard library.
    double u = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    return u < chance;
}

void DeviceContext::After(double seconds, std::function<void()> fn) {
    // The timer belongs to the runtime and can outlive this context. The weak pointer expires with
    // alive_, and fn is then dropped before it touches anything destroyed.
    std::weak_ptr<int> alive = alive_;
    runtime_.scheduler().After(seconds > 0 ? seconds : 0, true, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void DeviceContext::AfterOnDevice(double seconds, std::function<void()> fn) {
    std::weak_ptr<int> alive = alive_;
    runtime_.deviceTimers().After(seconds > 0 ? seconds : 0, true, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void DeviceContext::Deliver(double seconds, std::string_view sdk, std::string_view name, nlohmann::json args,
                            std::function<void()> fn, bool absent) {
    // The names are copied because the views may no longer be valid when the timer fires. The
    // journal entry comes before fn, so whatever fn journals follows it.
    After(seconds, [this, sdk = std::string(sdk), name = std::string(name), args = std::move(args), fn = std::move(fn),
                    absent]() mutable {
        journal_.Callback(sdk, name, std::move(args), absent);
        if (fn) fn();
    });
}

void DeviceContext::AfterFrames(int frames, std::function<void()> fn) {
    if (frames <= 1) {
        std::weak_ptr<int> alive = alive_;
        runtime_.scheduler().NextFrame([alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
        return;
    }
    std::weak_ptr<int> alive = alive_;
    // Each hop uses up one frame: 3 waits a frame, then 2, then 1, and fn runs in the third. The
    // check comes first because the hop uses this.
    runtime_.scheduler().NextFrame([this, alive, frames, fn = std::move(fn)]() mutable {
        if (!alive.expired()) AfterFrames(frames - 1, std::move(fn));
    });
}

void DeviceContext::AfterFramesOnDevice(int frames, std::function<void()> fn) {
    std::weak_ptr<int> alive = alive_;
    runtime_.deviceTimers().NextFrame([this, alive, frames, fn = std::move(fn)]() mutable {
        if (alive.expired()) return;
        if (frames <= 1) fn();
        else AfterFramesOnDevice(frames - 1, std::move(fn));
    });
}

bool DeviceContext::Cover(bool pauses) {
    if (!pauses) return false;
    // With two screens up the count goes 0, 1, 2 and the game is paused once; closing one leaves
    // it paused, and closing the other resumes it.
    if (pausing_++ == 0) {
        runtime_.NotifyApplicationPause(true);
        journal_.Callback("device", "OnApplicationPause", {{"paused", true}});
    }
    return true;
}

void DeviceContext::Uncover(bool paused) {
    // A screen that did not pause passes back false and must not lower the count that others hold.
    if (!paused || pausing_ == 0) return;
    if (--pausing_ == 0) {
        runtime_.NotifyApplicationPause(false);
        journal_.Callback("device", "OnApplicationPause", {{"paused", false}});
    }
}

void DeviceContext::LeaveApplication() {
    if (profile_.clickLeavesApplication) LeaveFor(profile_.awayAfterClick);
}

void DeviceContext::LeaveFor(double seconds) {
    bool paused = Cover(true);
    // The game is held meanwhile, so the way back is the device's own timer.
    AfterOnDevice(seconds, [this, paused] { Uncover(paused); });
}

}  // namespace Platform
