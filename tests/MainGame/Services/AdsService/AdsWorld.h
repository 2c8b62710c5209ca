// A device for the ad facade and its managers: the simulated device on a manual clock, the
// SDK settings asset in a resource folder of the test's own, the remote defaults installed,
// every ad tracking call recorded, and the managers started afresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "MainGame/Services/AdsService/Tracking/IAdTrackingService.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/DeviceFixture.h"

// Failure messages name the members.
namespace MainGame::Services::AdsService::Manager {
// googletest looks these up in the enum's own namespace, so they cannot move to Testing; without
// them a failure would show bare numbers.
inline void PrintTo(RewardedState s, std::ostream* os) { *os << ToString(s); }
inline void PrintTo(OpenAdsState s, std::ostream* os) { *os << ToString(s); }
inline void PrintTo(MediatedBannerFormat f, std::ostream* os) { *os << ToString(f); }
}  // namespace MainGame::Services::AdsService::Manager

namespace Testing {

// Every call of the ad event catalogue, as "Name(arg,arg)", with the real time it was made.
class RecordingAdTracking final : public MainGame::Services::AdsService::Tracking::IAdTrackingService {
public:
    using Reason = MainGame::Services::AdsService::Manager::AdsFailReason;

    // One recorded call: the formatted text, and the runtime's unscaled time in seconds when it
    // arrived.
    struct Call {
        std::string text;
        double time;
    };
    // Kept in the order the calls were made; tests may read it directly, for example to require
    // that nothing was tracked.
    std::vector<Call> calls;

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.text);
        return out;
    }
    // The calls whose text begins with `prefix` ("InterShow(" or "InterShow").
    std::vector<std::string> Starting(std::string_view prefix) const {
        // A bare name also matches longer names that begin with it: "InterShow" picks up
        // InterShowFail(...) as well, while "InterShow(" gives the shows alone.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.text.starts_with(prefix)) out.push_back(c.text);
        return out;
    }
    // Filters as Starting does and in the same order, so entry i here belongs to entry i there.
    // Differences between neighbours give the gaps between retries.
    std::vector<double> TimesOf(std::string_view prefix) const {
        std::vector<double> out;
        for (const auto& c : calls)
            if (c.text.starts_with(prefix)) out.push_back(c.time);
        return out;
    }
    // Matches by prefix like Starting. Including the closing bracket, as in "BannerLoadFail(3)",
    // counts calls with exactly those arguments.
    size_t Count(std::string_view prefix) const { return Starting(prefix).size(); }
    void Clear() { calls.clear(); }

    // The overrides from here on pass their arguments to Add in declared order. The name given as
    // text is what tests compare, so it has to stay equal to the method's name.
    void BannerShow(const std::string& n) override { Add("BannerShow", {n}); }
    void BannerClick(const std::string& n) override { Add("BannerClick", {n}); }
    void BannerLoadFail(const std::string& e) override { Add("BannerLoadFail", {e}); }
    void InterReady() override { Add("InterReady", {}); }
    void InterCanShow(const std::string& s) override { Add("InterCanShow", {s}); }
    // The reason is stored as its ToString text, so expectations can be written as plain strings.
    void InterNotReady(const std::string& s, Reason r) override { Add("InterNotReady", {s, std::string(ToString(r))}); }
    void InterLoadFailed(const std::string& c, const std::string& m) override { Add("InterLoadFailed", {c, m}); }
    void InterShowFail(const std::string& s, const std::string& n, const std::string& e) override {
        Add("InterShowFail", {s, n, e});
    }
    void InterShow(const std::string& s, const std::string& n) override { Add("InterShow", {s, n}); }
    void InterClose(const std::string& s, const std::string& n) override { Add("InterClose", {s, n}); }
    void InterClick(const std::string& s, const std::string& n) override { Add("InterClick", {s, n}); }
    void CountInterShow(int count) override { Add("CountInterShow", {std::to_string(count)}); }
    void RewardReady() override { Add("RewardReady", {}); }
    void RewardedLoadFailed(const std::string& c, const std::string& m) override { Add("RewardedLoadFailed", {c, m}); }
    void RewardClickToShow(const std::string& t, const std::string& n) override { Add("RewardClickToShow", {t, n}); }
    void RewardNotReady(const std::string& t, Reason r) override { Add("RewardNotReady", {t, std::string(ToString(r))}); }
    void RewardShow(const std::string& t, const std::string& n) override { Add("RewardShow", {t, n}); }
    void RewardShowFail(const std::string& t, const std::string& e) override { Add("RewardShowFail", {t, e}); }
    void RewardClick(const std::string& t, const std::string& n) override { Add("RewardClick", {t, n}); }
    void RewardComplete(const std::string& t, const std::string& n) override { Add("RewardComplete", {t, n}); }
    void RewardSkip(const std::string& t) override { Add("RewardSkip", {t}); }
    void MRecShow(const std::string& n) override { Add("MRecShow", {n}); }
    void MRecClick(const std::string& n) override { Add("MRecClick", {n}); }
    void MRecLoadFail(const std::string& e) override { Add("MRecLoadFail", {e}); }
    // Of a paid event only the micros are kept: a value of 1000 is recorded as
    // MRecAdPaidEvent(1000), and a null pointer as MRecAdPaidEvent(none).
    void MRecAdPaidEvent(const Platform::AdNetwork::AdValue* v) override { Add("MRecAdPaidEvent", {Micros(v)}); }
    void OpenAdPaidEvent(const Platform::AdNetwork::AdValue* v) override { Add("OpenAdPaidEvent", {Micros(v)}); }
    void CollapsibleBannerAdPaidEvent(const Platform::AdNetwork::AdValue* v) override {
        Add("CollapsibleBannerAdPaidEvent", {Micros(v)});
    }
    // Only the ad unit of the impression is kept, as in AdRevenuePaidEvent(interstitial); a null
    // impression is recorded as "none".
    void AdRevenuePaidEvent(const Platform::Mediation::Impression* i) override {
        Add("AdRevenuePaidEvent", {i ? i->adUnit : "none"});
    }
    void InterClickToShow(const std::string& s) override { Add("InterClickToShow", {s}); }

