/*
 * Builds a whole simulated game around the facade under test, steps it for the asked time and
 * gathers the outcome into one result, which can then be printed as a report. In each step the
 * player and the weather act first, then the runtime advances, then the checker looks at what
 * happened. The facade is reached through the recorder, so the checker hears the requests of the
 * driver and of the start-up alike. Lifetimes matter throughout: the log sink surrounds
 * everything, and the screens are taken down while the recorder, checker and device still exist.
 */
#include "tools/soak/SoakRun.h"

#include <cmath>
#include <mutex>
#include <ostream>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Constants/RemoteConfigSetting.h"
#include "Platform/Device/Device.h"
#include "tools/soak/RecordingAdService.h"

namespace Soak {
namespace {

using Keys = MainGame::Constants::ConfigConstants;

// Limits only the texts kept; the count of exceptions goes on past it.
constexpr size_t kExceptionsKept = 10;

// Counts the log lines of the run by level and keeps the first exceptions; nothing is printed
// as it goes, an hour of ads says a great deal.
class CountingSink final : public Engine::ILogSink {
public:
    // The level's numeric value is the index into counts_, so the levels must run from 0 to 3 in
    // the order of the names in Counts(). The lock lets lines arrive from more than one thread.
    void Write(Engine::LogLevel level, std::string_view text) override {
        std::lock_guard lock(mutex_);
        ++counts_[static_cast<int>(level)];
        if (level == Engine::LogLevel::Exception && exceptions_.size() < kExceptionsKept) exceptions_.emplace_back(text);
    }
    // Levels with no lines are left out of the map, so a missing key means zero.
    std::map<std::string, int> Counts() const {
        static const char* const names[] = {"debug", "warning", "error", "exception"};
        std::lock_guard lock(mutex_);
        std::map<std::string, int> out;
        for (int i = 0; i < 4; ++i)
            if (counts_[i]) out[names[i]] = counts_[i];
        return out;
    }
    int exceptions() const {
        std::lock_guard lock(mutex_);
        return counts_[static_cast<int>(Engine::LogLevel::Exception)];
    }
    // Returns a copy made under the lock, so the caller can read it while lines still arrive.
    std::vector<std::string> firstExceptions() const {
        std::lock_guard lock(mutex_);
        return exceptions_;
    }

private:
    mutable std::mutex mutex_;
    int counts_[4] = {0, 0, 0, 0};
    std::vector<std::string> exceptions_;
};

// Ties the sink's registration to a scope, so that it is removed even when Run leaves by an
// exception. It keeps a share of the sink and hands the same pointer to both calls.
class ScopedSink {
public:
    explicit ScopedSink(std::shared_ptr<Engine::ILogSink> sink) : sink_(std::move(sink)) { Engine::Log::AddSink(sink_); }
    ~ScopedSink() { Engine::Log::RemoveSink(sink_); }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    std::shared_ptr<Engine::ILogSink> sink_;
};

std::filesystem::path SourceFolder() { return MIXSTAGE_SOURCE_DIR; }

}  // namespace

// Reads through the current runtime's resources, so a runtime must exist and have its resource
// roots added before this is called.
std::map<std::string, Platform::RemoteConfig::DefaultValue> BuiltInRemoteDefaults() {
    using MainGame::Constants::RemoteConfigSetting;
    const auto setting = Engine::Resources::Load<RemoteConfigSetting>(RemoteConfigSetting::kResourceName);
    if (!setting)
        throw Engine::AssetError(fmt::format("the settings asset \"{}\" is not among the resources; the soak has no remote defaults",
                                             RemoteConfigSetting::kResourceName));
    const RemoteConfigSetting& s = *setting;
    std::map<std::string, Platform::RemoteConfig::DefaultValue> defaults = {
        {std::string(Keys::KeyBannerEnabled), s.BannerEnabled},
        {std::string(Keys::KeyCollapsibleBannerEnabled), s.CollapsibleBannerEnabled},
        {std::string(Keys::KeyMRecEnabled), s.MRecEnabled},
        {std::string(Keys::KeyIntersEnabled), s.IntersEnabled},
        {std::string(Keys::KeyRewardedEnabled), s.RewardedEnabled},
        {std::string(Keys::KeyResumeAdsEnabled), s.ResumeAdsEnabled},
        {std::string(Keys::KeyAdsInterval), s.AdsInterval},
        {std::string(Keys::KeyCollapsibleBannerReloadTime), s.CollapsibleBannerReloadTime},
        {std::string(Keys::KeyMinFPSInters), s.MinFPSInters},
        {std::string(Keys::KeyRatingPopup), s.RatingPopup},
        {std::string(Keys::KeyShowOpenAdsAdNetwork), s.ShowOpenAdsAdNetwork},
        {std::string(Keys::KeyShowOpenAdsAdNetworkFirstOpen), s.ShowOpenAdsAdNetworkFirstOpen},
        {std::string(Keys::KeyRemindNotificationEnabled), s.EnableRemindNotification},
    };
    // emplace leaves an existing key alone: a GameConfig entry that repeats one of the keys above
    // is ignored, and among repeated GameConfig keys the first one wins.
    for (const auto& field : s.GameConfig) defaults.emplace(field.key, field.value);
    return defaults;
}

int SoakResult::Count(Violation kind) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& v : violations) n += v.kind == kind;
    return n;
}

