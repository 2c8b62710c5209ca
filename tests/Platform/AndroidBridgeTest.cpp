/*
 * Drives the simulated Android bridge of a test device, first through a complete share flow and
 * then through single calls that have to fail. Share holds its bridge objects in scoped handles,
 * so the tests can expect liveObjects() to be zero after a normal return and after an exception.
 * What happened is read from the bridge's own state, the display's items and the journal. A
 * profile adjusted before the DeviceWorld is built sets the API level, the call that fails and
 * whether Android is there. The wrong uses of the bridge form a table that feeds one parameterised
 * test.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "Platform/Android/JavaRuntime.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Android;

// The share flow as the settings screen runs it: every bridge object is released, also when
// a step throws, and the failure is then passed on.
void Share(AndroidBridge& bridge, const std::string& text) {
    // Locals are destroyed in reverse order, so the chooser goes first and the player class last.
    BridgeHandle<JavaObject> player(bridge.FindClass(kPlayerClassName));
    BridgeHandle<JavaObject> activity(player->GetStatic<std::shared_ptr<JavaObject>>("currentActivity"));
    BridgeHandle<JavaObject> intentClass(bridge.FindClass(kIntentClassName));
    BridgeHandle<JavaObject> intent(bridge.NewObject(kIntentClassName));
    intent->Call("setAction", {std::string("android.intent.action.SEND")});
    intent->Call("setType", {std::string("text/plain")});
    intent->Call("putExtra", {std::string("android.intent.extra.TEXT"), text});
    // A static method is called on the class object, which is why intentClass is held besides the
    // intent instance. The title given here is the one the display later shows on the sheet.
    BridgeHandle<JavaObject> chooser(
        intentClass->CallStatic<std::shared_ptr<JavaObject>>("createChooser", {intent.get(), std::string("Share via")}));
    activity->Call("startActivity", {chooser.get()});
}

TEST(Android, TheShareFlowOpensTheShareSheetWithTheTextAndPausesTheGame) {
    DeviceWorld device;
    const std::string text = "Check out My Awesome Game!\nhttps://example.org/game";
    Share(device->android(), text);
    // Share has returned and its objects are gone, yet the sheet stays up: its life does not hang
    // on the Java objects that opened it.
    EXPECT_EQ(device->android().liveObjects(), 0);
    ASSERT_TRUE(device->android().shareSheetShowing());
    EXPECT_EQ(device->android().sharedTexts(), std::vector<std::string>{text});
    const ScreenItem* sheet = device->display().TopFullScreen();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title, "Share via");
    EXPECT_EQ(sheet->text, text);
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused) << "the share sheet is another activity in front";
    EXPECT_TRUE(device->journal().Contains("android.Activity.startActivity"));
    EXPECT_TRUE(device->journal().Contains("android.Intent.Dispose"));

    // The extra 0.1 s carries the clock past the end of the sheet's time instead of landing on it.
    device.Advance(device->profile().android.shareSheetDuration + 0.1);
    EXPECT_FALSE(device->android().shareSheetShowing());
    EXPECT_FALSE(device.world.runtime.app().isPaused);
}

TEST(Android, AFailingStepThrowsAndEveryObjectIsStillReleased) {
    DeviceProfile p;
    // startActivity is the last call in Share, so all five handles are held when it throws and
    // each has to be unwound.
    p.android.failingCall = "startActivity";
    DeviceWorld device(p);
    EXPECT_THROW(Share(device->android(), "text"), JavaException);
    EXPECT_EQ(device->android().liveObjects(), 0);
    EXPECT_FALSE(device->android().shareSheetShowing());
}

TEST(Android, TheBridgeCountsObjectsThatAreNotReleased) {
    DeviceWorld device;
    // No handles here, so nothing is released until Dispose is called. Class objects count as well
    // as instances, which makes two.
    auto intent = device->android().NewObject(kIntentClassName);
    auto player = device->android().FindClass(kPlayerClassName);
    EXPECT_EQ(device->android().liveObjects(), 2);
    intent->Dispose();
    // Releasing twice must count once: the total goes from 2 to 1, not to 0.
    intent->Dispose();
    EXPECT_EQ(device->android().liveObjects(), 1);
    EXPECT_THROW(intent->Call("setType", {std::string("text/plain")}), JavaException) << "a released object is unusable";
    player->Dispose();
    EXPECT_EQ(device->android().liveObjects(), 0);
}

TEST(Android, TheOsApiLevelComesFromTheProfile) {
    DeviceProfile p;
    p.android.apiLevel = 33;
    DeviceWorld device(p);
    BridgeHandle<JavaObject> version(device->android().FindClass(kBuildVersionClassName));
    EXPECT_EQ(version->GetStatic<int>("SDK_INT"), 33);
}

struct BadCall {
    const char* name;
    std::function<void(AndroidBridge&)> call;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const BadCall& c, std::ostream* os) { *os << c.name; }
};

class BadBridgeCalls : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadBridgeCalls, ThrowAJavaException) {
    DeviceWorld device;
    EXPECT_THROW(GetParam().call(device->android()), JavaException);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBridgeCalls,
    ::testing::Values(BadCall{"UnknownClass", [](AndroidBridge& b) { b.FindClass("android.app.NoSuchThing"); }},
                      BadCall{"UnknownMethod",
                              [](AndroidBridge& b) {
                                  BridgeHandle<JavaObject> i(b.NewObject(kIntentClassName));
                                  // The class and the object are valid, so the method name alone
                                  // is at fault.
                                  i->Call("setWhatever", {std::string("x")});
                              }},
                      BadCall{"WrongArgumentType",
                              [](AndroidBridge& b) {
                                  BridgeHandle<JavaObject> i(b.NewObject(kIntentClassName));
                                  i->Call("setType", {42});
                              }},
                      BadCall{"WrongResultType",
                              [](AndroidBridge& b) {
                                  BridgeHandle<JavaObject> v(b.FindClass(kBuildVersionClassName));
                                  // The field exists and reads as an int elsewhere; asking for a
                                  // string has to throw, not convert.
                                  v->GetStatic<std::string>("SDK_INT");
                              }},
                      BadCall{"AnActivityForAnIntentNobodyHandles",
                              [](AndroidBridge& b) {
                                  BridgeHandle<JavaObject> player(b.FindClass(kPlayerClassName));
                                  BridgeHandle<JavaObject> activity(player->GetStatic<std::shared_ptr<JavaObject>>("currentActivity"));
                                  BridgeHandle<JavaObject> i(b.NewObject(kIntentClassName));
                                  // Unlike in Share, the intent has been given no action, type or
                                  // text.
                                  activity->Call("startActivity", {i.get()});
                              }}),
    ByName());

TEST(Android, OffAndroidEveryBridgeCallThrows) {
    DeviceProfile p;
    p.android.present = false;
    DeviceWorld device(p);
    EXPECT_THROW(Share(device->android(), "text"), JavaException);
    EXPECT_EQ(device->android().liveObjects(), 0);
    // FindClass is Share's first bridge call, so it throws before any object is made, but the
    // journal still records it.
    EXPECT_TRUE(device->journal().Find("android.FindClass")[0].absent);
}

}  // namespace
}  // namespace Testing
