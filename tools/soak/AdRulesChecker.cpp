/*
 * Keeps a ledger of ad requests and the shows asked for them, and compares it with what the SDK,
 * the screen and the flags say. Shows are learnt from the device's journal through Drain, while
 * their opening, failure, close and reward arrive through the mediation handlers added in the
 * constructor. Both the request calls and those handlers drain first, so a show stands in shows_
 * before an event or answer is judged against it. calls_ says which request a new show belongs to,
 * and open_ holds the requests still being watched. AfterStep then looks for what no event
 * announces: late answers, stuck flags and overlapping ads.
 */
#include "tools/soak/AdRulesChecker.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Device/Device.h"

namespace Soak {

std::string_view ToString(Violation v) {
    switch (v) {
        case Violation::AnsweredTwice: return "answered twice";
        case Violation::NeverAnswered: return "never answered";
        case Violation::WrongOutcome: return "wrong answer";
        case Violation::Overlap: return "two full-screen ads at once";
        case Violation::ShowOverAnother: return "show asked over another full-screen ad";
        case Violation::InterstitialFlagStuck: return "interstitial showing flag left raised";
        case Violation::RewardedFlagStuck: return "rewarded showing flag left raised";
    }
    return "";
}

std::string_view ToString(RequestKind k) {
    switch (k) {
        case RequestKind::Interstitial: return "ShowInter";
        case RequestKind::Rewarded: return "ShowReward";
        case RequestKind::Resume: return "ShowResumeAds";
    }
    return "";
}

namespace {

// Other kinds of display item are passed over by CheckScreen, so they may share the screen with a
// full-screen ad.
bool IsFullScreenAd(Platform::ItemKind kind) {
    return kind == Platform::ItemKind::Interstitial || kind == Platform::ItemKind::RewardedVideo ||
           kind == Platform::ItemKind::AppOpenAd;
}

const char* FormatName(bool rewarded) { return rewarded ? "a rewarded video" : "an interstitial"; }

}  // namespace

// The device and the runtime are held by reference and must outlive the checker, whose destructor
// still reaches the mediation object. fps must be above zero, since the frame length derived from
// it goes into RewardWindow.
AdRulesChecker::AdRulesChecker(Engine::Runtime& runtime, Platform::Device& device, ShowingFlags flags, int fps, Options options)
    : runtime_(runtime), device_(device), flags_(std::move(flags)), frameSeconds_(1.0 / fps), options_(options) {
    // Starts at the journal's present end, so shows asked before the checker existed are not taken
    // for new ones.
    cursor_ = device_.journal().entries().size();
    auto& m = device_.mediation();
    int id = m.onInterstitialOpened.Add([this](const auto& ad) { OnOpened(Format::Interstitial, ad.auctionId); });
    // The id is captured by value because the same variable is reused for the next handler; a
    // reference would leave the closures with a dangling id.
    unsubscribe_.push_back([&m, id] { m.onInterstitialOpened.Remove(id); });
    id = m.onInterstitialShowFailed.Add([this](const auto& error, const auto&) { OnShowFailed(Format::Interstitial, error.code); });
    unsubscribe_.push_back([&m, id] { m.onInterstitialShowFailed.Remove(id); });
    id = m.onInterstitialClosed.Add([this](const auto& ad) { OnClosed(Format::Interstitial, ad.auctionId); });
    unsubscribe_.push_back([&m, id] { m.onInterstitialClosed.Remove(id); });
    id = m.onRewardedOpened.Add([this](const auto& ad) { OnOpened(Format::Rewarded, ad.auctionId); });
    unsubscribe_.push_back([&m, id] { m.onRewardedOpened.Remove(id); });
    id = m.onRewardedShowFailed.Add([this](const auto& error, const auto&) { OnShowFailed(Format::Rewarded, error.code); });
    unsubscribe_.push_back([&m, id] { m.onRewardedShowFailed.Remove(id); });
    id = m.onRewardedClosed.Add([this](const auto& ad) { OnClosed(Format::Rewarded, ad.auctionId); });
    unsubscribe_.push_back([&m, id] { m.onRewardedClosed.Remove(id); });
    id = m.onRewardGranted.Add([this](const auto&, const auto& ad) { OnGranted(ad.auctionId); });
    unsubscribe_.push_back([&m, id] { m.onRewardGranted.Remove(id); });
}

// The handlers capture this, so they have to come off the SDK before the members go.
AdRulesChecker::~AdRulesChecker() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
}

