/*
 * Turns lines of a scenario into calls on the analytics, attribution, ad tracking and game
 * tracking services. The ad, game and revenue verbs look up their first argument in a table of
 * operations, while the two event verbs take it as the event's name. Each verb checks its
 * arguments when the scenario is read and again when the step runs, then asks whether the needed
 * services exist, and only then makes the call. Results are error texts: an empty optional means
 * that all went well. The calls rely on this order, since they use parsed values and service
 * instances without testing them again.
 */
#include "content/Services/TrackingSteps.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"
#include "Platform/Device/ScenarioVerb.h"

namespace Content {
namespace {

using Args = std::vector<std::string>;
using Result = std::optional<std::string>;
using MainGame::Services::AdsService::Manager::AdsFailReason;
using MainGame::Services::AdsService::Tracking::AdTrackingService;
using MainGame::Services::AdsService::Tracking::IAdTrackingService;
using MainGame::Services::AnalyticsConfigService::EventParams;
using MainGame::Services::AnalyticsConfigService::EventValue;
using AnalyticsService = MainGame::Services::AnalyticsConfigService::AnalyticsConfigService;
using AttributionService = MainGame::Services::AttributionService::AttributionService;
using MainGame::GameService::Tracking::GameTrackingService;
using MainGame::GameService::Tracking::IGameTrackingService;

// One operation a `track` verb names: its arguments, a check made when the scenario is read,
// and the call.
struct Operation {
    std::string usage;
    // Both limits leave out the operation's own name: for "track game TimeStage 3 5" the count is
    // 2.
    size_t minArgs = 0;
    size_t maxArgs = 0;
    // May be null when any text will do. It is called after the number of arguments has been
    // checked, so it can index them freely.
    std::function<Result(const Args&)> check;
    // Called only with arguments that `check` has accepted, which is why the operations below
    // dereference parsed values directly.
    std::function<void(const Args&)> run;
};
using Operations = std::map<std::string, Operation>;

// --- reading arguments -------------------------------------------------------------------------

template <class I>
std::optional<I> Integer(const std::string& text) {
    // The whole text must be one number that fits the type: "12a" leaves a rest, "99999999999"
    // overflows an int, and an empty text has nothing to read. All three give none, and so does a
    // leading space or plus sign, which from_chars does not skip.
    I v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Gives the complaint and not the number, so none means that the text is good. The caller parses
// it again when the step runs.
Result NeedInt(const std::string& text) {
    if (Integer<int>(text)) return std::nullopt;
    return fmt::format("\"{}\" is not a whole number from {} to {}", text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::optional<AdsFailReason> Reason(const std::string& text) {
    // A new reason must be added to this list, and to the texts in AdNotReady, before a scenario
    // can name it. The match is exact, capitals included.
    for (auto r : {AdsFailReason::NoFills, AdsFailReason::NoInternet, AdsFailReason::LowFPS})
        if (MainGame::Services::AdsService::Manager::ToString(r) == text) return r;
    return std::nullopt;
}

// A paid value in millionths of a dollar, or "none" for a paid event that carries none.
std::optional<Platform::AdNetwork::AdValue> Micros(const std::string& text) {
    if (text == "none") return std::nullopt;
    // Needs a text that NeedMicros has accepted, as the parsed number is not tested here.
    // "1500000" stands for 1.5 dollars.
    return Platform::AdNetwork::AdValue{*Integer<int64_t>(text), Platform::AdNetwork::Precision::Exact, "USD"};
}
Result NeedMicros(const std::string& text) {
    // The -1 puts text that is no number together with negative numbers, so one comparison refuses
    // both; 0 is accepted.
    if (text == "none" || Integer<int64_t>(text).value_or(-1) >= 0) return std::nullopt;
    return fmt::format("\"{}\" is neither a number of micro-dollars (0 or more) nor none", text);
}

// A parameter value as the scenario writes it: none (absent), true / false, a whole number
// (32 bits), a decimal number (double), or else a text.
EventValue Value(const std::string& text) {
    if (text == "none") return EventValue::Absent();
    if (text == "true" || text == "false") return EventValue(text == "true");
    // Tried before the decimal reader so that "5" stays a whole number. One too large for 32 bits,
    // such as "3000000000", is passed on to the decimal reader.
    if (auto i = Integer<int32_t>(text)) return EventValue(*i);
    if (auto d = Platform::Scenario::Number(text)) return EventValue(*d);
    return EventValue(text);
}
EventParams Pairs(const Args& args, size_t from) {
    EventParams params;
    // Keys stand at `from` and every second place after it, and stay text even if they look like
    // numbers. With `from` 1, the arguments "done stage 3" give the text "stage" and then the
    // whole number 3.
    for (size_t i = from; i < args.size(); ++i) params.push_back(i % 2 == from % 2 ? EventValue(args[i]) : Value(args[i]));
    return params;
}

// --- the verbs -----------------------------------------------------------------------------------

std::string Usage(const std::string& verb, const std::string& name, const Operation& op) {
    return op.usage.empty() ? verb + " " + name : verb + " " + name + " " + op.usage;
}

// Looks up the operation, counts its arguments, then runs its own check, and returns the first
// complaint. `found` is set only on success; it points into `operations`, so the table must
// outlive its use.
Result Check(const Operations& operations, const std::string& verb, const Args& args, const Operation** found) {
    std::string known;
    for (const auto& [name, op] : operations) known += (known.empty() ? "" : ", ") + name;
    if (args.empty()) return fmt::format("\"{}\" needs one of: {}", verb, known);
    auto it = operations.find(args[0]);
    if (it == operations.end()) return fmt::format("\"{}\" is not an operation of \"{}\", which takes: {}", args[0], verb, known);
    const Operation& op = it->second;
    // The operation's name is cut off here, so its check sees its own first argument at index 0,
    // as its run does later.
    const Args rest(args.begin() + 1, args.end());
    if (rest.size() < op.minArgs || rest.size() > op.maxArgs) return "usage: " + Usage(verb, args[0], op);
    if (op.check)
        if (auto e = op.check(rest)) return fmt::format("{} (usage: {})", *e, Usage(verb, args[0], op));
    *found = &op;
    return std::nullopt;
}

// `ready` says why the service the verb calls is not there, or none when it is.
void Register(Engine::ScenarioCommands& commands, const std::string& verb, Operations operations, std::function<Result()> ready) {
    // The check and the run are separate closures that outlive this call, so they share one table
    // through the pointer. It is const because neither may change what the other reads.
    auto shared = std::make_shared<const Operations>(std::move(operations));
    std::string usage;
    for (const auto& [name, op] : *shared) usage += (usage.empty() ? "" : " | ") + Usage(verb, name, op);
    Engine::ScenarioCommand command;
    command.usage = usage;
    // Whether the service exists is not asked here: an earlier step of the same scenario may be
    // the one that opens the scene creating it.
    command.check = [shared, verb](const Args& args) -> Result {
        const Operation* op = nullptr;
        return Check(*shared, verb, args, &op);
    };
    command.run = [shared, verb, ready](const Args& args) -> Result {
        const Operation* op = nullptr;
        // Repeated at run time because it also finds the operation, and because the call below
        // trusts its arguments.
        if (auto e = Check(*shared, verb, args, &op)) return e;
        // Must come before the call: some operations dereference the service's instance without a
        // test.
        if (auto e = ready()) return e;
        op->run(Args(args.begin() + 1, args.end()));
        return std::nullopt;
    };
    commands.Register(verb, std::move(command));
}

Result AnalyticsReady() {
    if (AnalyticsService::instance) return std::nullopt;
    return std::string("there is no analytics service yet: open a scene that creates it (PreviewServices)");
}
Result AttributionReady() {
    if (AttributionService::instance) return std::nullopt;
    return std::string("there is no attribution service yet: open a scene that creates it (PreviewServices)");
}
// The tracking services send to both.
Result BothReady() {
    // With both services missing, only the analytics complaint is reported.
    if (auto e = AnalyticsReady()) return e;
    return AttributionReady();
}

// --- the ad catalogue ----------------------------------------------------------------------------

IAdTrackingService& Ads() { return AdTrackingService::Instance(); }

using AdCall0 = void (IAdTrackingService::*)();
using AdCall1 = void (IAdTrackingService::*)(const std::string&);
using AdCall2 = void (IAdTrackingService::*)(const std::string&, const std::string&);
using AdPaid = void (IAdTrackingService::*)(const Platform::AdNetwork::AdValue*);
using AdFail = void (IAdTrackingService::*)(const std::string&, AdsFailReason);

// The helpers from here on bind a member function, not an object. The tracking service is fetched
// when the step runs, so the table can be built before any service exists.
Operation Ad0(AdCall0 call) {
    return {"", 0, 0, nullptr, [call](const Args&) { (Ads().*call)(); }};
}
Operation Ad1(const char* arg, AdCall1 call) {
    return {arg, 1, 1, nullptr, [call](const Args& a) { (Ads().*call)(a[0]); }};
}
Operation Ad2(const char* args, AdCall2 call) {
    return {args, 2, 2, nullptr, [call](const Args& a) { (Ads().*call)(a[0], a[1]); }};
}
Operation AdNotReady(const char* first, AdFail call) {
    // The check refuses an unknown reason when the scenario is read, so the run can dereference
    // the second parse.
    return {fmt::format("{} NoFills|NoInternet|LowFPS", first), 2, 2,
            [](const Args& a) { return Reason(a[1]) ? Result{} : Result{fmt::format("\"{}\" is not NoFills, NoInternet or LowFPS", a[1])}; },
            [call](const Args& a) { (Ads().*call)(a[0], *Reason(a[1])); }};
}
Operation AdPaidEvent(AdPaid call) {
    return {"MICROS|none", 1, 1, [](const Args& a) { return NeedMicros(a[0]); },
            [call](const Args& a) {
                // The pointer passed on leads to this local value and is good only during the
                // call. "none" becomes a null pointer, a paid event without a value.
                const auto value = Micros(a[0]);
                (Ads().*call)(value ? &*value : nullptr);
            }};
}

Operations AdOperations() {
    using S = IAdTrackingService;
    // The keys are the words a scenario writes. The map sorts them, so the order of these lines
    // affects neither the usage text nor the lookup.
    Operations ops;
    ops["BannerShow"] = Ad1("NETWORK", &S::BannerShow);
    ops["BannerClick"] = Ad1("NETWORK", &S::BannerClick);
    ops["BannerLoadFail"] = Ad1("ERROR", &S::BannerLoadFail);
    ops["InterReady"] = Ad0(&S::InterReady);
    ops["InterCanShow"] = Ad1("SOURCE", &S::InterCanShow);
    ops["InterNotReady"] = AdNotReady("SOURCE", &S::InterNotReady);
    ops["InterLoadFailed"] = Ad2("CODE MESSAGE", &S::InterLoadFailed);
    // Three texts have no helper of their own, so the entry is written out; the limits of 3 and 3
    // make the three indexes valid.
    ops["InterShowFail"] = {"SOURCE NETWORK ERROR", 3, 3, nullptr, [](const Args& a) { Ads().InterShowFail(a[0], a[1], a[2]); }};
    ops["InterShow"] = Ad2("SOURCE NETWORK", &S::InterShow);
    ops["InterClose"] = Ad2("SOURCE NETWORK", &S::InterClose);
    ops["InterClick"] = Ad2("SOURCE NETWORK", &S::InterClick);
    ops["CountInterShow"] = {"COUNT", 1, 1, [](const Args& a) { return NeedInt(a[0]); },
                             [](const Args& a) { Ads().CountInterShow(*Integer<int>(a[0])); }};
    ops["RewardReady"] = Ad0(&S::RewardReady);
    ops["RewardedLoadFailed"] = Ad2("CODE MESSAGE", &S::RewardedLoadFailed);
    ops["RewardClickToShow"] = Ad2("TYPE NETWORK", &S::RewardClickToShow);
    ops["RewardNotReady"] = AdNotReady("TYPE", &S::RewardNotReady);
    ops["RewardShow"] = Ad2("TYPE NETWORK", &S::RewardShow);
    ops["RewardShowFail"] = Ad2("TYPE ERROR", &S::RewardShowFail);
    ops["RewardClick"] = Ad2("TYPE NETWORK", &S::RewardClick);
    ops["RewardComplete"] = Ad2("TYPE NETWORK", &S::RewardComplete);
    ops["RewardSkip"] = Ad1("TYPE", &S::RewardSkip);
    ops["MRecShow"] = Ad1("NETWORK", &S::MRecShow);
    ops["MRecClick"] = Ad1("NETWORK", &S::MRecClick);
    ops["MRecLoadFail"] = Ad1("ERROR", &S::MRecLoadFail);
    ops["MRecAdPaidEvent"] = AdPaidEvent(&S::MRecAdPaidEvent);
    ops["OpenAdPaidEvent"] = AdPaidEvent(&S::OpenAdPaidEvent);
    ops["CollapsibleBannerAdPaidEvent"] = AdPaidEvent(&S::CollapsibleBannerAdPaidEvent);
    // A mediated impression: "none" alone for an event without a record, REVENUE "none" for a
    // record without revenue.
    ops["AdRevenuePaidEvent"] = {"NETWORK INSTANCE UNIT REVENUE|none, or none", 1, 4,
                                 [](const Args& a) -> Result {
                                     if (a.size() == 1) return a[0] == "none" ? Result{} : Result{"one argument: none"};
                                     // The limits of 1 and 4 also let two or three arguments
                                     // through, so they are refused here.
                                     if (a.size() != 4) return Result{"four arguments, or none"};
                                     if (a[3] != "none" && !Platform::Scenario::Number(a[3])) return fmt::format("\"{}\" is not a revenue", a[3]);
                                     return std::nullopt;
                                 },
                                 [](const Args& a) {
                                     if (a.size() == 1) return Ads().AdRevenuePaidEvent(nullptr);
                                     // The revenue starts absent and is filled in only for a
                                     // number. "A B C none" therefore still sends a record,
                                     // whereas "none" alone sends a null pointer.
                                     Platform::Mediation::Impression impression{a[0], a[1], a[2], "", "", std::nullopt};
                                     if (a[3] != "none") impression.revenue = *Platform::Scenario::Number(a[3]);
                                     Ads().AdRevenuePaidEvent(&impression);
                                 }};
    ops["InterClickToShow"] = Ad1("SOURCE", &S::InterClickToShow);
    return ops;
}

// --- the game's events ---------------------------------------------------------------------------

Operation Level(void (IGameTrackingService::*call)(int)) {
    // Serves levels and stages alike, since their calls take one int. NeedInt sets no lower bound
    // beyond that of int, so 0 and negative numbers reach the service.
    return {"N", 1, 1, [](const Args& a) { return NeedInt(a[0]); },
            [call](const Args& a) { (GameTrackingService::Instance().*call)(*Integer<int>(a[0])); }};
}

Operations GameOperations() {
    using S = IGameTrackingService;
    Operations ops;
    ops["StartLevel"] = Level(&S::StartLevel);
    ops["WinLevel"] = Level(&S::WinLevel);
    ops["RetryLevel"] = Level(&S::RetryLevel);
    ops["SkipLevel"] = Level(&S::SkipLevel);
    ops["LoseLevel"] = Level(&S::LoseLevel);
    ops["StartStage"] = Level(&S::StartStage);
    ops["TimeStage"] = {"N MINUTES", 2, 2,
                        [](const Args& a) {
                            // The first bad argument is the one reported: "x y" complains about x
                            // alone.
                            if (auto e = NeedInt(a[0])) return e;
                            return NeedInt(a[1]);
                        },
                        [](const Args& a) { GameTrackingService::Instance().TimeStage(*Integer<int>(a[0]), *Integer<int>(a[1])); }};
    ops["CompleteStage"] = Level(&S::CompleteStage);
    ops["FirstOpen"] = {"", 0, 0, nullptr, [](const Args&) { GameTrackingService::Instance().FirstOpen(); }};
    ops["NativeLoaded"] = {"NETWORK", 1, 1, nullptr, [](const Args& a) { GameTrackingService::Instance().NativeLoaded(a[0]); }};
    ops["TrackingNetworkAdPaidEvent"] = {"TYPE MICROS|none", 2, 2, [](const Args& a) { return NeedMicros(a[1]); },
                                         [](const Args& a) {
                                             const auto value = Micros(a[1]);
                                             GameTrackingService::Instance().TrackingNetworkAdPaidEvent(a[0], value ? &*value : nullptr);
                                         }};
    return ops;
}

// --- events by name ------------------------------------------------------------------------------

// The one operation of "track analytics" and "track attribution" is the event's name itself;
// they are read without the operation table.
void RegisterEventVerb(Engine::ScenarioCommands& commands, const std::string& verb, std::function<Result()> ready,
                       std::function<void(const std::string&, const EventParams&)> send) {
    Engine::ScenarioCommand command;
    command.usage = verb + " NAME [KEY VALUE]...";
    command.check = [](const Args& args) -> Result {
        if (args.empty()) return std::string("an event name is needed");
        // The count includes the event's name, so complete pairs make it odd: NAME KEY VALUE is 3
        // and passes, NAME KEY is 2 and is refused. A name alone is 1, an event without
        // parameters.
        if (args.size() % 2 == 0) return std::string("each KEY needs a VALUE (none, true, false, a number or a text)");
        return std::nullopt;
    };
    // The check is captured as a copy because `command` is a local that is moved away below.
    command.run = [check = command.check, ready, send](const Args& args) -> Result {
        if (auto e = check(args)) return e;
        if (auto e = ready()) return e;
        send(args[0], Pairs(args, 1));
        return std::nullopt;
    };
    commands.Register(verb, std::move(command));
}

}  // namespace

void RegisterTrackingSteps(Engine::ScenarioCommands& commands) {
    // The lambdas here use the instance directly; the readiness function passed beside each one is
    // what keeps them from running without it.
    RegisterEventVerb(commands, "track analytics", AnalyticsReady,
                      [](const std::string& name, const EventParams& params) { AnalyticsService::instance->LogEvent(name, params); });
    RegisterEventVerb(commands, "track attribution", AttributionReady,
                      [](const std::string& name, const EventParams& params) { AttributionService::instance->LogEvent(name, params); });
    Operations revenue;
    revenue["start"] = {"", 0, 0, nullptr, [](const Args&) { AttributionService::instance->StartRevenueTracking(); }};
    Register(commands, "track revenue", std::move(revenue), AttributionReady);
    // These two verbs need both services even for an operation that might use just one, because
    // the test belongs to the verb and not to the operation.
    Register(commands, "track ad", AdOperations(), BothReady);
    Register(commands, "track game", GameOperations(), BothReady);
}

}  // namespace Content
