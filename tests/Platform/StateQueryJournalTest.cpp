// State queries are journaled when their answer changes, not every time they are polled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;

struct StateQuery {
    const char* name;
    const char* call;                        // as the journal names it
    std::function<void(DeviceWorld&)> ask;   // one poll, as the game makes it every frame
    std::function<void(DeviceWorld&)> change;  // makes the answer change (stepping frames)
    const char* before;                      // the first entry's arguments, as compact JSON
    const char* after;                       // the entry once the answer changed
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const StateQuery& c, std::ostream* os) { *os << c.name; }
};

// Gives the arguments of each matching entry in journal order. The dump has no spaces and its keys
// are sorted, which is why "answer" stands before "key" in the expected strings.
std::vector<std::string> ArgsOf(DeviceWorld& device, const char* call) {
    std::vector<std::string> args;
    for (const auto& e : device->journal().Find(call)) args.push_back(e.args.dump());
    return args;
}

class StateQueries : public ::testing::TestWithParam<StateQuery> {};

TEST_P(StateQueries, AreJournaledWhenTheAnswerChangesNotWhenPolled) {
    const StateQuery& q = GetParam();
    DeviceWorld device;
    // The first poll is journaled because no earlier answer exists; the four repeats add nothing.
    // The whole list is compared, so a second entry would fail the case.
    for (int i = 0; i < 5; ++i) q.ask(device);
    EXPECT_EQ(ArgsOf(device, q.call), std::vector<std::string>{q.before}) << device.JournalText();

    q.change(device);
    // These polls are spread over frames, unlike the five above, to show that a new frame alone
    // does not cause an entry. Ten polls in all must leave exactly two entries.
    for (int i = 0; i < 5; ++i) {
        q.ask(device);
        device.Step();
    }
    EXPECT_EQ(ArgsOf(device, q.call), (std::vector<std::string>{q.before, q.after})) << device.JournalText();
}

// Serves as the `change` of the InterstitialReady case. The load is requested straight after Init,
// before any frame has been stepped.
void Init(DeviceWorld& d) {
    d->mediation().Init("1a2b3c4d5");
    d->mediation().LoadInterstitial();
    d.Advance(2);  // initialisation, then the load
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateQueries,
    ::testing::Values(
        StateQuery{"InterstitialReady", "mediation.IsInterstitialReady",
                   [](DeviceWorld& d) { d->mediation().IsInterstitialReady(); }, Init, R"({"answer":false})",
                   R"({"answer":true})"},
        StateQuery{"ConsentStatus", "consent.GetConsentStatus",
                   [](DeviceWorld& d) { d->consent().GetConsentStatus(); },
                   [](DeviceWorld& d) {
                       d->consent().RequestInfoUpdate({}, [](std::optional<Consent::ConsentError>) {});
                       d.Advance(1);
                   },
                   R"({"answer":"Unknown"})", R"({"answer":"NotRequired"})"},
        StateQuery{"AttributionInitialized", "attribution.IsInitialized",
                   [](DeviceWorld& d) { d->attribution().IsInitialized(); },
                   [](DeviceWorld& d) {
                       d->attribution().Init("abcdefghij0123456789AB", "");
                       d->attribution().Start();
                       d.Advance(1.5);
                   },
                   R"({"answer":false})", R"({"answer":true})"},
        StateQuery{"RemoteValue", "remoteConfig.GetValue",
                   [](DeviceWorld& d) { d->remoteConfig().GetValue("interstitial_capping_seconds"); },
                   [](DeviceWorld& d) {
                       // The default goes in as the integer 30 and is journaled as the text "30",
                       // with the source changed from None to Default.
                       d->remoteConfig().SetDefaults({{"interstitial_capping_seconds", std::int64_t{30}}});
                       d.Advance(0.5);
                   },
                   R"({"answer":{"source":"None","text":null},"key":"interstitial_capping_seconds"})",
                   R"({"answer":{"source":"Default","text":"30"},"key":"interstitial_capping_seconds"})"}),
    ByName());

// Each key of a query has its own last answer, and an answer that comes back after another is
// journaled again.
TEST(StateQueryJournal, KeysKeepTheirOwnAnswers) {
    DeviceWorld device;
    auto& remote = device->remoteConfig();
    remote.GetValue("a");
    remote.GetValue("b");
    remote.GetValue("a");
    // Three polls give two entries, one per key. If the keys shared a single last answer, asking
    // a, b, a would look like a change each time and give three.
    EXPECT_EQ(device->journal().Count("remoteConfig.GetValue"), 2u);
    EXPECT_EQ(device->journal().Count("remoteConfig.GetValue", R"("key":"a")"), 1u);

    auto done = remote.SetDefaults({{"a", std::string("x")}});
    // New defaults take effect only after frames have run, so asking before completion could still
    // give the old answer.
    ASSERT_TRUE(device.RunUntil([&] { return done.IsCompleted(); }));
    remote.GetValue("a");
    remote.GetValue("b");
    EXPECT_EQ(device->journal().Count("remoteConfig.GetValue", R"("key":"a")"), 2u);
    EXPECT_EQ(device->journal().Count("remoteConfig.GetValue", R"("key":"b")"), 1u) << "b's answer stayed the same";

    // An empty set replaces the earlier defaults instead of adding to them, so "a" loses its
    // value. That answer equals the very first one but is journaled again, because only the last
    // answer is compared.
    done = remote.SetDefaults({});
    ASSERT_TRUE(device.RunUntil([&] { return done.IsCompleted(); }));
    remote.GetValue("a");
    EXPECT_EQ(device->journal().Count("remoteConfig.GetValue", R"("key":"a")"), 3u) << "back to no value";
    EXPECT_EQ(device->journal().Find("remoteConfig.GetValue").back().args.dump(),
              R"({"answer":{"source":"None","text":null},"key":"a"})");
}

}  // namespace
}  // namespace Testing