double AdRulesChecker::Now() const { return runtime_.time().time; }

// The longest wait for a late reward, with each check taken to run one frame long and one more
// frame at the end. With the default options at 60 fps: 20 * (0.1 + 0.0167) + 0.0167 = 2.35 s.
double AdRulesChecker::RewardWindow() const {
    return options_.rewardChecks * (options_.rewardCheckSeconds + frameSeconds_) + frameSeconds_;
}

// Ids start at 1, so id 1 is requests_[0], and 0 or an id not yet given out yields null. The
// pointer holds until Begin next adds to requests_, which may move the elements.
AdRulesChecker::Request* AdRulesChecker::Find(int id) {
    if (id < 1 || id > static_cast<int>(requests_.size())) return nullptr;
    return &requests_[static_cast<size_t>(id - 1)];
}

std::string AdRulesChecker::Describe(const Request& r) const {
    std::string call = r.kind == RequestKind::Resume ? "ShowResumeAds()" : fmt::format("{}(\"{}\")", ToString(r.kind), r.placement);
    return fmt::format("{} #{} made in frame {} at {:.2f} s of game time", call, r.id, r.frame, r.madeAt);
}

void AdRulesChecker::Note(const std::string& text) {
    if (!options_.log) return;
    const auto& t = runtime_.time();
    *options_.log << fmt::format("{} {:.3f} {:.3f} {}\n", t.frameCount, t.time, t.unscaledTime, text);
}

// The log line is built before the text is moved into the report; the other way round it would
// print a moved-from string.
void AdRulesChecker::Report(Violation kind, std::string text) {
    Note(fmt::format("VIOLATION [{}] {}", ToString(kind), text));
    violations_.push_back({kind, runtime_.time().frameCount, runtime_.time().unscaledTime, std::move(text)});
}

int AdRulesChecker::Count(Violation kind) const {
    return static_cast<int>(std::count_if(violations_.begin(), violations_.end(), [kind](const auto& v) { return v.kind == kind; }));
}

// --- requests -------------------------------------------------------------------------------

int AdRulesChecker::Begin(RequestKind kind, const std::string& placement) {
    // Reads the journal before this request goes onto calls_, so that a show asked earlier is not
    // bound to it.
    Drain();
    Request r;
    r.id = static_cast<int>(requests_.size()) + 1;
    r.kind = kind;
    r.placement = placement;
    r.madeAt = Now();
    r.frame = runtime_.time().frameCount;
    // The one documented hand-over: an interstitial request made while an interstitial is out
    // takes the place of the pending completion, which is then never called.
    if (kind == RequestKind::Interstitial) {
        for (int id : open_) {
            Request& q = requests_[static_cast<size_t>(id - 1)];
            // A request whose show was never asked, has failed or has closed still owes its own
            // completion and is not replaced. Example: #1 has its ad open when #2 is made, so #1
            // is marked replaced and AfterStep stops waiting for it; had the ad closed already, #1
            // would stay owed.
            if (q.kind != RequestKind::Interstitial || q.answers > 0 || q.replaced || q.show < 0) continue;
            ShowState s = shows_[static_cast<size_t>(q.show)].state;
            if (s == ShowState::Asked || s == ShowState::Opened) {
                q.replaced = true;
                ++counts_.interReplaced;
            }
        }
    }
    if (kind == RequestKind::Resume) ++counts_.resumeRequests;
    else ++counts_.requests[fmt::format("{} {}", ToString(kind), placement)];
    Note("request " + Describe(r));
    requests_.push_back(r);
    open_.push_back(r.id);
    calls_.push_back(r.id);
    return r.id;
}

void AdRulesChecker::BeginOther() {
    Drain();
    // The 0 hides an outer request while this call runs: BindShow then skips the direct match and
    // goes to its search of open_.
    calls_.push_back(0);
}