SoakRun::SoakRun(SoakOptions options, FacadeMaker maker) : options_(std::move(options)), maker_(std::move(maker)) {}

// Everything a run uses is made here and let go before it returns, and the result holds copies.
SoakResult SoakRun::Run() {
    auto sink = std::make_shared<CountingSink>();
    ScopedSink scopedSink(sink);
    SoakResult result;

    Platform::DeviceProfile profile =
        Platform::DeviceProfile::Load(options_.profile.empty() ? SourceFolder() / "content" / "profiles" / "troubled.json" : options_.profile);
    // The run's seed replaces the one in the profile, so the device's luck follows the soak's seed
    // too.
    profile.seed = static_cast<int64_t>(options_.seed);
    // A phone: full-screen ads hold the game, whatever a desktop profile says.
    profile.pausesApplication = true;

    // Made in this order and let go in reverse: the runtime outlives the device, the device
    // the checker, the checker the recorder.
    auto runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::ManualClock>());
    auto& app = runtime->app();
    app.platform = Engine::RuntimePlatform::Android;
    app.isEditor = false;
    app.screenWidth = 540;
    app.screenHeight = 960;
    app.internetReachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    runtime->SetPreferenceStore(Engine::PreferenceStore::OpenInMemory());
    // The caller's folders go in before the built-in content, which gives them their precedence.
    for (const auto& root : options_.roots) runtime->resources().AddRoot(root);
    runtime->resources().AddRoot(SourceFolder() / "content" / "Resources");

    auto device = std::make_unique<Platform::Device>(*runtime, std::move(profile));
    // What the analytics service installs before anything reads a remote value.
    // The soak's preferences live in memory, so every run is the first: let the app-open ad
    // come on it anyway.
    auto defaults = BuiltInRemoteDefaults();
    defaults[std::string(Keys::KeyShowOpenAdsAdNetworkFirstOpen)] = true;
    device->remoteConfig().SetDefaults(defaults);

    {
        // The checker has to exist before the facade is made, but the flags come with the facade,
        // so they are handed over afterwards. The inner block ends the recorder, facade and
        // checker before the device is reset.
        AdRulesChecker checker(*runtime, *device, {}, options_.fps, options_.checker);
        SoakFacade facade = maker_(*runtime, *device);
        checker.SetFlags(facade.flags);
        RecordingAdService ads(*facade.service, checker);

        auto& screens = Engine::GameObject::Create("Screens");
        auto& driver = screens.AddComponent<SoakDriver>();
        // Each actor gets a seed of its own derived from the run's: seed 1 gives 4 for the driver,
        // 7 for the player and 10 for the weather. The driver and the player thus draw from
        // separate generators, and a change in one's number of draws does not directly shift the
        // other's.
        driver.Setup(ads, options_.seed * 3 + 1, options_.driver);
        SoakPlayer player(*runtime, *device, options_.seed * 5 + 2, options_.player);
        SoakWeather weather(*runtime, *device, options_.seed * 7 + 3, options_.weatherSettings);

        const double dt = 1.0 / options_.fps;
        // Rounded to a whole number of steps: 60 minutes at 30 fps make 60 * 60 * 30 = 108000.
        // Paused steps count as well, so the game frames can be fewer.
        const int64_t steps = std::llround(options_.minutes * 60 * options_.fps);
        // The start-up as the loading screen and the menu drive it: the mediation SDK once
        // consent has been asked, the app-open offer, which the loading screen waits on for
        // up to 10 s, then the menu's loads.
        enum class Start { Init, AppOpen, Menu, Done } start = Start::Init;
        // Counted from the offer's earliest time, so the wait ends at 10.6 s. That limit does not
        // override the pause check below: while the application is paused, the menu's loads wait
        // on. With no appOpenSettled function, only the 2 s mark and the pause hold them back.
        constexpr double kAppOpenWait = 10;
        for (int64_t i = 0; i < steps; ++i) {
            double now = runtime->time().unscaledTime;
            if (start == Start::Init && now >= 0.3) {
                ads.InitAdService();
                start = Start::AppOpen;
            } else if (start == Start::AppOpen && now >= 0.6) {
                if (facade.offerAppOpen) facade.offerAppOpen();
                start = Start::Menu;
            } else if (start == Start::Menu && now >= 2.0 && !runtime->applicationPaused() &&
                       (!facade.appOpenSettled || facade.appOpenSettled() || now >= 0.6 + kAppOpenWait)) {
                // Called whether the offer settled or the wait ran out, and before LoadAds, so the
                // offer is over by the time the menu loads its ads.
                if (facade.endAppOpenOffer) facade.endAppOpenOffer();
                ads.LoadAds();
                start = Start::Done;
            }
            // The player and the weather join in the very step that reaches Done. Before that
            // nobody else would close a full-screen ad, and one that holds the application paused
            // would keep the start-up from finishing, so it is closed here.
            if (start == Start::Done) {
                player.BeforeStep();
                if (options_.weather) weather.BeforeStep();
            } else if (const auto* ad = device->display().TopFullScreen()) {
                // The app-open ad of the start: the player closes it after a look.
                device->Act(ad->id, "close");
            }
            runtime->Step(dt);
            checker.AfterStep();
        }
        // Finish comes before the counts and violations are copied, so that what it adds is in the
        // result.
        checker.Finish();

        result.steps = steps;
        result.frames = runtime->time().frameCount;
        result.simulatedSeconds = runtime->time().unscaledTime;
        result.ledger = checker.counts();
        result.violations = checker.violations();
        result.driver = driver.counts();
        result.player = player.counts();
        result.weather = weather.changes();
        // The screens go before the recorder they call.
        Engine::Destroy(&screens);
        // One more step, still inside the block, lets the destruction run its course while the
        // recorder is alive. The steps, frames and seconds were taken before it and do not include
        // it.
        runtime->Step(dt);
    }
    // Read after the block, so lines logged while the screens and the facade go down are counted,
    // and an exception among them makes ok() false. Lines from the device's and runtime's own
    // teardown come too late for the result.
    result.logLines = sink->Counts();
    result.exceptionCount = sink->exceptions();
    result.exceptions = sink->firstExceptions();
    device.reset();
    runtime.reset();
    return result;
}

