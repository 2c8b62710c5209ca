/*
 * Builds a table of sub-steps for each service and registers it under its own "sdk ..." prefix. A
 * sub-step joins a usage text and the lowest and highest argument count to an optional argument
 * check and a function that makes the calls on the Device. The network, notifications, review and
 * update tables share one DriverState, through which a step finds what an earlier one obtained.
 * Results that arrive later are written there by callbacks that hold the state weakly. Order
 * matters for two pairs: a review launch needs a finished review request, and an update start
 * needs a finished update check.
 */
#include "Platform/Device/ScenarioDriver.h"

#include <memory>

#include <fmt/format.h>

#include "Platform/Android/JavaRuntime.h"
#include "Platform/Device/Device.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Platform/Device/ScenarioVerb.h"

namespace Platform {
namespace {

using namespace Scenario;

// The app key and developer key the driver initialises with: well formed, and no deployment's.
constexpr const char* kDriverAppKey = "0a1b2c3d4";
constexpr const char* kDriverDevKey = "ScenarioDriverDevKey01";
// Used by the banner, mrec, app-open and native steps alike, so the ad unit does not tell their
// requests apart.
constexpr const char* kDriverAdUnit = "0000000000000000/0000000000";

// What the driven calls handed back, for the steps after them.
struct DriverState {
    // Each view is created by the first step that names it, whichever call that step makes, and
    // later steps work on the same object.
    std::shared_ptr<AdNetwork::BannerView> networkBanner;
    std::shared_ptr<AdNetwork::BannerView> networkMrec;
    // Empty until an ad arrives; the next arrival replaces it.
    std::shared_ptr<AdNetwork::AppOpenAd> appOpen;
    std::shared_ptr<AdNetwork::AdLoader> nativeLoader;
    std::shared_ptr<AdNetwork::NativeAd> nativeAd;
    std::shared_ptr<Review::ReviewClient> review;
    // Good for one launch: the launch step clears it, so another launch needs another request.
    std::optional<Review::PreparedReview> reviewInfo;
    std::shared_ptr<Update::UpdateClient> update;
    // Kept after a start step, unlike reviewInfo, so one successful check can serve several
    // starts.
    std::optional<Update::UpdateInfo> updateInfo;
    std::vector<Notifications::PermissionRequest> permissions;
};

// A Result is an optional error text, and an empty one means success. Returning it through this
// function lets a lambda without a declared return type deduce Result; a bare std::nullopt would
// make it deduce std::nullopt_t.
Result Done() { return std::nullopt; }

std::map<std::string, SubStep> ConsentDriver() {
    std::map<std::string, SubStep> s;
    s["update"] = {"sdk consent update [under-age]", 0, 1,
                   [](const Args& a) { return a.empty() || a[0] == "under-age" ? Result{} : Result{"expected under-age"}; },
                   [](Device& d, const Args& a) {
                       // The check lets through only "under-age" or no argument, so the mere
                       // presence of an argument is the flag: "sdk consent update" passes false,
                       // "sdk consent update under-age" passes true.
                       d.consent().RequestInfoUpdate({!a.empty()}, nullptr);
                       return Done();
                   }};
    s["form"] = {"sdk consent form", 0, 0, nullptr, [](Device& d, const Args&) {
                     d.consent().LoadAndShowFormIfRequired(nullptr);
                     return Done();
                 }};
    // What the data folder kept from an earlier run is forgotten, as after reinstalling.
    s["reset"] = {"sdk consent reset", 0, 0, nullptr, [](Device& d, const Args&) {
                      d.consent().Reset();
                      return Done();
                  }};
    return s;
}

std::map<std::string, SubStep> MediationDriver() {
    // Static, because the check lambdas use the array without capturing it and run after this
    // function has returned.
    static constexpr std::string_view kFullScreen[] = {"interstitial", "rewarded"};
    static constexpr std::string_view kBanner[] = {"banner", "mrec", "display", "hide", "destroy"};
    std::map<std::string, SubStep> s;
    s["init"] = {"sdk mediation init", 0, 0, nullptr, [](Device& d, const Args&) {
                     auto& m = d.mediation();
                     // Consent, metadata and the manual loading switch are set ahead of Init, so
                     // they are already in place when it runs. Keep new settings above that call
                     // if initialisation has to see them.
                     m.SetConsent(true);
                     m.SetMetaData("do_not_sell", "false");
                     m.SetMetaData("is_child_directed", "false");
                     m.SetManualRewardedLoading(true);
                     m.Init(kDriverAppKey);
                     m.CheckIntegration();
                     return Done();
                 }};
    s["load"] = {"sdk mediation load interstitial|rewarded", 1, 1,
                 [](const Args& a) { return NeedOneOf(a[0], kFullScreen, "the format"); },
                 [](Device& d, const Args& a) {
                     // The check admits two words only, so the else branch means "rewarded". A
                     // third format needs its own branch here and in the show step, besides its
                     // entry in kFullScreen.
                     if (a[0] == "interstitial") d.mediation().LoadInterstitial();
                     else d.mediation().LoadRewarded();
                     return Done();
                 }};
    s["show"] = {"sdk mediation show interstitial|rewarded [PLACEMENT]", 1, 2,
                 [](const Args& a) { return NeedOneOf(a[0], kFullScreen, "the format"); },
                 [](Device& d, const Args& a) {
                     // The placement is optional: "show interstitial QuitGame" passes "QuitGame",
                     // while "show rewarded" passes an empty string. The size test has to come
                     // first, since a[1] does not exist in the second case.
                     std::string placement = a.size() > 1 ? a[1] : "";
                     if (a[0] == "interstitial") d.mediation().ShowInterstitial(placement);
                     else d.mediation().ShowRewarded(placement);
                     return Done();
                 }};
    s["banner"] = {"sdk mediation banner banner|mrec|display|hide|destroy", 1, 1,
                   [](const Args& a) { return NeedOneOf(a[0], kBanner, "the banner call"); },
                   [](Device& d, const Args& a) {
                       auto& m = d.mediation();
                       // One word selects either a load or a call on the banner already loaded.
                       // "banner" and "mrec" both go through LoadBanner at the bottom position and
                       // differ in size; only the first is made adaptive.
                       if (a[0] == "banner") {
                           auto size = Mediation::BannerSize::Banner();
                           size.SetAdaptive(true);
                           m.LoadBanner(size, Mediation::BannerPosition::Bottom);
                       } else if (a[0] == "mrec") {
                           m.LoadBanner(Mediation::BannerSize::Rectangle(), Mediation::BannerPosition::Bottom);
                       } else if (a[0] == "display") {
                           m.DisplayBanner();
                       } else if (a[0] == "hide") {
                           m.HideBanner();
                       } else {
                           // Reached for "destroy" alone, as the check refuses words outside
                           // kBanner. A word added to that list without a branch of its own would
                           // end up destroying the banner.
                           m.DestroyBanner();
                       }
                       return Done();
                   }};
    return s;
}

// The step lambdas capture the shared pointer by value, so the state lives as long as any of them
// does, after the registering function has dropped its own copy.
std::map<std::string, SubStep> NetworkDriver(std::shared_ptr<DriverState> state) {
    static constexpr std::string_view kViews[] = {"load", "show", "hide", "destroy"};
    std::map<std::string, SubStep> s;
    s["init"] = {"sdk network init", 0, 0, nullptr, [](Device& d, const Args&) {
                     d.adNetwork().Initialize(nullptr);
                     return Done();
                 }};
    // Makes the run function for both view steps. The outer call fixes which stored view, size and
    // request extras apply; the lambda it returns handles the load, show, hide and destroy words.
    auto view = [state](bool mrec) {
        return [state, mrec](Device& d, const Args& a) {
            // A reference to the stored pointer, not a copy, so that a view created below is kept
            // in the state for the next step.
            auto& v = mrec ? state->networkMrec : state->networkBanner;
            // Creation does not depend on the word: "sdk network banner show" as the first step
            // creates the view and then shows it without a load. Size and position are fixed at
            // this point and later steps do not change them.
            if (!v)
                v = d.adNetwork().CreateBannerView(kDriverAdUnit,
                                                   mrec ? AdNetwork::AdSize::MediumRectangle()
                                                        : AdNetwork::AdSize::AnchoredAdaptive(AdNetwork::AdSize::kFullWidth),
                                                   AdNetwork::AdPosition::Bottom);
            // Without an argument the step loads, so "sdk network mrec" equals "sdk network mrec
            // load".
            std::string call = a.empty() ? "load" : a[0];
            if (call == "load") {
                AdNetwork::AdRequest request;
                // Only the banner's request carries this extra; the mrec request goes out with
                // none added.
                if (!mrec) request.extras["collapsible"] = "bottom";
                v->LoadAd(request);
            } else if (call == "show") {
                v->Show();
            } else if (call == "hide") {
                v->Hide();
            } else {
                // Whatever is left after the three tests is "destroy", which holds because
                // viewCheck accepts only the words of kViews.
                v->Destroy();
            }
            return Done();
        };
    };
    // An empty list must be accepted before a[0] is read: the word is optional, and indexing an
    // empty list is undefined.
    auto viewCheck = [](const Args& a) { return a.empty() ? Result{} : NeedOneOf(a[0], kViews, "the view call"); };
    s["banner"] = {"sdk network banner [load|show|hide|destroy]", 0, 1, viewCheck, view(false)};
    s["mrec"] = {"sdk network mrec [load|show|hide|destroy]", 0, 1, viewCheck, view(true)};
    // As the app-open manager does: show the ad when it arrives.
    s["app-open"] = {"sdk network app-open", 0, 0, nullptr, [state](Device& d, const Args&) {
                         // The step owns the state, but a load still under way should not extend
                         // its life. If the state is gone when the ad arrives, lock() yields null
                         // and the ad is dropped.
                         std::weak_ptr<DriverState> weak = state;
                         d.adNetwork().LoadAppOpenAd(kDriverAdUnit, {}, [weak](std::shared_ptr<AdNetwork::AppOpenAd> ad,
                                                                               std::optional<AdNetwork::AdError>) {
                             auto st = weak.lock();
                             // A callback without an ad ends here; the error beside it is not
                             // looked at, so the step itself has already reported success by then.
                             if (!st || !ad) return;
                             // Stored before Show, so that the ad has an owner once this callback
                             // and its parameter are gone.
                             st->appOpen = ad;
                             ad->Show();
                         });
                         return Done();
                     }};
    s["native"] = {"sdk network native", 0, 0, nullptr, [state](Device& d, const Args&) {
                       // The handler is added together with the loader, once. Adding it on each
                       // step would run it several times per loaded ad; a repeated "sdk network
                       // native" only issues another load.
                       if (!state->nativeLoader) {
                           state->nativeLoader = d.adNetwork().CreateAdLoader(kDriverAdUnit);
                           // A strong capture would form a cycle, state to loader to handler and
                           // back to state, and none of the three would be freed.
                           std::weak_ptr<DriverState> weak = state;
                           state->nativeLoader->onLoaded.Add([weak](const std::shared_ptr<AdNetwork::NativeAd>& ad) {
                               if (auto st = weak.lock()) st->nativeAd = ad;
                           });
                       }
                       state->nativeLoader->LoadAd({});
                       return Done();
                   }};
    return s;
}

std::map<std::string, SubStep> AttributionDriver() {
    std::map<std::string, SubStep> s;
    s["start"] = {"sdk attribution start", 0, 0, nullptr, [](Device& d, const Args&) {
                      d.attribution().Init(kDriverDevKey, "");
                      d.attribution().Start();
                      return Done();
                  }};
    // Negative amounts, amounts above one million and text that is not a number are refused by the
    // check, which the dereferenced Number(a[0]) below relies on.
    s["revenue"] = {"sdk attribution revenue USD", 1, 1, [](const Args& a) { return NeedNumber(a[0], 0, 1e6, "the revenue"); },
                    [](Device& d, const Args& a) {
                        // Called by each revenue step before it logs, so the step does not depend
                        // on an earlier one having started the connector.
                        d.attribution().StartRevenueConnector();
                        d.attribution().LogRevenue("TestNetwork", Attribution::MediationKind::Mediation, *Number(a[0]), "USD",
                                                     {});
                        return Done();
                    }};
    s["event"] = {"sdk attribution event NAME", 1, 1, nullptr, [](Device& d, const Args& a) {
                      d.attribution().SendEvent(a[0], {});
                      return Done();
                  }};
    return s;
}

std::map<std::string, SubStep> AnalyticsDriver() {
    std::map<std::string, SubStep> s;
    s["check"] = {"sdk analytics check", 0, 0, nullptr, [](Device& d, const Args&) {
                      d.analytics().CheckAndFixDependencies();
                      return Done();
                  }};
    // The count limits allow one to three arguments, but two would be a parameter name without its
    // text, so the check refuses that case. "event level_end" logs a bare event, and "event
    // level_end stars 3" logs it with stars set to the text "3".
    s["event"] = {"sdk analytics event NAME [PARAMETER TEXT]", 1, 3,
                  [](const Args& a) { return a.size() == 2 ? Result{"a parameter needs its name and its text"} : Result{}; },
                  [](Device& d, const Args& a) {
                      if (a.size() == 3) d.analytics().LogEvent(a[0], {{a[1], a[2]}});
                      else d.analytics().LogEvent(a[0]);
                      return Done();
                  }};
    return s;
}

std::map<std::string, SubStep> RemoteDriver() {
    std::map<std::string, SubStep> s;
    s["default"] = {"sdk remote default KEY TEXT", 2, 2, nullptr, [](Device& d, const Args& a) {
                        // SetDefaults is given a whole map, so the current defaults are copied
                        // first and one key is added or overwritten. After "default a 1" and
                        // "default b 2" the second call passes both a and b; passing b alone would
                        // leave a out.
                        auto defaults = d.remoteConfig().defaults();
                        std::map<std::string, RemoteConfig::DefaultValue> all(defaults.begin(), defaults.end());
                        all[a[0]] = a[1];
                        d.remoteConfig().SetDefaults(all);
                        return Done();
                    }};
    s["fetch"] = {"sdk remote fetch [only]", 0, 1,
                  [](const Args& a) { return a.empty() || a[0] == "only" ? Result{} : Result{"expected only"}; },
                  [](Device& d, const Args& a) {
                      // Without an argument the step fetches and activates in one call. "sdk
                      // remote fetch only" stops after the fetch and leaves activation to "sdk
                      // remote activate", so a scenario can look at the time between them.
                      if (a.empty()) d.remoteConfig().FetchAndActivate();
                      else d.remoteConfig().Fetch();
                      return Done();
                  }};
    s["activate"] = {"sdk remote activate", 0, 0, nullptr, [](Device& d, const Args&) {
                         d.remoteConfig().Activate();
                         return Done();
                     }};
    s["read"] = {"sdk remote read KEY", 1, 1, nullptr, [](Device& d, const Args& a) {
                     // The converted value is discarded; the effect of the step is the read
                     // itself, made as a boolean whatever text the key holds.
                     d.remoteConfig().GetValue(a[0]).AsBool();
                     return Done();
                 }};
    return s;
}

std::map<std::string, SubStep> MessagingDriver() {
    std::map<std::string, SubStep> s;
    s["subscribe"] = {"sdk messaging subscribe TOPIC", 1, 1, nullptr, [](Device& d, const Args& a) {
                          d.messaging().Subscribe(a[0]);
                          return Done();
                      }};
    s["listen"] = {"sdk messaging listen", 0, 0, nullptr, [](Device& d, const Args&) {
                       // The handler ignores the token, and each run of the step registers one
                       // more.
                       d.messaging().AddTokenReceivedHandler([](const Messaging::PushToken&) {});
                       return Done();
                   }};
    return s;
}

std::map<std::string, SubStep> NotificationsDriver(std::shared_ptr<DriverState> state) {
    std::map<std::string, SubStep> s;
    s["permission"] = {"sdk notifications permission", 0, 0, nullptr, [state](Device& d, const Args&) {
                           // Appended rather than assigned, so a second request does not release
                           // the first while that one may still be waiting for its answer.
                           state->permissions.push_back(d.notifications().RequestPermission());
                           return Done();
                       }};
    s["channel"] = {"sdk notifications channel ID", 1, 1, nullptr, [](Device& d, const Args& a) {
                        Notifications::NotificationChannel c;
                        // The one argument fills three fields: ID "daily" gives the id and name
                        // "daily" and the description "daily notifications".
                        c.id = a[0];
                        c.name = a[0];
                        c.description = a[0] + " notifications";
                        d.notifications().RegisterChannel(c);
                        return Done();
                    }};
    s["schedule"] = {"sdk notifications schedule CHANNEL MINUTES", 2, 2,
                     [](const Args& a) { return NeedNumber(a[1], 0, 1e6, "the minutes"); },
                     [](Device& d, const Args& a) {
                         Notifications::Notification n;
                         n.title = "Test reminder";
                         n.text = "Scheduled by the scenario";
                         n.smallIcon = "icon_notification_small";
                         n.largeIcon = "icon_notification_large";
                         n.cancelWhenTapped = true;
                         // Minutes become seconds before they are added to the local time: 1.5
                         // gives 90 seconds from now, and 0, which the check allows, gives the
                         // present moment.
                         n.fireTime = d.notifications().LocalNow() + *Number(a[1]) * 60;
                         // A negative result is reported as a missing channel, so "sdk
                         // notifications channel ID" belongs before the first schedule step that
                         // names that ID.
                         if (d.notifications().Schedule(n, a[0]) < 0)
                             return Result{fmt::format("no notification channel '{}'", a[0])};
                         return Done();
                     }};
    s["cancel"] = {"sdk notifications cancel", 0, 0, nullptr, [](Device& d, const Args&) {
                       d.notifications().CancelAll();
                       return Done();
                   }};
    return s;
}

std::map<std::string, SubStep> ReviewDriver(std::shared_ptr<DriverState> state) {
    std::map<std::string, SubStep> s;
    s["request"] = {"sdk review request", 0, 0, nullptr, [state](Device& d, const Args&) {
                        // The client is created once and reused by later requests and by the
                        // launch step.
                        if (!state->review) state->review = d.review().CreateClient();
                        std::weak_ptr<DriverState> weak = state;
                        // The step returns without waiting for the flow. Only a successful
                        // completion writes reviewInfo, so after a failed request an earlier,
                        // unused one stays available to "launch".
                        state->review->RequestFlow().ContinueWith([weak](const auto& r) {
                            if (auto st = weak.lock(); st && r.IsCompletedSuccessfully()) st->reviewInfo = r.Result();
                        });
                        return Done();
                    }};
    s["store"] = {"sdk review store", 0, 0, nullptr, [](Device& d, const Args&) {
                      d.review().OpenStorePage();
                      return Done();
                  }};
    s["launch"] = {"sdk review launch", 0, 0, nullptr, [state](Device&, const Args&) -> Result {
                       // Fails both when no request was made and when one was made but has not
                       // completed, so a scenario may have to let frames pass between the two
                       // steps. The declared Result return type is what lets a plain string be
                       // returned here.
                       if (!state->review || !state->reviewInfo) return "no review flow is prepared (sdk review request first)";
                       state->review->LaunchFlow(*state->reviewInfo);
                       // Cleared right after use: a second "sdk review launch" fails until another
                       // request completes.
                       state->reviewInfo.reset();
                       return Done();
                   }};
    return s;
}

std::map<std::string, SubStep> UpdateDriver(std::shared_ptr<DriverState> state) {
    static constexpr std::string_view kFlows[] = {"immediate", "flexible"};
    std::map<std::string, SubStep> s;
    s["check"] = {"sdk update check", 0, 0, nullptr, [state](Device& d, const Args&) {
                      if (!state->update) state->update = d.update().CreateClient();
                      std::weak_ptr<DriverState> weak = state;
                      // As with the review request, the answer is stored on completion and only on
                      // success; a failed check leaves information from an earlier one in place.
                      state->update->GetUpdateInfo().ContinueWith([weak](const auto& r) {
                          if (auto st = weak.lock(); st && r.IsCompletedSuccessfully()) st->updateInfo = r.Result();
                      });
                      return Done();
                  }};
    s["store"] = {"sdk update store", 0, 0, nullptr, [](Device& d, const Args&) {
                      d.update().OpenStorePage();
                      return Done();
                  }};
    s["start"] = {"sdk update start immediate|flexible", 1, 1, [](const Args& a) { return NeedOneOf(a[0], kFlows, "the flow"); },
                  [state](Device&, const Args& a) -> Result {
                      // The client and the information are both needed, and the second appears
                      // only once a check has completed, not when the check step returns.
                      if (!state->update || !state->updateInfo) return "no update information (sdk update check first)";
                      auto options = a[0] == "immediate" ? Update::UpdateOptions::Immediate(true)
                                                         : Update::UpdateOptions::Flexible(true);
                      state->update->StartUpdate(*state->updateInfo, options);
                      return Done();
                  }};
    return s;
}

std::map<std::string, SubStep> ApplicationDriver() {
    std::map<std::string, SubStep> s;
    s["open-url"] = {"sdk application open-url URL", 1, 1, nullptr, [](Device&, const Args& a) {
                         // Goes through the engine's Application and not through the Device, which
                         // is why the device parameter is unnamed.
                         Engine::Application::OpenURL(a[0]);
                         return Done();
                     }};
    return s;
}

std::map<std::string, SubStep> AndroidDriver() {
    using namespace Android;
    std::map<std::string, SubStep> s;
    // The share flow of the settings screen, releasing every bridge object.
    s["share"] = {"sdk android share TEXT", 1, 1, nullptr, [](Device& d, const Args& a) -> Result {
                      try {
                          auto& bridge = d.android();
                          // Each bridge object gets a handle in this scope. Handles are destroyed
                          // in reverse order of creation, both at the end of the block and when a
                          // JavaException leaves it halfway.
                          BridgeHandle<JavaObject> player(bridge.FindClass(kPlayerClassName));
                          BridgeHandle<JavaObject> activity(player->GetStatic<std::shared_ptr<JavaObject>>("currentActivity"));
                          BridgeHandle<JavaObject> intentClass(bridge.FindClass(kIntentClassName));
                          BridgeHandle<JavaObject> intent(bridge.NewObject(kIntentClassName));
                          intent->Call("setAction", {std::string("android.intent.action.SEND")});
                          intent->Call("setType", {std::string("text/plain")});
                          intent->Call("putExtra", {std::string("android.intent.extra.TEXT"), a[0]});
                          // The chooser wraps the finished intent, so action, type and text are
                          // set before this call. The intent is passed as a raw pointer, and its
                          // handle keeps it alive meanwhile.
                          BridgeHandle<JavaObject> chooser(intentClass->CallStatic<std::shared_ptr<JavaObject>>(
                              "createChooser", {intent.get(), std::string("Share via")}));
                          activity->Call("startActivity", {chooser.get()});
                      } catch (const JavaException& e) {
                          // As the game does: the failure goes to the log, the run goes on.
                          Engine::Log::Error(std::string("Share failed: ") + e.what());
                      }
                      // Reached after a caught JavaException too, so the step succeeds either way;
                      // a scenario that cares has to test for the call in the journal.
                      return Done();
                  }};
    s["api-level"] = {"sdk android api-level", 0, 0, nullptr, [](Device& d, const Args&) -> Result {
                          try {
                              BridgeHandle<JavaObject> version(d.android().FindClass(kBuildVersionClassName));
                              // The number is not used; reading the static field is the whole
                              // step.
                              version->GetStatic<int>("SDK_INT");
                          } catch (const JavaException& e) {
                              Engine::Log::Error(std::string("API level: ") + e.what());
                          }
                          return Done();
                      }};
    return s;
}

}  // namespace

void RegisterDriverCommands(Engine::ScenarioCommands& commands, Device& device) {
    // One state per registration, handed to the four drivers that keep results. Were each given
    // its own, their steps would still work, since no driver reads what another one stored.
    auto state = std::make_shared<DriverState>();
    RegisterVerb(commands, device, "sdk consent", ConsentDriver());
    RegisterVerb(commands, device, "sdk mediation", MediationDriver());
    RegisterVerb(commands, device, "sdk network", NetworkDriver(state));
    RegisterVerb(commands, device, "sdk attribution", AttributionDriver());
    RegisterVerb(commands, device, "sdk analytics", AnalyticsDriver());
    RegisterVerb(commands, device, "sdk remote", RemoteDriver());
    RegisterVerb(commands, device, "sdk messaging", MessagingDriver());
    RegisterVerb(commands, device, "sdk notifications", NotificationsDriver(state));
    RegisterVerb(commands, device, "sdk review", ReviewDriver(state));
    RegisterVerb(commands, device, "sdk update", UpdateDriver(state));
    RegisterVerb(commands, device, "sdk android", AndroidDriver());
    RegisterVerb(commands, device, "sdk application", ApplicationDriver());
}

}  // namespace Platform