void AdRulesChecker::End() {
    // Must come before the pop, while the request is still on top of calls_, so that shows asked
    // during the call are bound to it.
    Drain();
    if (!calls_.empty()) calls_.pop_back();
}

void AdRulesChecker::Completed(int id) {
    Drain();
    Request* r = Find(id);
    if (!r) return;
    Note(fmt::format("completion #{}", id));
    // The answer is counted before it is judged, so a second or third one is reported here and
    // leaves the tallies below untouched.
    if (++r->answers > 1) {
        Report(Violation::AnsweredTwice, fmt::format("the completion of {} came a second time", Describe(*r)));
        return;
    }
    // No show was bound to the request, so the facade completed it without asking the SDK; that is
    // a valid answer.
    if (r->show < 0) {
        ++counts_.interAtOnce;
        return;
    }
    // A completion is due once the show has closed or failed. For a replaced request whose show is
    // still out, it is neither tallied nor reported.
    ShowState s = shows_[static_cast<size_t>(r->show)].state;
    if (s == ShowState::Closed) ++counts_.interAfterClose;
    else if (s == ShowState::Failed) ++counts_.interAfterShowFailed;
    else if (!r->replaced)
        Report(Violation::WrongOutcome, fmt::format("the completion of {} came while its interstitial was still out", Describe(*r)));
}

void AdRulesChecker::Outcome(int id, RewardedState state) {
    Drain();
    Request* r = Find(id);
    if (!r) return;
    std::string name(ToString(state));
    Note(fmt::format("outcome #{} {}", id, name));
    if (++r->answers > 1) {
        Report(Violation::AnsweredTwice, fmt::format("{} got a second outcome, {}", Describe(*r), name));
        return;
    }
    ++counts_.rewardOutcomes[name];
    // Adds the request and the outcome to the reason; the branches below reach it at most once per
    // outcome.
    auto wrong = [&](const char* why) {
        Report(Violation::WrongOutcome, fmt::format("{} got {} {}", Describe(*r), name, why));
    };
    // With no show bound, NotAvailable is the one outcome that fits.
    if (r->show < 0) {
        if (state != RewardedState::NotAvailable) wrong("but no video was shown for it");
        return;
    }
    const Show& s = shows_[static_cast<size_t>(r->show)];
    switch (s.state) {
        case ShowState::Asked:
            wrong("before the SDK had answered its show");
            break;
        case ShowState::Failed:
            if (state != RewardedState::NotAvailable) wrong("although its video failed to show");
            break;
        case ShowState::Opened:
        case ShowState::Closed:
            // The order of the tests picks the reason given. A Skip after a grant is wrong if the
            // grant came while the video was open, or came after the close but more than 0.2 s
            // ago. Example: closed, then granted at 10.00; a Skip at 10.15 passes as a near miss,
            // one at 10.25 is reported. A Completed outcome passes while the video is still open,
            // as long as the reward was granted.
            if (state == RewardedState::NotAvailable) wrong("although its video was shown");
            else if (state == RewardedState::Completed && !s.granted) wrong("without the SDK's reward for its video");
            else if (state == RewardedState::Skip && s.granted && (s.grantedBeforeClose || Now() - s.grantedAt > 0.2))
                wrong("although the SDK had granted the reward for its video");
            else if (s.state == ShowState::Opened && state == RewardedState::Skip) wrong("while its video was still on screen");
            break;
    }
}

// --- what the SDK was asked and said ---------------------------------------------------------