private:
    static std::string Micros(const Platform::AdNetwork::AdValue* v) { return v ? std::to_string(v->valueMicros) : "none"; }
    // Joins the arguments with commas and no spaces: InterShow with QuitGame and TestNetwork
    // becomes "InterShow(QuitGame,TestNetwork)", and no arguments give "InterReady()". Commas
    // inside an argument are not escaped.
    void Add(const char* name, const std::vector<std::string>& args) {
        std::string text = std::string(name) + "(";
        for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
        // A call made while no runtime exists is still recorded, with time 0.0.
        auto* runtime = Engine::Runtime::CurrentOrNull();
        calls.push_back({text + ")", runtime ? runtime->time().unscaledTime : 0.0});
    }
};

// What the settings asset holds in a test.
struct AdSettings {
    // Both switches are off by default, so a plain AdsWorld uses the mediated banner and no
    // network MREC.
    bool enableCollapsibleAds = false;
    bool useNetworkMRec = false;
    // The initialisation test searches the journal and the debug log for this same text, so a
    // change here has to be made there too.
    std::string mediationAppKey = "1a2b3c4d5";
};

using RemoteDefaults = std::map<std::string, Platform::RemoteConfig::DefaultValue>;

// The ad service's state and the tracking hook are static, so only one world should be alive at a
// time: destroying one resets both for the other.
class AdsWorld {
public:
    // The ad units of the test deployment; the collapsible banner and the MREC share one.
    static constexpr const char* kAppOpenAdUnitId = "0000000000000000/0000000000";
    static constexpr const char* kBannerAdUnitId = "0000000000000000/0000000001";
    static constexpr const char* kNativeAdUnitId = "0000000000000000/0000000003";

