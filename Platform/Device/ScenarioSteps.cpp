/*
 * Turns scenario lines into changes of the device profile, into actions on what the simulated
 * screen shows, and into checks of the SDK journal. Profile steps write through a reference to the
 * live profile, while action steps look up a screen item and pass it to ActOn, which words the
 * failure if the item is missing or refuses. The run functions dereference parsed numbers and
 * yes/no words directly, so they depend on their argument check having accepted the same
 * arguments. Registration also adds the driver steps, whose calls the two expect commands can then
 * look for.
 */
#include "Platform/Device/ScenarioSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <span>

#include <fmt/format.h>

#include "Platform/Analytics/AnalyticsTypes.h"
#include "Platform/Device/Device.h"
#include "Platform/Device/ScenarioDriver.h"
#include "Platform/Device/ScenarioVerb.h"
#include "Platform/Notifications/SimulatedNotificationsSdk.h"
#include "Platform/Store/UpdateTypes.h"

namespace Platform {
namespace {

using namespace Scenario;

// --- ad formats ---------------------------------------------------------------------------------

constexpr std::string_view kFormats[] = {"interstitial",   "rewarded",     "banner",   "mrec",
                                         "network-banner", "network-mrec", "app-open", "native"};

// Returns a reference into the profile, so assigning to a field of the result changes the device.
// The last return also catches unknown names, which is why callers first check the name against
// kFormats; a format added there needs a line here, or its steps would alter the native one.
AdFormatProfile& FindFormat(DeviceProfile& p, const std::string& name) {
    if (name == "interstitial") return p.mediation.interstitial;
    if (name == "rewarded") return p.mediation.rewarded;
    if (name == "banner") return p.mediation.banner;
    if (name == "mrec") return p.mediation.mrec;
    if (name == "network-banner") return p.adNetwork.banner;
    if (name == "network-mrec") return p.adNetwork.mrec;
    if (name == "app-open") return p.adNetwork.appOpen;
    return p.adNetwork.native;
}

// These words are compared with ToString of an item's kind, not with the format names above, so
// "network-banner" is not among them. A word that no kind prints would pass the check and then
// find nothing.
constexpr std::string_view kClickable[] = {"interstitial", "rewarded", "app-open", "banner", "mrec", "native"};

bool IsFullScreenAd(ItemKind k) {
    return k == ItemKind::Interstitial || k == ItemKind::RewardedVideo || k == ItemKind::AppOpenAd;
}

// Looks at the topmost full-screen item only. If that is something other than an ad, the result is
// null even when an ad lies beneath it, so a step cannot close an ad through whatever covers it.
const ScreenItem* FullScreenAd(Device& d) {
    const ScreenItem* top = d.display().TopFullScreen();
    return top && IsFullScreenAd(top->kind) ? top : nullptr;
}

// The first match in the display's own order wins. The pointer refers to the display's item, so
// use it before anything changes the display.
const ScreenItem* VisibleOfKind(Device& d, const std::string& name) {
    for (const auto& item : d.display().items())
        if (item.visible && ToString(item.kind) == name) return &item;
    return nullptr;
}

// Accepts a null item, so callers can pass a lookup result straight in. Null gives, for example,
// "there is no consent form on screen"; an item that refuses the action gives a different message,
// which tells a missing item from a wrong action. The item is not touched after Act, which may
// remove it.
Result ActOn(Device& d, const ScreenItem* item, std::string_view action, const std::string& what) {
    if (!item) return fmt::format("there is no {} on screen", what);
    if (!d.Act(item->id, action)) return fmt::format("the {} on screen does not take \"{}\"", what, action);
    return std::nullopt;
}

std::map<std::string, SubStep> AdSteps() {
    std::map<std::string, SubStep> s;
    s["close"] = {"ad close", 0, 0, nullptr, [](Device& d, const Args&) {
                      return ActOn(d, FullScreenAd(d), "close", "full-screen ad");
                  }};
    s["watch"] = {"ad watch", 0, 0, nullptr, [](Device& d, const Args&) -> Result {
                      const ScreenItem* ad = FullScreenAd(d);
                      // The full-screen ad on top may be an interstitial or an app-open ad, and
                      // neither can be watched, so the kind is tested as well.
                      if (!ad || ad->kind != ItemKind::RewardedVideo) return "there is no rewarded video on screen";
                      bool offersWatch = std::find(ad->actions.begin(), ad->actions.end(), "watch") != ad->actions.end();
                      // A video already watched to its end only has to be closed.
                      return ActOn(d, ad, offersWatch ? "watch" : "close", "rewarded video");
                  }};
    s["click"] = {"ad click [interstitial|rewarded|app-open|banner|mrec|native]", 0, 1,
                  [](const Args& a) { return a.empty() ? Result{} : NeedOneOf(a[0], kClickable, "the ad"); },
                  [](Device& d, const Args& a) -> Result {
                      // A named ad is searched for by kind among all visible items, so it need not
                      // be the topmost one.
                      if (!a.empty()) return ActOn(d, VisibleOfKind(d, a[0]), "click", a[0]);
                      // Without a name the search goes from the full-screen ad to the banner to
                      // the mrec. A native ad is not part of it and has to be clicked by name.
                      const ScreenItem* ad = FullScreenAd(d);
                      if (!ad) ad = VisibleOfKind(d, "banner");
                      if (!ad) ad = VisibleOfKind(d, "mrec");
                      return ActOn(d, ad, "click", "ad");
                  }};
    s["fill"] = {"ad fill FORMAT RATE", 2, 2,
                 [](const Args& a) {
                     // A Result that holds a value is an error, so the true branch returns the
                     // failure, and the rate is looked at only once the format is known to be
                     // good.
                     if (auto e = NeedOneOf(a[0], kFormats, "the format")) return e;
                     return NeedNumber(a[1], 0, 1, "the fill rate");
                 },
                 [](Device& d, const Args& a) {
                     // The rate is a fraction: 0.25 is accepted, while 25 is refused by the check.
                     FindFormat(d.profile(), a[0]).fill = *Number(a[1]);
                     return Result{};
                 }};
    s["latency"] = {"ad latency FORMAT SECONDS", 2, 2,
                    [](const Args& a) {
                        if (auto e = NeedOneOf(a[0], kFormats, "the format")) return e;
                        return NeedNumber(a[1], 0, 86400, "the latency");
                    },
                    [](Device& d, const Args& a) {
                        FindFormat(d.profile(), a[0]).latency = *Number(a[1]);
                        return Result{};
                    }};
    s["show-fails"] = {"ad show-fails FORMAT yes|no", 2, 2,
                       [](const Args& a) {
                           if (auto e = NeedOneOf(a[0], kFormats, "the format")) return e;
                           return NeedYesNo(a[1]);
                       },
                       [](Device& d, const Args& a) {
                           FindFormat(d.profile(), a[0]).showFails = *YesNo(a[1]);
                           return Result{};
                       }};
    s["auto-close"] = {"ad auto-close FORMAT SECONDS|off", 2, 2,
                       [](const Args& a) {
                           if (auto e = NeedOneOf(a[0], kFormats, "the format")) return e;
                           // "off" has to be tested before the number check, which would refuse it
                           // as text.
                           return a[1] == "off" ? Result{} : NeedNumber(a[1], 0, 86400, "the time");
                       },
                       [](Device& d, const Args& a) {
                           // "off" is stored as -1, which the check never lets a scenario type, so
                           // it cannot be confused with a time. 0 is a time like the others and
                           // does not switch the closing off.
                           FindFormat(d.profile(), a[0]).autoClose = a[1] == "off" ? -1 : *Number(a[1]);
                           return Result{};
                       }};
    return s;
}

// --- prompts and settings -----------------------------------------------------------------------

std::map<std::string, SubStep> RewardSteps() {
    std::map<std::string, SubStep> s;
    // Makes the run function of all three reward steps. Timing and delay are written together, so
    // no delay is left over from an earlier step: "reward after-close 5" followed by "reward
    // never" sets the delay back to 0.
    auto set = [](const char* timing, double delay) {
        return [timing, delay](Device& d, const Args& a) {
            auto& r = d.profile().mediation.reward;
            r.timing = timing;
            r.delay = a.empty() ? delay : *Number(a[0]);
            return Result{};
        };
    };
    s["before-close"] = {"reward before-close", 0, 0, nullptr, set("beforeClose", 0)};
    // The argument is mandatory, so the delay always comes from the scenario and the 0 given to
    // set is not used here.
    s["after-close"] = {"reward after-close SECONDS", 1, 1,
                        [](const Args& a) { return NeedNumber(a[0], 0, 86400, "the delay"); }, set("afterClose", 0)};
    s["never"] = {"reward never", 0, 0, nullptr, set("never", 0)};
    return s;
}

std::map<std::string, SubStep> ConsentSteps() {
    static constexpr std::string_view kAnswers[] = {"consent", "decline"};
    static constexpr std::string_view kFailures[] = {"update", "form", "none"};
    std::map<std::string, SubStep> s;
    s["required"] = {"consent required yes|no", 1, 1, [](const Args& a) { return NeedYesNo(a[0]); },
                     [](Device& d, const Args& a) {
                         d.profile().consent.required = *YesNo(a[0]);
                         return Result{};
                     }};
    s["form"] = {"consent form consent|decline|ask", 1, 1,
                 [](const Args& a) { return NeedOneOf(a[0], ProfileNames::kConsentForms, "the form's answer"); },
                 [](Device& d, const Args& a) {
                     // Sets how the profile has the form answered and touches nothing on screen. A
                     // form that is already showing is answered with "consent answer".
                     d.profile().consent.form = a[0];
                     return Result{};
                 }};
    s["answer"] = {"consent answer consent|decline", 1, 1,
                   [](const Args& a) { return NeedOneOf(a[0], kAnswers, "the answer"); },
                   [](Device& d, const Args& a) {
                       // The checked word doubles as the name of the action, so the words in
                       // kAnswers must match the actions the form offers. The profile stays as it
                       // was.
                       return ActOn(d, d.display().FirstVisible(ItemKind::ConsentForm), a[0], "consent form");
                   }};
    s["fails"] = {"consent fails update|form|none", 1, 1, [](const Args& a) { return NeedOneOf(a[0], kFailures, "the failing call"); },
                  [](Device& d, const Args& a) {
                      // Both flags are written every time, so at most one is set: "fails form"
                      // after "fails update" clears the first, and "fails none" clears both.
                      d.profile().consent.updateFails = a[0] == "update";
                      d.profile().consent.formFails = a[0] == "form";
                      return Result{};
                  }};
    return s;
}

std::map<std::string, SubStep> PermissionSteps() {
    std::map<std::string, SubStep> s;
    s["answer"] = {"permission answer allowed|denied|deniedDontAskAgain|blocked|notRequested|ask", 1, 1,
                   [](const Args& a) -> Result {
                       // "ask" is a setting of the profile and not an answer that
                       // ParsePermissionAnswer has to know, so it is accepted separately and added
                       // by hand to the list in the message.
                       if (a[0] == "ask" || Notifications::ParsePermissionAnswer(a[0])) return std::nullopt;
                       return fmt::format("the answer must be one of {}, ask; not \"{}\"",
                                          List(Notifications::PermissionAnswerNames()), a[0]);
                   },
                   [](Device& d, const Args& a) {
                       d.profile().notifications.answer = a[0];
                       // A prompt waiting on screen takes the answer now.
                       auto status = Notifications::ParsePermissionAnswer(a[0]);
                       // AnswerPrompt belongs to the simulated SDK, hence the cast; with another
                       // implementation only the profile changes. "ask" is meant to leave a
                       // waiting prompt open: when it does not parse, status is empty and the
                       // prompt is not answered.
                       if (auto* sim = dynamic_cast<Notifications::SimulatedNotificationsSdk*>(&d.notifications()); sim && status)
                           sim->AnswerPrompt(*status);
                       return Result{};
                   }};
    s["frames"] = {"permission frames N", 1, 1, [](const Args& a) { return NeedNumber(a[0], 1, 100000, "the frame count"); },
                   [](Device& d, const Args& a) {
                       // The conversion drops a fraction, so 2.5 becomes 2 frames. The check
                       // demands at least 1, so the result is never 0.
                       d.profile().notifications.pendingFrames = static_cast<int>(*Number(a[0]));
                       return Result{};
                   }};
    return s;
}

std::map<std::string, SubStep> RemoteSteps() {
    static constexpr std::string_view kFetch[] = {"ok", "fails"};
    std::map<std::string, SubStep> s;
    s["value"] = {"remote value KEY VALUE", 2, 2, nullptr, [](Device& d, const Args& a) {
                      // Adds the key or replaces its value; the value is stored as the text from
                      // the scenario, without a check of its form.
                      d.profile().remoteConfig.values[a[0]] = a[1];
                      return Result{};
                  }};
    s["remove"] = {"remote remove KEY", 1, 1, nullptr, [](Device& d, const Args& a) {
                       // Removing a key that is not there changes nothing and still counts as
                       // success.
                       d.profile().remoteConfig.values.erase(a[0]);
                       return Result{};
                   }};
    s["fetch"] = {"remote fetch ok|fails", 1, 1, [](const Args& a) { return NeedOneOf(a[0], kFetch, "the fetch"); },
                  [](Device& d, const Args& a) {
                      d.profile().remoteConfig.fetchFails = a[0] == "fails";
                      return Result{};
                  }};
    s["latency"] = {"remote latency SECONDS", 1, 1, [](const Args& a) { return NeedNumber(a[0], 0, 86400, "the latency"); },
                    [](Device& d, const Args& a) {
                        d.profile().remoteConfig.fetchLatency = *Number(a[0]);
                        return Result{};
                    }};
    return s;
}

std::map<std::string, SubStep> AnalyticsSteps() {
    std::map<std::string, SubStep> s;
    s["status"] = {"analytics status STATUS", 1, 1,
                   [](const Args& a) { return NeedOneOf(a[0], Analytics::DependencyStatusNames(), "the status"); },
                   [](Device& d, const Args& a) {
                       // The status is stored as its name, so the check against
                       // DependencyStatusNames is what keeps an unknown word out of the profile.
                       d.profile().analytics.status = a[0];
                       return Result{};
                   }};
    return s;
}

std::map<std::string, SubStep> AttributionSteps() {
    std::map<std::string, SubStep> s;
    s["delay"] = {"attribution delay SECONDS", 1, 1, [](const Args& a) { return NeedNumber(a[0], 0, 86400, "the delay"); },
                  [](Device& d, const Args& a) {
                      d.profile().attribution.initDelay = *Number(a[0]);
                      return Result{};
                  }};
    return s;
}

std::map<std::string, SubStep> UpdateSteps() {
    std::map<std::string, SubStep> s;
    s["available"] = {"update available yes PRIORITY | no | in-progress", 1, 2,
                      [](const Args& a) -> Result {
                          // The count limits allow one or two arguments for every form, so the
                          // exact number is tested here: "yes" needs a priority, while "no 3"
                          // falls through to the error at the end.
                          if (a[0] == "yes") {
                              if (a.size() != 2) return "update available yes needs the priority, 0 to 5";
                              return NeedNumber(a[1], 0, 5, "the priority");
                          }
                          if ((a[0] == "no" || a[0] == "in-progress") && a.size() == 1) return std::nullopt;
                          return "expected yes PRIORITY, no or in-progress";
                      },
                      [](Device& d, const Args& a) {
                          auto& u = d.profile().update;
                          // Scenario words become the profile's own: "yes" is "available", "no" is
                          // "notAvailable", and the remaining "in-progress" is "inProgress".
                          u.availability = a[0] == "yes" ? "available" : a[0] == "no" ? "notAvailable" : "inProgress";
                          // Only "yes" carries a priority, and a[1] exists only then. With the
                          // other two the earlier priority stays in the profile. A fraction is
                          // dropped, so 3.7 is stored as 3.
                          if (a[0] == "yes") u.priority = static_cast<int>(*Number(a[1]));
                          return Result{};
                      }};
    s["fails"] = {"update fails ERROR|no", 1, 1,
                  [](const Args& a) {
                      return a[0] == "no" ? Result{} : NeedOneOf(a[0], Update::UpdateErrorCodeNames(), "the error code");
                  },
                  [](Device& d, const Args& a) {
                      // One field holds both cases: an error name makes updates fail with that
                      // error, and "no" clears the name.
                      d.profile().update.error = a[0] == "no" ? "" : a[0];
                      return Result{};
                  }};
    s["accept"] = {"update accept", 0, 0, nullptr, [](Device& d, const Args&) {
                       // Works on a flow that is on screen at this moment. Before one has
                       // appeared, or after it has gone, the step fails with "there is no update
                       // flow on screen".
                       return ActOn(d, d.display().FirstVisible(ItemKind::UpdateFlow), "update", "update flow");
                   }};
    s["cancel"] = {"update cancel", 0, 0, nullptr, [](Device& d, const Args&) {
                       return ActOn(d, d.display().FirstVisible(ItemKind::UpdateFlow), "cancel", "update flow");
                   }};
    return s;
}

std::map<std::string, SubStep> ReviewSteps() {
    std::map<std::string, SubStep> s;
    s["fails"] = {"review fails yes|no", 1, 1, [](const Args& a) { return NeedYesNo(a[0]); },
                  [](Device& d, const Args& a) {
                      d.profile().review.requestFails = *YesNo(a[0]);
                      return Result{};
                  }};
    s["sheet"] = {"review sheet yes|no", 1, 1, [](const Args& a) { return NeedYesNo(a[0]); },
                  [](Device& d, const Args& a) {
                      d.profile().review.showsSheet = *YesNo(a[0]);
                      return Result{};
                  }};
    s["close"] = {"review close", 0, 0, nullptr, [](Device& d, const Args&) {
                      // The step is called "close", but the action the sheet is asked for is "not
                      // now"; the two names have to be kept apart when either changes.
                      return ActOn(d, d.display().FirstVisible(ItemKind::ReviewSheet), "not now", "review sheet");
                  }};
    return s;
}

std::map<std::string, SubStep> NotificationSteps() {
    std::map<std::string, SubStep> s;
    s["open"] = {"notification open", 0, 0, nullptr, [](Device& d, const Args&) {
                     // With several notifications showing, this and "dismiss" act on the first
                     // visible one; a scenario cannot pick another.
                     return ActOn(d, d.display().FirstVisible(ItemKind::Notification), "open", "notification");
                 }};
    s["dismiss"] = {"notification dismiss", 0, 0, nullptr, [](Device& d, const Args&) {
                        return ActOn(d, d.display().FirstVisible(ItemKind::Notification), "dismiss", "notification");
                    }};
    return s;
}

std::map<std::string, SubStep> ShareSteps() {
    std::map<std::string, SubStep> s;
    s["close"] = {"share close", 0, 0, nullptr, [](Device& d, const Args&) {
                      return ActOn(d, d.display().FirstVisible(ItemKind::ShareSheet), "close", "share sheet");
                  }};
    return s;
}

// --- the verbs ----------------------------------------------------------------------------------

Result CheckExpect(const Args& args) {
    // Shared by both expect commands. The call text must not be empty, while the argument text may
    // be, which then counts as not given.
    if (args.empty() || args.size() > 2 || args[0].empty()) return "usage: expect sdk \"CALL\" [\"ARGUMENT TEXT\"]";
    return std::nullopt;
}

std::string Tail(const Journal& journal) {
    auto lines = journal.Lines();
    // Keeps the last eight lines. With 11 lines the loop starts at index 3 and prints 3 to 10;
    // with eight or fewer it starts at 0. The comparison comes first because the sizes are
    // unsigned, and 5 - 8 would wrap to a huge number.
    size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
    std::string s;
    for (size_t i = from; i < lines.size(); ++i) s += "\n  " + lines[i];
    return s.empty() ? " (the journal is empty)" : s;
}

}  // namespace

// The commands keep a reference to the device, so it must outlive them. The driver steps are
// registered from here too, and one call sets up the whole scenario vocabulary of the device.
void RegisterScenarioCommands(Engine::ScenarioCommands& commands, Device& device) {
    RegisterVerb(commands, device, "ad", AdSteps());
    RegisterVerb(commands, device, "reward", RewardSteps());
    RegisterVerb(commands, device, "consent", ConsentSteps());
    RegisterVerb(commands, device, "permission", PermissionSteps());
    RegisterVerb(commands, device, "remote", RemoteSteps());
    RegisterVerb(commands, device, "analytics", AnalyticsSteps());
    RegisterVerb(commands, device, "attribution", AttributionSteps());
    RegisterVerb(commands, device, "update", UpdateSteps());
    RegisterVerb(commands, device, "review", ReviewSteps());
    RegisterVerb(commands, device, "share", ShareSteps());
    RegisterVerb(commands, device, "notification", NotificationSteps());
    RegisterDriverCommands(commands, device);

    Engine::ScenarioCommand expect;
    expect.usage = "expect sdk \"CALL\" [\"ARGUMENT TEXT\"]";
    expect.check = CheckExpect;
    expect.run = [&device](const Args& args) -> Result {
        // The check is repeated so that args[0] below exists even if the command is run without
        // having been checked first.
        if (auto e = CheckExpect(args)) return e;
        std::string text = args.size() > 1 ? args[1] : "";
        // Looks at the whole journal up to now and does not wait: a callback that arrives in a
        // later frame needs the expect step placed after that frame.
        if (device.journal().Contains(args[0], text)) return std::nullopt;
        return fmt::format("no SDK journal entry matches {}{}; the last entries:{}", args[0],
                           text.empty() ? "" : " with \"" + text + "\"", Tail(device.journal()));
    };
    commands.Register("expect sdk", std::move(expect));

    Engine::ScenarioCommand expectNo;
    expectNo.usage = "expect no-sdk \"CALL\" [\"ARGUMENT TEXT\"]";
    expectNo.check = CheckExpect;
    expectNo.run = [&device](const Args& args) -> Result {
        if (auto e = CheckExpect(args)) return e;
        std::string text = args.size() > 1 ? args[1] : "";
        // Find is used in place of Contains because the message needs the number of matches and
        // the first of them. It returns copies, so found.front() does not depend on the journal
        // staying unchanged.
        auto found = device.journal().Find(args[0], text);
        // Success means no match so far. An entry recorded after this step is not noticed, so the
        // step belongs after the last moment at which the call could have happened.
        if (found.empty()) return std::nullopt;
        return fmt::format("{} SDK journal entr{} match {}, the first in frame {}: {}", found.size(),
                           found.size() == 1 ? "y" : "ies", args[0], found.front().frame, found.front().Text());
    };
    commands.Register("expect no-sdk", std::move(expectNo));
}

}  // namespace Platform