void AdRulesChecker::Drain() {
    const auto& entries = device_.journal().entries();
    // cursor_ moves on with each entry, so repeated drains do not handle an entry twice.
    for (; cursor_ < entries.size(); ++cursor_) {
        const Platform::JournalEntry& e = entries[cursor_];
        if (options_.log && (e.sdk == "mediation" || e.sdk == "adNetwork" || e.sdk == "device")) Note(e.Text());
        // Calls into the mediation SDK create shows here. Its callbacks are at most logged,
        // because the handlers from the constructor act on them.
        if (e.sdk == "mediation" && !e.callback) {
            if (e.name == "ShowInterstitial") NewShow(Format::Interstitial);
            else if (e.name == "ShowRewarded") NewShow(Format::Rewarded);
        } else if (e.sdk == "adNetwork" && e.callback) {
            // App-open ads get no Show record: they are tallied and checked from the journal
            // alone, and for overlap by CheckScreen.
            if (e.name == "AppOpenAd.OnOpened") ++counts_.appOpenShown;
            else if (e.name == "AppOpenAd.OnShowFailed" && e.args.value("code", 0) == Platform::AdNetwork::ErrorCode::kAnotherAdShowing)
                Report(Violation::ShowOverAnother, "the app-open ad was asked to show while another full-screen ad was on screen");
        }
    }
}

void AdRulesChecker::NewShow(Format format) {
    Show s;
    s.format = format;
    // The show is stored before it is bound, since BindShow works by index. out_ goes up here and
    // comes down in EndShow, so it covers a show from the asking until its failure or close.
    shows_.push_back(s);
    ++out_[static_cast<int>(format)];
    BindShow(static_cast<int>(shows_.size()) - 1);
    Note(fmt::format("show {} of {} for #{}", shows_.size() - 1, FormatName(format == Format::Rewarded), shows_.back().request));
}

// A show asked inside a request's call is that request's; one asked later (the resume
// interstitial waits half a second first) is the latest request of its format still waiting.
void AdRulesChecker::BindShow(int index) {
    Show& s = shows_[static_cast<size_t>(index)];
    // A request takes one show at most. An interstitial show fits an interstitial or a resume
    // request, a rewarded show a rewarded one.
    auto matches = [&s](const Request& r) {
        if (r.show >= 0) return false;
        return s.format == Format::Rewarded ? r.kind == RequestKind::Rewarded : r.kind != RequestKind::Rewarded;
    };
    // Only the innermost call is looked at; if its request has a show already or is of another
    // format, the search below decides.
    if (!calls_.empty() && calls_.back() != 0) {
        Request& r = requests_[static_cast<size_t>(calls_.back() - 1)];
        if (matches(r)) {
            r.show = index;
            s.request = r.id;
            return;
        }
    }
    // Runs from the newest request to the oldest. If none fits, the show keeps request 0 and is
    // still followed, but no answer is judged by it.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        Request& r = requests_[static_cast<size_t>(*it - 1)];
        if (matches(r) && r.answers == 0 && !r.replaced) {
            r.show = index;
            s.request = r.id;
            return;
        }
    }
}

// Opened and failed events are matched to shows in the order these were asked, oldest first. A
// result of -1 means no show is waiting, and the callers then ignore the event.
int AdRulesChecker::OldestAsked(Format format) const {
    for (size_t i = firstOut_; i < shows_.size(); ++i)
        if (shows_[i].format == format && shows_[i].state == ShowState::Asked) return static_cast<int>(i);
    return -1;
}

// The auction id decides; if no open show carries it, the oldest open one of the format is taken.
// Example: with A and B open, a close for B ends B, and a close for an unknown id ends A.
int AdRulesChecker::OpenShow(Format format, const std::string& auction) const {
    int oldest = -1;
    for (size_t i = firstOut_; i < shows_.size(); ++i) {
        const Show& s = shows_[i];
        if (s.format != format || s.state != ShowState::Opened) continue;
        if (s.auction == auction) return static_cast<int>(i);
        if (oldest < 0) oldest = static_cast<int>(i);
    }
    return oldest;
}

// Callers pass a show that is Asked or Opened, so each show lowers out_ once. firstOut_ then moves
// past shows that ended over 60 s ago and stops at the first one still out or more recent.
// Example: show 0 ended at 10 s and show 1 is open; an end at 71 s moves firstOut_ to 1 and no
// further. Nothing is erased, so the indices held by requests stay valid.
void AdRulesChecker::EndShow(Show& s, ShowState state) {
    s.state = state;
    s.endedAt = Now();
    --out_[static_cast<int>(s.format)];
    (s.format == Format::Interstitial ? lastInterEnd_ : lastRewardedEnd_) = s.endedAt;
    // Shows answered long ago need no more looking at.
    while (firstOut_ < shows_.size() && (shows_[firstOut_].state == ShowState::Failed || shows_[firstOut_].state == ShowState::Closed) &&
           Now() - shows_[firstOut_].endedAt > 60)
        ++firstOut_;
}

