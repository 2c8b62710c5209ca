/*
 * Builds two scenario verbs around one shared record of ad requests. A step under "ads" is looked
 * up in a table of sub-steps, has its words checked and then calls the running facade; the inter
 * and reward steps first add a numbered request, and the callback they pass writes the outcome
 * into it. "expect ads" compares the newest matching request with the expected word at that
 * moment, without waiting. Results are optional strings: nullopt is success, text is the error.
 * The registered commands own the record and callbacks hold it weakly.
 */
#include "content/Ads/AdScenarioSteps.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "MainGame/Services/AdsService/AdService.h"

namespace Content {
namespace {

using Args = std::vector<std::string>;
using Result = std::optional<std::string>;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::IAdService;
using MainGame::Services::AdsService::Manager::RewardedState;

// The placements the screens pass; a scenario names one of them, so that a misspelt one is a
// bad line rather than a check that can never pass.
constexpr std::array<std::string_view, 7> kInterPlacements = {"PlayGame", "Chapter2", "QuitGame", "Afk", "Resume", "GameWin", "GameLose"};
constexpr std::array<std::string_view, 3> kRewardPlacements = {"Chapter2", "CashBonus", "SkipGame"};
// The first three must match the text ToString gives for a RewardedState, because that text is
// what gets stored and compared. "waiting" is the word the expect step uses for a request with no
// answer yet.
constexpr std::array<std::string_view, 4> kRewardAnswers = {"Completed", "Skip", "NotAvailable", "waiting"};
// The inter callback carries no state, so "done" says only that it was called.
constexpr std::array<std::string_view, 2> kInterAnswers = {"done", "waiting"};
constexpr std::array<std::string_view, 2> kShowHide = {"show", "hide"};

template <size_t N>
std::string List(const std::array<std::string_view, N>& names) {
    std::string s;
    for (auto n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// Compares the whole word, case included. A miss gives a message such as: the banner's change must
// be one of show, hide, not "on".
template <size_t N>
Result NeedOneOf(const std::string& word, const std::array<std::string_view, N>& names, const char* what) {
    if (std::find(names.begin(), names.end(), word) != names.end()) return std::nullopt;
    return fmt::format("{} must be one of {}, not \"{}\"", what, List(names), word);
}

// The requests the steps made and what came back for each, in the order they were made.
struct Requests {
    struct Request {
        int id;
        std::string call;  // "ShowInter" or "ShowReward"
        std::string placement;
        std::vector<std::string> answers;
    };
    // Only appended to, so a request's id is its index plus one; Answer depends on that to find it
    // again. Removing or reordering entries would send answers to the wrong request.
    std::vector<Request> all;

    // The latest request of `call` for `placement`, or none.
    const Request* Latest(std::string_view call, std::string_view placement) const {
        // Searches from the back, so when a placement was requested twice the newer request is the
        // one judged. The pointer leads into the vector and is good only until the next request is
        // added.
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->call == call && it->placement == placement) return &*it;
        return nullptr;
    }
};

void TraceCall(const std::string& call, nlohmann::json fields = nlohmann::json::object()) {
    fields["call"] = call;
    Engine::Trace::Write("ads", std::move(fields));
}

// Made before the step's call, so that an answer given inside the call finds its request.
int NewRequest(const std::shared_ptr<Requests>& requests, const std::string& call, const std::string& placement) {
    int id = static_cast<int>(requests->all.size()) + 1;
    requests->all.push_back({id, call, placement, {}});
    TraceCall(call, {{"placement", placement}, {"request", id}});
    return id;
}

// Notes an answer; a second one for the same request is the facade breaking its word, said in
// the error log as well as in the trace.
void Answer(const std::weak_ptr<Requests>& weak, int id, const std::string& answer) {
    // The facade may keep a callback longer than the commands live. When the record is gone there
    // is nobody left to ask about the answer, so it is dropped.
    auto requests = weak.lock();
    if (!requests) return;
    auto& r = requests->all[static_cast<size_t>(id - 1)];
    r.answers.push_back(answer);
    nlohmann::json fields = {{"placement", r.placement}, {"request", id}, {"answer", answer}};
    // The answer is already stored, so the size is 1 for a first answer and 2 or more for a
    // repeat. Keeping the repeat is what lets a later "expect ads" fail on it.
    if (r.answers.size() > 1) {
        fields["again"] = true;
        Engine::Log::Error(fmt::format("ads: {}(\"{}\") #{} was answered again, with {}", r.call, r.placement, id, answer));
    }
    TraceCall(r.call, std::move(fields));
}

// Looked up afresh by each step instead of being captured, because "ads start" can create the
// instance after the table was built.
IAdService* Facade() { return AdService::instance.get(); }

Result NoFacade() { return std::string("no ad facade is running; 'ads start' brings it up"); }

struct SubStep {
    std::string usage;
    // The exact number of words after the sub-step's name. CheckSub compares it before calling
    // check, which is why check and run read a[0] without testing the size.
    size_t args;
    // Null for steps without arguments, where the count is all there is to test.
    std::function<Result(const Args&)> check;  // the arguments after the sub-step's name
    std::function<Result(const Args&)> run;
};

// The table is keyed by the word after "ads". As an ordered map it also fixes the order of the
// names in usage and error texts: banner, inter, load, mrec, resume, reward, start.
std::map<std::string, SubStep> AdSteps(const std::shared_ptr<Requests>& requests) {
    std::weak_ptr<Requests> weak = requests;
    std::map<std::string, SubStep> s;
    s["start"] = {"ads start", 0, nullptr, [](const Args&) -> Result {
                      // The start-up scene's service copy makes the facade; a run without one
                      // makes it here, once, and it survives every scene.
                      bool created = false;
                      if (!Facade()) {
                          Engine::GameObject::Create("AdService").AddComponent<AdService>();
                          created = true;
                      }
                      if (!Facade()) return std::string("the ad facade could not be made");
                      TraceCall("InitAdService", {{"created", created}});
                      // Called on each "ads start", also when the facade already existed; the
                      // "created" field in the trace tells the two cases apart.
                      Facade()->InitAdService();
                      return std::nullopt;
                  }};
    // Turns a member function without arguments into a step.
    auto plain = [](const char* usage, const char* call, void (IAdService::*op)()) {
        return SubStep{usage, 0, nullptr, [call, op](const Args&) -> Result {
                           IAdService* ads = Facade();
                           if (!ads) return NoFacade();
                           // Traced before the call, so that whatever the call itself traces
                           // follows this line.
                           TraceCall(call);
                           (ads->*op)();
                           return std::nullopt;
                       }};
    };
    s["load"] = plain("ads load", "LoadAds", &IAdService::LoadAds);
    s["resume"] = plain("ads resume", "ShowResumeAds", &IAdService::ShowResumeAds);
    // Folds a show and a hide function into one step with one argument. The run lambda copies the
    // names and function pointers, since these parameters are gone by the time it runs.
    auto showHide = [](const char* usage, const char* showCall, void (IAdService::*show)(), const char* hideCall,
                       void (IAdService::*hide)()) {
        return SubStep{usage, 1, [](const Args& a) { return NeedOneOf(a[0], kShowHide, "the banner's change"); },
                       [=](const Args& a) -> Result {
                           IAdService* ads = Facade();
                           if (!ads) return NoFacade();
                           // Anything but "show" can be taken as "hide" here, because the check
                           // has let only those two words through.
                           bool showing = a[0] == "show";
                           TraceCall(showing ? showCall : hideCall);
                           (ads->*(showing ? show : hide))();
                           return std::nullopt;
                       }};
    };
    s["banner"] = showHide("ads banner show|hide", "DisplayBanner", &IAdService::DisplayBanner, "HideBanner", &IAdService::HideBanner);
    s["mrec"] = showHide("ads mrec show|hide", "DisplayMRec", &IAdService::DisplayMRec, "HideMRec", &IAdService::HideMRec);
    // The step holds the record strongly, but the callback takes only the weak pointer and the id,
    // so a callback kept by the facade does not prolong the record's life.
    s["inter"] = {"ads inter PLACEMENT", 1, [](const Args& a) { return NeedOneOf(a[0], kInterPlacements, "the placement"); },
                  [requests, weak](const Args& a) -> Result {
                      IAdService* ads = Facade();
                      if (!ads) return NoFacade();
                      int id = NewRequest(requests, "ShowInter", a[0]);
                      ads->ShowInter(a[0], [weak, id] { Answer(weak, id, "done"); });
                      return std::nullopt;
                  }};
    s["reward"] = {"ads reward PLACEMENT", 1, [](const Args& a) { return NeedOneOf(a[0], kRewardPlacements, "the placement"); },
                   [requests, weak](const Args& a) -> Result {
                       IAdService* ads = Facade();
                       if (!ads) return NoFacade();
                       int id = NewRequest(requests, "ShowReward", a[0]);
                       // The outcome is stored as text, which "expect ads" later compares letter
                       // for letter.
                       ads->ShowReward(a[0], [weak, id](RewardedState state) { Answer(weak, id, std::string(ToString(state))); });
                       return std::nullopt;
                   }};
    return s;
}

// Tests the name, then the count, then the values, and sets `found` only on success. For example,
// "banner" alone fails on the count, 0 against 1, while "banner on" passes it and is refused by
// the step's own check, with the usage added.
Result CheckSub(const std::map<std::string, SubStep>& steps, const Args& args, const SubStep** found) {
    std::string known;
    for (const auto& [name, step] : steps) known += (known.empty() ? "" : ", ") + name;
    if (args.empty()) return fmt::format("\"ads\" needs one of: {}", known);
    auto it = steps.find(args[0]);
    if (it == steps.end()) return fmt::format("\"ads {}\" is not a step; \"ads\" takes: {}", args[0], known);
    const SubStep& step = it->second;
    Args rest(args.begin() + 1, args.end());
    if (rest.size() != step.args) return fmt::format("usage: {}", step.usage);
    if (step.check)
        if (auto e = step.check(rest)) return fmt::format("{} (usage: {})", *e, step.usage);
    *found = &step;
    return std::nullopt;
}

constexpr const char* kExpectUsage = "expect ads inter PLACEMENT done|waiting | expect ads reward PLACEMENT Completed|Skip|NotAvailable|waiting";

// The size is tested first so that the words can be indexed. The kind then picks both lists:
// "inter PlayGame Completed" is refused, since an inter can only be done or waiting.
Result CheckExpect(const Args& a) {
    if (a.size() != 3 || (a[0] != "inter" && a[0] != "reward")) return fmt::format("usage: {}", kExpectUsage);
    bool inter = a[0] == "inter";
    if (auto e = inter ? NeedOneOf(a[1], kInterPlacements, "the placement") : NeedOneOf(a[1], kRewardPlacements, "the placement"))
        return e;
    return inter ? NeedOneOf(a[2], kInterAnswers, "the answer") : NeedOneOf(a[2], kRewardAnswers, "the outcome");
}

}  // namespace

void RegisterAdScenarioSteps(Engine::ScenarioCommands& commands) {
    auto requests = std::make_shared<Requests>();
    // Shared by the check and run closures, which keep the table alive after this function
    // returns.
    auto steps = std::make_shared<const std::map<std::string, SubStep>>(AdSteps(requests));

    Engine::ScenarioCommand ads;
    for (const auto& [name, step] : *steps) ads.usage += (ads.usage.empty() ? "" : " | ") + step.usage;
    ads.check = [steps](const Args& args) -> Result {
        const SubStep* step = nullptr;
        return CheckSub(*steps, args, &step);
    };
    ads.run = [steps](const Args& args) -> Result {
        const SubStep* step = nullptr;
        // The check is repeated because it is also what finds the step to run, and because the run
        // functions rely on the argument count it enforces.
        if (auto e = CheckSub(*steps, args, &step)) return e;
        return step->run(Args(args.begin() + 1, args.end()));
    };
    commands.Register("ads", std::move(ads));

    Engine::ScenarioCommand expect;
    expect.usage = kExpectUsage;
    expect.check = CheckExpect;
    expect.run = [requests](const Args& a) -> Result {
        if (auto e = CheckExpect(a)) return e;
        const char* call = a[0] == "inter" ? "ShowInter" : "ShowReward";
        const auto* r = requests->Latest(call, a[1]);
        // Without an earlier request the step fails even when "waiting" is expected.
        if (!r) return fmt::format("no 'ads {} {}' step came before", a[0], a[1]);
        std::string got = r->answers.empty() ? "waiting" : r->answers.front();
        // Several answers fail the step before any comparison, even if the first is the expected
        // one: Completed followed by Skip is reported as answered 2 times.
        if (r->answers.size() > 1) {
            std::string all;
            for (const auto& answer : r->answers) all += (all.empty() ? "" : ", ") + answer;
            return fmt::format("{}(\"{}\") #{} was answered {} times: {}", call, a[1], r->id, r->answers.size(), all);
        }
        if (got != a[2]) return fmt::format("{}(\"{}\") #{} is {}, not {}", call, a[1], r->id, got, a[2]);
        return std::nullopt;
    };
    commands.Register("expect ads", std::move(expect));
}

}  // namespace Content
