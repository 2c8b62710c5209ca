/*
 * Plays the part of a mediation SDK with timers on the device context and items on its display.
 * Loads wait for initialisation plus the format's latency, then settle as an ad or an error; a
 * show takes the ad out of its slot and puts it on screen until it is closed. Interstitial and
 * rewarded video have a slot of their own but share one on-screen record, while the banner is
 * handled separately. Timers are not cancelled: callbacks carry a generation number and do nothing
 * when it no longer matches. State is changed before events are raised, so handlers see the new
 * state.
 */
#include "Platform/Ads/SimulatedMediationSdk.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Platform::Mediation {
namespace {

// Takes exactly nine hex digits in either case: "1a2b3c4d5" passes, while eight digits or a "g"
// fail. The lambda's unsigned char matters, because std::isxdigit is undefined for negative char
// values.
bool ValidAppKey(const std::string& key) {
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

SimulatedMediationSdk::SimulatedMediationSdk(DeviceContext& context) : MediationSdk(context, false) {}

const AdFormatProfile& SimulatedMediationSdk::FormatProfile(bool rewarded) const {
    const auto& m = context_.profile().mediation;
    return rewarded ? m.rewarded : m.interstitial;
}

// Seconds a load must still wait for initialisation. With Init at 10 and a latency of 2,
// initDoneAt_ is 12: a load at 11 waits 1 more, and one at 15 waits 0 because the negative
// difference is clamped.
double SimulatedMediationSdk::WaitForInit() const { return std::max(0.0, initDoneAt_ - context_.Now()); }

AdInfo SimulatedMediationSdk::MakeAdInfo(const AdFormatProfile& format, const char* adUnit) {
    // Taking the next auction number here gives every ad made by this object its own id. A
    // negative revenue becomes 0 in AdInfo, whereas ReportImpression leaves it out.
    return {format.network, format.instance, adUnit, fmt::format("auction-{}", ++auctions_), std::max(0.0, format.revenue)};
}

// --- set-up -------------------------------------------------------------------------------------

void SimulatedMediationSdk::DoInit(const std::string& appKey) {
    if (initStarted_) {
        Engine::Log::Warning("Mediation: Init was called again; the SDK is already initialising");
        return;
    }
    if (!ValidAppKey(appKey)) {
        Engine::Log::Error("Mediation: the app key is not 9 hexadecimal digits; the SDK stays uninitialised");
        return;
    }
    // Set only once the key is accepted, so a call with a malformed key can be followed by another
    // Init with a good one.
    initStarted_ = true;
    double latency = context_.profile().mediation.initLatency;
    // Recorded up front so that loads requested while initialisation is running can work out how
    // long to wait.
    initDoneAt_ = context_.Now() + latency;
    context_.After(latency, [this] {
        initialized_ = true;
        Notify("Initialized");
        onInitialized.Raise();
        // The manual setting is read when initialisation ends, not when Init is called. If the
        // game already requested a rewarded load, the slot is Loading and this does nothing.
        if (!manualRewarded_) LoadRewardedByItself();
    });
}

void SimulatedMediationSdk::DoCheckIntegration() {
    std::string meta;
    for (const auto& [k, v] : metaData_) meta += fmt::format(" {}={}", k, v);
    Engine::Log::Debug(fmt::format("Mediation: integration check: initialised {}, consent {}, manual rewarded loading {}, "
                                   "metadata{}",
                                   initStarted_ ? "yes" : "no", consent_ ? "given" : "not given",
                                   manualRewarded_ ? "on" : "off", meta.empty() ? " none" : meta));
}

// --- full-screen formats ------------------------------------------------------------------------

bool SimulatedMediationSdk::CanLoad(bool rewarded) {
    // Tests that Init was accepted, not that it has finished: a load made in between is allowed
    // and simply waits longer.
    if (!initStarted_) {
        FailLoad(rewarded, ErrorCode::kNotInitialized, "Init has not been called", 0);
        return false;
    }
    return true;
}

void SimulatedMediationSdk::FailLoad(bool rewarded, int code, const std::string& description, double delay) {
    AdError error{code, description};
    // The error is captured by value because the callback can outlive this call.
    auto raise = [this, rewarded, error] {
        if (rewarded) onRewardedLoadFailed.Raise(error);
        else onInterstitialLoadFailed.Raise(error);
    };
    Deliver(delay, rewarded ? "RewardedLoadFailed" : "InterstitialLoadFailed", ToJson(error), raise);
}

void SimulatedMediationSdk::DoLoadInterstitial() {
    if (CanLoad(false)) LoadFullScreen(false);
}

void SimulatedMediationSdk::DoLoadRewarded() {
    if (CanLoad(true)) LoadFullScreen(true);
}

// Runs after initialisation, after a failed rewarded show and after a rewarded close, when manual
// loading is off. A failed load does not lead here, so the next attempt then comes from the game's
// own load call or the close of a rewarded ad still on screen.
void SimulatedMediationSdk::LoadRewardedByItself() {
    if (rewarded_.state == LoadState::None) LoadFullScreen(true);
}

void SimulatedMediationSdk::LoadFullScreen(bool rewarded) {
    FullScreenSlot& slot = Slot(rewarded);
    // The repeated call gets no notification of its own; its caller hears only of the load already
    // under way, or finds the ad ready.
    if (slot.state != LoadState::None) return;  // already loading, or an ad is waiting
    slot.state = LoadState::Loading;
    int generation = ++slot.generation;
    // The two waits add up: with 1.5 seconds of initialisation left and a latency of 1, the result
    // comes after 2.5 seconds.
    context_.After(WaitForInit() + FormatProfile(rewarded).latency, [this, rewarded, generation] {
        FullScreenSlot& s = Slot(rewarded);
        if (s.generation != generation || s.state != LoadState::Loading) return;
        const AdFormatProfile& format = FormatProfile(rewarded);
        AdError error;
        // The offline test comes first, so an offline load reports the connection and uses up no
        // random draw.
        if (!context_.Online()) error = {ErrorCode::kNoConnection, "No internet connection"};
        else if (!context_.Draw(format.fill)) error = {ErrorCode::kNoFill, "No fill"};
        // Code 0 stands for no error here, which relies on neither branch above having assigned
        // one.
        if (error.code != 0) {
            // The slot is freed before the event is raised, so a handler that loads again at once
            // is not turned away as already loading.
            s.state = LoadState::None;
            Notify(rewarded ? "RewardedLoadFailed" : "InterstitialLoadFailed", ToJson(error));
            if (rewarded) onRewardedLoadFailed.Raise(error);
            else onInterstitialLoadFailed.Raise(error);
            return;
        }
        // State and ad are both in place before the ready event, so a handler may show the ad
        // straight away. The event gets a local copy, independent of the slot.
        s.state = LoadState::Ready;
        s.ad = MakeAdInfo(format, rewarded ? "rewarded_video" : "interstitial");
        AdInfo ad = s.ad;
        Notify(rewarded ? "RewardedReady" : "InterstitialReady", ToJson(ad));
        if (rewarded) onRewardedReady.Raise(ad);
        else onInterstitialReady.Raise(ad);
    });
}

void SimulatedMediationSdk::FailShow(bool rewarded, int code, const std::string& description, const AdInfo& ad) {
    AdError error{code, description};
    nlohmann::json args = ToJson(error);
    // The ad is a default AdInfo when the show was refused before one was taken from the slot, and
    // the real ad when showing it failed.
    args["ad"] = ToJson(ad);
    Deliver(0, rewarded ? "RewardedShowFailed" : "InterstitialShowFailed", args, [this, rewarded, error, ad] {
        if (rewarded) onRewardedShowFailed.Raise(error, ad);
        else onInterstitialShowFailed.Raise(error, ad);
    });
}

void SimulatedMediationSdk::DoShowInterstitial(const std::string& placement) { ShowFullScreen(false, placement); }

void SimulatedMediationSdk::DoShowRewarded(const std::string& placement) { ShowFullScreen(true, placement); }

void SimulatedMediationSdk::ShowFullScreen(bool rewarded, const std::string& placement) {
    FullScreenSlot& slot = Slot(rewarded);
    // Checked before the slot is touched, so an ad refused because another is on screen stays
    // loaded and can be shown later.
    if (context_.display().ShowsFullScreenAd()) {
        FailShow(rewarded, ErrorCode::kAnotherAdShowing, "Another full-screen ad is showing", {});
        return;
    }
    if (slot.state != LoadState::Ready) {
        FailShow(rewarded, ErrorCode::kNotReady, "No ad is loaded", {});
        return;
    }
    AdInfo ad = slot.ad;
    slot.state = LoadState::None;  // an ad shows once
    const AdFormatProfile& format = FormatProfile(rewarded);
    // The slot was emptied above, so a failed show still uses up the ad. That is also why a
    // rewarded load can start right here.
    if (format.showFails) {
        FailShow(rewarded, ErrorCode::kShowFailed, "The ad could not be shown", ad);
        if (rewarded && !manualRewarded_) LoadRewardedByItself();
        return;
    }

    const RewardProfile& reward = context_.profile().mediation.reward;
    // Both formats share this counter. The timers and actions set up below carry the value, so one
    // left over from a closed ad cannot act on the next.
    int generation = ++showGeneration_;
    showing_ = {};
    showing_.active = true;
    showing_.rewarded = rewarded;
    showing_.generation = generation;
    showing_.ad = ad;
    // Only the click and reward events of rewarded video read this placement back; the impression
    // gets the name as the caller passed it, even if empty.
    showing_.placement = {placement.empty() ? "DefaultRewardedVideo" : placement, reward.name, reward.amount};
    // The result of Cover is kept because CloseFullScreen must hand the same value to Uncover.
    showing_.paused = context_.Cover(context_.profile().pausesApplication);

    ScreenItem item;
    item.kind = rewarded ? ItemKind::RewardedVideo : ItemKind::Interstitial;
    item.sdk = sdkName();
    item.title = rewarded ? "Test ad: rewarded video" : "Test ad: interstitial";
    item.text = "Served by " + ad.adNetwork;
    item.fullScreen = true;
    if (rewarded) item.countdownEnd = context_.Now() + reward.videoLength;
    item.actions = rewarded ? std::vector<std::string>{"close", "watch", "click"} : std::vector<std::string>{"close", "click"};
    item.act = [this, generation](std::string_view action) { OnFullScreenAction(generation, action); };
    showing_.itemId = context_.display().Add(std::move(item));

    if (rewarded) {
        Deliver(0, "RewardedOpened", ToJson(ad), [this, ad] { onRewardedOpened.Raise(ad); });
        // Does nothing if the ad was closed or already watched by then. With a 30 second video
        // closed after 10, the timer at 30 finds no active ad, or one with another generation.
        context_.AfterOnDevice(reward.videoLength, [this, generation] { VideoWatched(generation); });
    } else {
        Deliver(0, "InterstitialOpened", ToJson(ad), [this, ad] { onInterstitialOpened.Raise(ad); });
        Deliver(0, "InterstitialShowSucceeded", ToJson(ad), [this, ad] { onInterstitialShowSucceeded.Raise(ad); });
    }
    ReportImpression(ad, placement);
    // A negative autoClose leaves the ad up until an action closes it; 0 or more sets a timer for
    // that many seconds.
    if (format.autoClose >= 0) context_.AfterOnDevice(format.autoClose, [this, generation] { CloseFullScreen(generation); });
}

void SimulatedMediationSdk::OnFullScreenAction(int generation, std::string_view action) {
    // An action for an ad that has been closed or replaced is dropped.
    if (!showing_.active || showing_.generation != generation) return;
    if (action == "click") {
        AdInfo ad = showing_.ad;
        if (showing_.rewarded) {
            Placement placement = showing_.placement;
            nlohmann::json args = ToJson(ad);
            args["placement"] = ToJson(placement);
            Deliver(0, "RewardedClicked", args,
                    [this, placement, ad] { onRewardedClicked.Raise(placement, ad); });
        } else {
            Deliver(0, "InterstitialClicked", ToJson(ad), [this, ad] { onInterstitialClicked.Raise(ad); });
        }
        // A click does not close the ad: showing_ is left as it was, so the ad can still be
        // watched or closed afterwards.
        context_.LeaveApplication();
    } else if (action == "watch") {
        // Must come before the close, which clears showing_ and grants an after-close reward only
        // if the watched flag is set.
        VideoWatched(generation);
        CloseFullScreen(generation);
    } else if (action == "close") {
        CloseFullScreen(generation);
    }
}

void SimulatedMediationSdk::VideoWatched(int generation) {
    // The countdown timer and the "watch" action can both arrive for one ad; the watched flag lets
    // only the first count, so the reward is not given twice.
    if (!showing_.active || showing_.generation != generation || !showing_.rewarded || showing_.watched) return;
    showing_.watched = true;
    // Ends the countdown and withdraws "watch", leaving close and click as the choices.
    context_.display().Update(showing_.itemId, [](ScreenItem& item) {
        item.title = "Test ad: rewarded video (watched)";
        item.countdownEnd = -1;
        item.actions = {"close", "click"};
    });
    // With "beforeClose" the reward is granted here, while the ad is still up. "afterClose" is
    // handled in CloseFullScreen, and any other value grants nothing.
    if (context_.profile().mediation.reward.timing == "beforeClose") Reward(showing_.placement, showing_.ad);
}

void SimulatedMediationSdk::Reward(const Placement& placement, const AdInfo& ad) {
    nlohmann::json args = ToJson(ad);
    args["placement"] = ToJson(placement);
    Deliver(0, "RewardGranted", args, [this, placement, ad] { onRewardGranted.Raise(placement, ad); });
}

void SimulatedMediationSdk::CloseFullScreen(int generation) {
    if (!showing_.active || showing_.generation != generation) return;
    // The record is copied and cleared before the display and the pause are touched, so a second
    // close for the same ad, such as an autoClose timer after the player's own, stops at the check
    // above.
    Showing closed = showing_;
    showing_ = {};
    context_.display().Remove(closed.itemId);
    context_.Uncover(closed.paused);
    AdInfo ad = closed.ad;
    if (!closed.rewarded) {
        Deliver(0, "InterstitialClosed", ToJson(ad), [this, ad] { onInterstitialClosed.Raise(ad); });
        return;
    }
    Deliver(0, "RewardedClosed", ToJson(ad), [this, ad] { onRewardedClosed.Raise(ad); });
    const RewardProfile& reward = context_.profile().mediation.reward;
    // An ad closed before the video was watched earns nothing. Otherwise, with a delay of 2, a
    // close at 40 brings the reward at 42; placement and ad are copied because showing_ may
    // describe another ad by then.
    if (closed.watched && reward.timing == "afterClose") {
        Placement placement = closed.placement;
        context_.After(reward.delay, [this, placement, ad] {
            nlohmann::json args = ToJson(ad);
            args["placement"] = ToJson(placement);
            Notify("RewardGranted", args);
            onRewardGranted.Raise(placement, ad);
        });
    }
    // Prepares the next video whether or not this one was watched, and does nothing if a load is
    // already running or an ad is waiting.
    if (!manualRewarded_) LoadRewardedByItself();
}

void SimulatedMediationSdk::ReportImpression(const AdInfo& ad, const std::string& placement) {
    std::optional<Impression> impression = Impression{ad.adNetwork, ad.instanceName, ad.adUnit, placement,
                                                              ad.auctionId, std::nullopt};
    const auto& m = context_.profile().mediation;
    // The ad unit strings must match those given to MakeAdInfo: a renamed unit would fall through
    // to the banner profiles, where the current banner size decides between mrec and banner.
    const AdFormatProfile& format = ad.adUnit == "interstitial"     ? m.interstitial
                                    : ad.adUnit == "rewarded_video" ? m.rewarded
                                    : banner_.size.IsRectangle()     ? m.mrec
                                                                     : m.banner;
    // Negative revenue means the impression carries none, while 0 is reported as a real value of
    // 0.
    if (format.revenue >= 0) impression->revenue = format.revenue;
    Deliver(0, "Impression", ToJson(impression), [this, impression] { onImpression.Raise(impression); });
}

// --- the banner slot ----------------------------------------------------------------------------

void SimulatedMediationSdk::RemoveBannerItem() {
    if (banner_.itemId != 0) context_.display().Remove(banner_.itemId);
    banner_.itemId = 0;
}

void SimulatedMediationSdk::DoLoadBanner(const BannerSize& size, BannerPosition position, const std::string& placement) {
    if (!initStarted_) {
        AdError error{ErrorCode::kNotInitialized, "Init has not been called"};
        Deliver(0, "BannerLoadFailed", ToJson(error), [this, error] { onBannerLoadFailed.Raise(error); });
        return;
    }
    // A new load replaces whatever the slot held: the old item leaves the screen now, even if the
    // new load later fails.
    RemoveBannerItem();
    banner_.state = BannerState::Loading;
    banner_.size = size;
    banner_.position = position;
    banner_.placement = placement;
    // A hide made before this load is forgotten, but one made while it is loading counts, because
    // the flag is read when the item is built.
    banner_.hidden = false;
    // Makes an earlier pending load stale. If load 3 is waiting when load 4 starts, the callback
    // of 3 returns without any notification and only 4 is answered.
    int generation = ++banner_.generation;
    const auto& m = context_.profile().mediation;
    double latency = size.IsRectangle() ? m.mrec.latency : m.banner.latency;
    context_.After(WaitForInit() + latency, [this, generation] {
        if (banner_.generation != generation || banner_.state != BannerState::Loading) return;
        const auto& mp = context_.profile().mediation;
        const AdFormatProfile& format = banner_.size.IsRectangle() ? mp.mrec : mp.banner;
        AdError error;
        if (!context_.Online()) error = {ErrorCode::kNoConnection, "No internet connection"};
        else if (!context_.Draw(format.fill)) error = {ErrorCode::kNoFill, "No fill"};
        if (error.code != 0) {
            banner_.state = BannerState::Empty;
            Notify("BannerLoadFailed", ToJson(error));
            onBannerLoadFailed.Raise(error);
            return;
        }
        banner_.state = BannerState::Loaded;
        banner_.ad = MakeAdInfo(format, "banner");
        ScreenItem item;
        item.kind = banner_.size.IsRectangle() ? ItemKind::MediumRectangle : ItemKind::Banner;
        item.sdk = sdkName();
        item.title = banner_.size.IsRectangle() ? "Test ad: medium rectangle" : "Test ad: banner";
        item.text = "Served by " + banner_.ad.adNetwork;
        // Applies a hide or display call made during the load, when there was no item to update.
        item.visible = !banner_.hidden;
        item.top = banner_.position == BannerPosition::Top;
        item.widthDp = banner_.size.widthDp();
        item.heightDp = banner_.size.heightDp();
        item.actions = {"click"};
        item.act = [this, generation](std::string_view action) { OnBannerAction(generation, action); };
        banner_.itemId = context_.display().Add(std::move(item));
        AdInfo ad = banner_.ad;
        Notify("BannerLoaded", ToJson(ad));
        onBannerLoaded.Raise(ad);
        // The impression belongs to the load, not to visibility: a banner loaded hidden is
        // reported here, and displaying it later adds no second one.
        ReportImpression(ad, banner_.placement);
    });
}

void SimulatedMediationSdk::OnBannerAction(int generation, std::string_view action) {
    // Clicks count only for the current banner, and only while it is loaded and not hidden.
    if (action != "click" || banner_.generation != generation || !bannerVisible()) return;
    AdInfo ad = banner_.ad;
    Deliver(0, "BannerClicked", ToJson(ad), [this, ad] { onBannerClicked.Raise(ad); });
    // The profile picks one of two sequences after the click: leaving the application, or a screen
    // presented over the game and dismissed after awayAfterClick seconds.
    if (context_.profile().clickLeavesApplication) {
        Deliver(0, "BannerLeftApplication", ToJson(ad), [this, ad] { onBannerLeftApplication.Raise(ad); });
        context_.LeaveApplication();
        return;
    }
    // The ad opens over the game instead, for as long as the player would have been away.
    Deliver(0, "BannerScreenPresented", ToJson(ad), [this, ad] { onBannerScreenPresented.Raise(ad); });
    Deliver(context_.profile().awayAfterClick, "BannerScreenDismissed", ToJson(ad),
            [this, ad] { onBannerScreenDismissed.Raise(ad); });
}

void SimulatedMediationSdk::DoDisplayBanner() {
    // An empty slot ignores the call. During a load itemId is still 0, so only the flag changes
    // and the finished load picks it up.
    if (banner_.state == BannerState::Empty) return;
    banner_.hidden = false;
    if (banner_.itemId) context_.display().Update(banner_.itemId, [](ScreenItem& i) { i.visible = true; });
}

void SimulatedMediationSdk::DoHideBanner() {
    if (banner_.state == BannerState::Empty) return;
    // Hiding keeps the ad and its item, so a later display call brings the same banner back
    // without a new load.
    banner_.hidden = true;
    if (banner_.itemId) context_.display().Update(banner_.itemId, [](ScreenItem& i) { i.visible = false; });
}

void SimulatedMediationSdk::DoDestroyBanner() {
    RemoveBannerItem();
    banner_.state = BannerState::Empty;
    // Without a new number, a load started after this could not be told from one still pending;
    // the old callback would settle the new load too early.
    ++banner_.generation;
}

}  // namespace Platform::Mediation