void AdRulesChecker::OnOpened(Format format, const std::string& auction) {
    Drain();
    int i = OldestAsked(format);
    if (i < 0) return;
    Show& s = shows_[static_cast<size_t>(i)];
    s.state = ShowState::Opened;
    // The later close and reward find this show again by the auction id stored here.
    s.auction = auction;
    ++(format == Format::Interstitial ? counts_.interShown : counts_.rewardedShown);
}

void AdRulesChecker::OnShowFailed(Format format, int code) {
    Drain();
    int i = OldestAsked(format);
    if (i < 0) return;
    Show& s = shows_[static_cast<size_t>(i)];
    EndShow(s, ShowState::Failed);
    ++(format == Format::Interstitial ? counts_.interShowFailed : counts_.rewardedShowFailed);
    if (code == Platform::Mediation::ErrorCode::kAnotherAdShowing) {
        // Request 0 marks a show bound to no request; the report then leaves out whose it was.
        const Request* r = s.request ? Find(s.request) : nullptr;
        Report(Violation::ShowOverAnother, fmt::format("the SDK was asked to show {} while another full-screen ad was on screen{}",
                                                       FormatName(format == Format::Rewarded),
                                                       r ? " (for " + Describe(*r) + ")" : std::string()));
    }
}

void AdRulesChecker::OnClosed(Format format, const std::string& auction) {
    Drain();
    // A close with no open show of its format changes nothing, so out_ cannot fall below the shows
    // really out.
    int i = OpenShow(format, auction);
    if (i >= 0) EndShow(shows_[static_cast<size_t>(i)], ShowState::Closed);
}

void AdRulesChecker::OnGranted(const std::string& auction) {
    Drain();
    ++counts_.rewardsGranted;
    // Runs from the newest show down to firstOut_; comparing before the decrement keeps the
    // unsigned index from wrapping at 0. Closed shows are searched too, because a reward may
    // follow the close. A repeated grant raises the tally but keeps the first grant's time.
    for (size_t i = shows_.size(); i-- > firstOut_;) {
        Show& s = shows_[i];
        if (s.format != Format::Rewarded || s.auction != auction) continue;
        if (!s.granted) {
            s.granted = true;
            s.grantedAt = Now();
            s.grantedBeforeClose = s.state == ShowState::Opened;
        }
        return;
    }
}

// --- after every step ------------------------------------------------------------------------

void AdRulesChecker::CheckOverdue(Request& r) {
    // The deadline runs from the request if no show was asked, otherwise from the show's end. With
    // the defaults at 60 fps, a video that failed at 100 s is due by 101 s, and one that closed at
    // 100 s by 100 + 1 + 2.35 = 103.35 s.
    double due;
    bool rewarded = r.kind == RequestKind::Rewarded;
    if (r.show < 0) {
        due = r.madeAt + options_.answerGrace;
    } else {
        const Show& s = shows_[static_cast<size_t>(r.show)];
        if (s.state == ShowState::Asked || s.state == ShowState::Opened) return;  // the SDK has not answered yet
        due = s.endedAt + options_.answerGrace + (rewarded && s.state == ShowState::Closed ? RewardWindow() : 0);
    }
    if (Now() <= due) return;
    // Makes this a single report: AfterStep skips the request from now on and drops it from open_.
    r.overdueReported = true;
    std::string after = "and no show was asked for it";
    if (r.show >= 0)
        after = shows_[static_cast<size_t>(r.show)].state == ShowState::Failed ? "after its show failed" : "after its ad closed";
    // The time given counts from when the answer was expected, so for a closed video the reward
    // window is left out: at 103.40 s in the example above it reads 1.05 s.
    Report(Violation::NeverAnswered,
           fmt::format("{} got no {} {} ({:.2f} s ago)", Describe(r), rewarded ? "outcome" : "completion", after, Now() - due +
                                                                                                                       options_.answerGrace));
}