    // The order of the steps matters: old state is reset, the recorder is hooked in, the settings
    // asset is written, its folder is registered, and the remote defaults come last because
    // installing them runs the device.
    explicit AdsWorld(Platform::DeviceProfile profile = {}, AdSettings settings = {}) : device(std::move(profile)) {
        MainGame::Services::AdsService::AdService::ResetForTests();
        // Hands out the address of a member, which is valid only until this world is destroyed;
        // the destructor takes it back.
        MainGame::Services::AdsService::Manager::AdManager::UseTrackingServiceForTests(&tracking);
        nlohmann::json asset = {{"AttributionDevKey", "abcdefghij0123456789AB"},
                                {"MediationAppKey", settings.mediationAppKey},
                                {"EnableCollapsibleAds", settings.enableCollapsibleAds},
                                {"UseNetworkMRec", settings.useNetworkMRec},
                                {"AppOpenAdUnitId", kAppOpenAdUnitId},
                                {"CollapsibleBannerAdUnitId", kBannerAdUnitId},
                                {"MRecBannerAdUnitId", kBannerAdUnitId},
                                {"NativeAdUnitId", kNativeAdUnitId}};
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the folder is made known to the resources.
        std::ofstream(folder.path / "SDKConfigSetting.json") << asset.dump();
        device.world.runtime.resources().AddRoot(folder.path);
        SetRemote({});
    }
    ~AdsWorld() {
        // While the device still exists, so that the managers take their handlers off it.
        MainGame::Services::AdsService::AdService::ResetForTests();
        // The recorder is destroyed right after this body, so the managers must not keep pointing
        // at it.
        MainGame::Services::AdsService::Manager::AdManager::UseTrackingServiceForTests(nullptr);
    }
    // A copy would have its own recorder while the static hook still pointed at the first one's.
    // Deleting the copy operations also rules out moves.
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    // The remote defaults of the key table, with `overrides` in place, installed.
    void SetRemote(const RemoteDefaults& overrides) {
        // The full table is installed at each call, so overrides do not add up: after SetRemote
        // with banner_enabled false, SetRemote({}) makes it true again. A test needing two changed
        // flags must pass both in one call.
        RemoteDefaults values = {{"banner_enabled", true},       {"show_collap_ad", false},
                                 {"mrec_enabled", true},         {"inters_enabled", true},
                                 {"rewarded_enabled", true},     {"resume_ads", true},
                                 {"ads_interval", int64_t{30}},  {"collapsible_reload_time", int64_t{30}},
                                 {"min_fps_inters", int64_t{0}}, {"rating_popup", true},
                                 {"show_open_ads", true},        {"show_open_ads_first_open", false},
                                 {"remind_notification", true}};
        // A key that is not in the table is added without complaint, so a misspelt override leaves
        // the real flag at its default.
        for (const auto& [key, value] : overrides) values[key] = value;
        auto installed = device->remoteConfig().SetDefaults(values);
        // The defaults are installed asynchronously, so the device is run until they are in and
        // callers can rely on the new values at once. On failure ASSERT_TRUE leaves only this
        // function; the calling test or constructor carries on.
        ASSERT_TRUE(device.RunUntil([&] { return installed.IsCompleted(); }));
    }

    // The facade, created as the start-up scene's copy creates it.
    MainGame::Services::AdsService::AdService& Facade() {
        // Created at the first call and then reused, so a test that talks to the managers alone
        // runs without the component.
        if (!facade_) facade_ = &Engine::GameObject::Create("AdService").AddComponent<MainGame::Services::AdsService::AdService>();
        return *facade_;
    }
    // The facade's initialisation, and the mediation SDK's answer to it.
    void InitAds() {
        // Returns once the SDK reports itself initialised, so a load made next does not race with
        // it. The editor tests call InitAdService directly, since no SDK call is made there.
        Facade().InitAdService();
        ASSERT_TRUE(device.RunUntil([&] { return device->mediation().initialized(); })) << device.JournalText();
    }

    int64_t Now() const { return MainGame::Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds(); }
    void Step(int frames = 1) { device.Step(frames); }
    void Advance(double seconds) { device.Advance(seconds); }
    // Gives up after 30 seconds unless told otherwise, so the result has to be checked before
    // relying on the condition.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) { return device.RunUntil(done, seconds); }
    Platform::Journal& journal() { return device->journal(); }
    // The first item of `kind` on the device's screen, or none.
    const Platform::ScreenItem* Item(Platform::ItemKind kind) {
        // The pointer refers into the display's own list. Fetch the item again after the clock has
        // moved instead of keeping it.
        for (const auto& i : device->display().items())
            if (i.kind == kind) return &i;
        return nullptr;
    }
    // Acts on the first item of the kind. False means either that there is no such item or that
    // the device did not accept the action.
    bool Act(Platform::ItemKind kind, std::string_view action) {
        const auto* item = Item(kind);
        return item && device->Act(item->id, action);
    }

    // Declaration order sets lifetime: the folder is built before the device and removed after it,
    // so the device's resource root stays valid. The recorder goes before the device, which is why
    // the destructor unhooks it first.
    TempFolder folder;
    DeviceWorld device;
    RecordingAdTracking tracking;

private:
    Engine::Ref<MainGame::Services::AdsService::AdService> facade_;
};

}  // namespace Testing