// Writes the totals first and the details after them. The request total is summed from the
// ledger's entries by name, with the resume interstitials given separately.
void PrintSoakReport(const SoakResult& r, const SoakOptions& o, std::ostream& out, size_t listed) {
    const auto& l = r.ledger;
    int requests = 0;
    for (const auto& [name, n] : l.requests) requests += n;
    out << fmt::format("mixstage_soak: {:.1f} simulated minutes (seed {}, {} fps): {} steps, {} game frames\n", r.simulatedSeconds / 60,
                       o.seed, o.fps, r.steps, r.frames);
    out << fmt::format("requests: {} checked ({} resume interstitials besides), {} facade calls in all\n", requests, l.resumeRequests,
                       r.driver.calls);
    for (const auto& [name, n] : l.requests) out << fmt::format("  {:<24} {}\n", name, n);
    out << fmt::format("interstitial completions: {} at once, {} after the close, {} after a failed show; {} replaced while "
                       "out, {} still out at the end\n",
                       l.interAtOnce, l.interAfterClose, l.interAfterShowFailed, l.interReplaced, l.interPending);
    out << "rewarded outcomes:";
    // The names are fixed so that an outcome that never came still prints as 0; one under another
    // name would not be printed.
    for (const char* name : {"Completed", "Skip", "NotAvailable"}) {
        auto it = l.rewardOutcomes.find(name);
        out << fmt::format(" {} {}", name, it == l.rewardOutcomes.end() ? 0 : it->second);
    }
    out << fmt::format("; {} still waiting at the end\n", l.rewardPending);
    out << fmt::format("shows: interstitials {} shown, {} failed; rewarded videos {} shown, {} failed, {} rewards granted; app-open {}\n",
                       l.interShown, l.interShowFailed, l.rewardedShown, l.rewardedShowFailed, l.rewardsGranted, l.appOpenShown);
    out << fmt::format("screens: {} fallbacks to an interstitial, {} resume requests on coming back\n", r.driver.fallbacks,
                       r.driver.resumes);
    out << fmt::format("player: {} trips to the background;", r.player.trips);
    for (const auto& [name, n] : r.player.actions) out << fmt::format(" {} {},", name, n);
    out << "\ndevice:";
    for (const auto& [name, n] : r.weather) out << fmt::format(" {} {},", name, n);
    out << "\nlog lines:";
    for (const auto& [name, n] : r.logLines) out << fmt::format(" {} {}", name, n);
    out << "\nviolations:";
    for (Violation kind : kViolations) out << fmt::format(" {} {};", ToString(kind), r.Count(kind));
    out << fmt::format(" in all {}\n", r.violations.size());
    // With 25 violations and listed at 20, this prints 20 and the line below says 5 more. The test
    // there also keeps the unsigned subtraction from wrapping.
    for (size_t i = 0; i < r.violations.size() && i < listed; ++i) {
        const auto& v = r.violations[i];
        out << fmt::format("  [{}] frame {}, {:.2f} s: {}\n", ToString(v.kind), v.frame, v.realTime, v.text);
    }
    if (r.violations.size() > listed) out << fmt::format("  ... and {} more\n", r.violations.size() - listed);
    if (r.exceptionCount) {
        out << fmt::format("exceptions escaped: {}\n", r.exceptionCount);
        // The texts are capped by kExceptionsKept, so 14 exceptions give a count of 14 and 10
        // lines.
        for (const auto& e : r.exceptions) out << "  " << e << '\n';
    }
    out << (r.ok() ? "mixstage_soak: no violations\n" : "mixstage_soak: FAILED\n");
}

}  // namespace Soak