void AdRulesChecker::CheckFlags() {
    double now = Now();
    if (flags_.interstitial) {
        bool up = flags_.interstitial();
        // Before the first show ends, lastInterEnd_ is hugely negative, so a flag raised with no
        // interstitial asked is reported at once.
        bool allowed = out_[static_cast<int>(Format::Interstitial)] > 0 || now - lastInterEnd_ <= options_.answerGrace;
        if (up && !allowed) {
            if (!interStuck_)
                Report(Violation::InterstitialFlagStuck,
                       fmt::format("IsShowingAds of the interstitial manager is raised with no interstitial out ({:.2f} s after the last "
                                   "one ended)",
                                   now - lastInterEnd_));
            // Holds back further reports until the flag is seen lowered; a new ad going out
            // meanwhile does not reset it.
            interStuck_ = true;
        } else if (!up) {
            interStuck_ = false;
        }
    }
    if (flags_.rewarded) {
        bool up = flags_.rewarded();
        // The manager may keep its flag up while it waits for a late reward, so the slack is the
        // reward window plus the grace: 3.35 s with the defaults at 60 fps.
        bool allowed = out_[static_cast<int>(Format::Rewarded)] > 0 || now - lastRewardedEnd_ <= RewardWindow() + options_.answerGrace;
        if (up && !allowed) {
            if (!rewardedStuck_)
                Report(Violation::RewardedFlagStuck,
                       fmt::format("IsShowingAds of the rewarded manager is raised with no video out ({:.2f} s after the last one "
                                   "ended)",
                                   now - lastRewardedEnd_));
            rewardedStuck_ = true;
        } else if (!up) {
            rewardedStuck_ = false;
        }
    }
}

void AdRulesChecker::CheckScreen() {
    int fullScreen = 0;
    std::string kinds;
    for (const auto& item : device_.display().items()) {
        if (!IsFullScreenAd(item.kind)) continue;
        ++fullScreen;
        kinds += (kinds.empty() ? "" : ", ") + std::string(Platform::ToString(item.kind));
    }
    // Reported on the step where the second ad appears; overlapping_ then stays set until fewer
    // than two are left, so a long overlap counts once.
    if (fullScreen >= 2 && !overlapping_) Report(Violation::Overlap, "on screen at once: " + kinds);
    overlapping_ = fullScreen >= 2;
}

void AdRulesChecker::AfterStep() {
    // Brings out_ and the shows up to date before the checks below read them.
    Drain();
    CheckScreen();
    CheckFlags();
    for (int id : open_) {
        Request& r = requests_[static_cast<size_t>(id - 1)];
        // Resume requests have no callback, so no answer can be overdue for them.
        if (r.kind != RequestKind::Resume && r.answers == 0 && !r.replaced && !r.overdueReported) CheckOverdue(r);
    }
    // A request stays open while a late show may still be bound to it or an answer is owed.
    double now = Now();
    // A resume request is kept until its show is bound or 5 s have passed. Only the id leaves
    // open_; the record stays in requests_, so a second answer to a finished request is still
    // caught.
    std::erase_if(open_, [&](int id) {
        const Request& r = requests_[static_cast<size_t>(id - 1)];
        if (r.kind == RequestKind::Resume) return r.show >= 0 || now - r.madeAt > 5;
        return r.answers > 0 || r.replaced || r.overdueReported;
    });
    // Not emptied while a facade call is under way. cursor_ must go back to 0 together with the
    // journal, or new entries below the old position would be skipped.
    if (!options_.keepJournal && calls_.empty()) {
        device_.journal().Clear();
        cursor_ = 0;
    }
}

void AdRulesChecker::Finish() {
    Drain();
    // Requests still unanswered are tallied, not reported. open_ is left as it is, so a second
    // call would count them again.
    for (int id : open_) {
        const Request& r = requests_[static_cast<size_t>(id - 1)];
        if (r.kind == RequestKind::Interstitial && r.answers == 0 && !r.replaced) ++counts_.interPending;
        if (r.kind == RequestKind::Rewarded && r.answers == 0) ++counts_.rewardPending;
    }
}

}  // namespace Soak
