// Watches the ad facade from outside, as a player and a back end would, and says when it broke
// one of the rules the screens rely on: every request gets exactly one answer (an interstitial's
// completion, a rewarded video's outcome) once the SDK has answered it, never two; no two
// full-screen ads at once; no "showing" flag left raised after its ad has gone. It reads the
// requests from the recording facade, the mediation SDK's notifications and calls, the device's
// screen and the managers' flags, and is asked after every step, game frame or paused.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MainGame/Services/AdsService/Manager/AdEnums.h"

namespace Engine {
class Runtime;
}
namespace Platform {
class Device;
}

namespace Soak {

using MainGame::Services::AdsService::Manager::RewardedState;

enum class Violation {
    AnsweredTwice,          // a completion or an outcome came a second time
    NeverAnswered,          // the SDK answered (or was never asked) and the request got nothing
    WrongOutcome,           // an answer that contradicts what the player saw
    Overlap,                // two full-screen ads on the device's screen at once
    ShowOverAnother,        // the facade asked for a full-screen ad while another was on screen
    InterstitialFlagStuck,  // IsShowingAds of the interstitial manager raised with no interstitial out
    RewardedFlagStuck,      // IsShowingAds of the rewarded manager raised past the reward's wait
};
inline constexpr Violation kViolations[] = {Violation::AnsweredTwice,  Violation::NeverAnswered,
                                            Violation::WrongOutcome,   Violation::Overlap,
                                            Violation::ShowOverAnother, Violation::InterstitialFlagStuck,
                                            Violation::RewardedFlagStuck};
std::string_view ToString(Violation v);

struct ViolationReport {
    Violation kind;
    int64_t frame;    // game frames begun so far
    double realTime;  // seconds since the start, paused steps included
    std::string text;
};

// The managers' "an ad is on screen" flags, read after every step. Either may be empty when the
// facade under test has no such flag.
struct ShowingFlags {
    std::function<bool()> interstitial;
    std::function<bool()> rewarded;
};

enum class RequestKind { Interstitial, Rewarded, Resume };
std::string_view ToString(RequestKind k);

// What became of the requests, for the summary.
struct LedgerCounts {
    std::map<std::string, int> requests;  // by "kind placement"
    int interAtOnce = 0;           // completion without a show being asked
    int interAfterClose = 0;
    int interAfterShowFailed = 0;
    int interReplaced = 0;         // a later request took its place while its ad was out
    int interPending = 0;          // at the end, its ad still out
    std::map<std::string, int> rewardOutcomes;  // by outcome name
    int rewardPending = 0;
    int resumeRequests = 0;
    int interShown = 0, interShowFailed = 0, rewardedShown = 0, rewardedShowFailed = 0, rewardsGranted = 0;
    int appOpenShown = 0;
};

class AdRulesChecker {
public:
    struct Options {
        // How long a request that the SDK was never asked to show for, or whose show the SDK
        // has answered, may wait for its answer (seconds of game time). The facade answers in
        // the same frame; the slack only keeps a frame hop from counting as "never".
        double answerGrace = 1.0;
        // After a rewarded video closes, the facade waits for the late reward: 20 checks of
        // 0.1 s, each of which may run a frame long.
        int rewardChecks = 20;
        double rewardCheckSeconds = 0.1;
        // The journal is emptied after every step once read, so that hours of play keep the
        // memory flat; a test that reads it afterwards keeps it.
        bool keepJournal = false;
        // When set, a log of the run for looking into a violation: every SDK call and
        // callback, every request and answer and every violation, one line each.
        std::ostream* log = nullptr;
    };

    // Listens to the device's mediation SDK from now on: make the checker before the facade, so
    // that it hears each notification before the facade's handlers answer on it.
    AdRulesChecker(Engine::Runtime& runtime, Platform::Device& device, ShowingFlags flags, int fps, Options options);
    AdRulesChecker(Engine::Runtime& runtime, Platform::Device& device, ShowingFlags flags, int fps)
        : AdRulesChecker(runtime, device, std::move(flags), fps, Options{}) {}
    ~AdRulesChecker();
    AdRulesChecker(const AdRulesChecker&) = delete;
    AdRulesChecker& operator=(const AdRulesChecker&) = delete;

    // The flags of the facade, once it is made (after the checker).
    void SetFlags(ShowingFlags flags) { flags_ = std::move(flags); }

    // A request enters the facade (returns its id) and leaves it again; calls nest when a
    // callback makes a request of its own.
    int Begin(RequestKind kind, const std::string& placement);
    void End();
    // Any other call of the facade (banners, loads, queries): what the SDK was asked meanwhile
    // belongs to no request.
    void BeginOther();
    // The request's completion (interstitial) or outcome (rewarded) came.
    void Completed(int id);
    void Outcome(int id, RewardedState state);

    // After every step of the runtime, game frame or paused.
    void AfterStep();
    // The run is over: requests still waiting for their SDK are counted as pending.
    void Finish();

    const std::vector<ViolationReport>& violations() const { return violations_; }
    int Count(Violation kind) const;
    const LedgerCounts& counts() const { return counts_; }

private:
    enum class Format { Interstitial, Rewarded };
    enum class ShowState { Asked, Opened, Failed, Closed };
    struct Show {
        Format format;
        int request = 0;  // 0: none of ours
        ShowState state = ShowState::Asked;
        std::string auction;
        double endedAt = 0;  // game time of the failure or close
        bool granted = false;
        double grantedAt = 0;
        bool grantedBeforeClose = false;
    };
    struct Request {
        int id = 0;
        RequestKind kind = RequestKind::Interstitial;
        std::string placement;
        double madeAt = 0;  // game time
        int64_t frame = 0;
        int answers = 0;
        int show = -1;  // index into shows_
        bool replaced = false;
        bool overdueReported = false;
    };

    void Drain();
    void NewShow(Format format);
    void EndShow(Show& s, ShowState state);
    void OnOpened(Format format, const std::string& auction);
    void OnShowFailed(Format format, int code);
    void OnClosed(Format format, const std::string& auction);
    void OnGranted(const std::string& auction);
    void BindShow(int show);
    int OldestAsked(Format format) const;
    int OpenShow(Format format, const std::string& auction) const;
    Request* Find(int id);
    void CheckOverdue(Request& r);
    void CheckFlags();
    void CheckScreen();
    void Report(Violation kind, std::string text);
    void Note(const std::string& text);
    double Now() const;
    double RewardWindow() const;
    std::string Describe(const Request& r) const;

    Engine::Runtime& runtime_;
    Platform::Device& device_;
    ShowingFlags flags_;
    double frameSeconds_;
    Options options_;
    std::vector<std::function<void()>> unsubscribe_;
    size_t cursor_ = 0;                          // journal entries read so far
    std::vector<int> calls_;                     // the facade calls under way, innermost last (0: other)
    std::vector<Request> requests_;              // in the order made; ids are index + 1
    std::vector<int> open_;                      // ids of requests that still owe or may get an answer
    std::vector<Show> shows_;
    size_t firstOut_ = 0;  // shows before it were answered long ago
    int out_[2] = {0, 0};  // shows asked and not yet answered, by format
    double lastInterEnd_ = -1e300, lastRewardedEnd_ = -1e300;
    bool interStuck_ = false, rewardedStuck_ = false, overlapping_ = false;
    std::vector<ViolationReport> violations_;
    LedgerCounts counts_;
};

}  // namespace Soak
