/*
 * Swaps the ads while the settings are up and carries out the rate and share buttons. OnShow sets
 * swapped_ and OnDisable clears it, so the banner is brought back only after a show. Share builds
 * one text and picks the route by platform: ShareOnAndroid drives Android's Intent class through
 * the Java bridge, while CopyToClipboard reports its result with a toast.
 */
#include "Game/UI/SettingUI/SettingUI.h"

#include <exception>
#include <memory>

#include "Engine/Core/Application.h"
#include "Engine/Log/Log.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Android/JavaObject.h"
#include "Platform/Android/JavaRuntime.h"
#include "Platform/Device/Device.h"

namespace Game::UI::SettingUI {
namespace {

using Platform::Android::BridgeHandle;
using Platform::Android::JavaException;
using Platform::Android::JavaObject;

constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kPlainText = "text/plain";
constexpr const char* kExtraText = "android.intent.extra.TEXT";

MainGame::Services::AdsService::IAdService* Ads() { return MainGame::Services::AdsService::AdService::instance.get(); }

// A bridge object that must be there: none (a null reference from the runtime) is a failure
// of the call that gave it, not something to call through.
std::shared_ptr<JavaObject> Required(std::shared_ptr<JavaObject> object, const char* what) {
    // Failing here names the object that was missing: without a current activity the text is
    // "java.lang.NullPointerException: the current activity is null".
    if (!object) throw JavaException(std::string("java.lang.NullPointerException: ") + what + " is null");
    return object;
}

}  // namespace

std::string SettingUI::ShareText() const { return "Check out " + gameName + "!\n" + gameLink; }

void SettingUI::OnShow() {
    // Set even when no ad service is running. A second show before OnDisable leaves it true, so
    // one OnDisable still undoes both.
    swapped_ = true;
    if (auto* ads = Ads()) {
        ads->DisplayMRec();
        ads->HideBanner();
    }
}

void SettingUI::OnDisable() {
    if (!swapped_) return;
    // Cleared before the ads are touched, so a further OnDisable without a new show returns above.
    swapped_ = false;
    if (auto* ads = Ads()) {
        ads->DisplayBanner();
        ads->HideMRec();
    }
}

void SettingUI::RateMe() {
    auto* review = MainGame::Services::RatingService::InAppReviewService::instance.get();
    if (!review) {
        MainGame::Services::Utils::GameLogger::LogError("SettingUI: no review service is running; the store page is not opened");
        return;
    }
    review->OpenStoreReview();
}

void SettingUI::Share() {
    const std::string text = ShareText();
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) ShareOnAndroid(text);
    else CopyToClipboard(text);
}

void SettingUI::ShareOnAndroid(const std::string& text) {
    Platform::Device* device = Platform::Device::CurrentOrNull();
    if (!device) {
        Engine::Log::Error("SettingUI: Share failed: there is no Android runtime to share through");
        return;
    }
    // Each handle releases its object when it goes, also when a later call throws, so that
    // no bridge object outlives the share whatever happens.
    try {
        // Inside the try, so that an exception from reaching the bridge is logged like one from
        // the calls below.
        auto& bridge = device->android();
        BridgeHandle<JavaObject> player(bridge.FindClass(Platform::Android::kPlayerClassName));
        BridgeHandle<JavaObject> activity(
            Required(player->GetStatic<std::shared_ptr<JavaObject>>("currentActivity"), "the current activity"));
        BridgeHandle<JavaObject> intent(bridge.NewObject(Platform::Android::kIntentClassName));
        intent->Call("setAction", {std::string(kActionSend)});
        intent->Call("setType", {std::string(kPlainText)});
        // Android's receiving apps read shared plain text from this extra, so the whole message,
        // name and link, travels here.
        intent->Call("putExtra", {std::string(kExtraText), text});
        // createChooser is a static method of Android's Intent, so it is called on the class and
        // takes the intent built above as its argument.
        BridgeHandle<JavaObject> intentClass(bridge.FindClass(Platform::Android::kIntentClassName));
        BridgeHandle<JavaObject> chooser(Required(
            intentClass->CallStatic<std::shared_ptr<JavaObject>>("createChooser", {intent.get(), std::string(kShareTitle)}),
            "the chooser"));
        // Launches the chooser, which wraps the intent, and not the intent itself; this is what
        // puts the title kShareTitle on the sheet.
        activity->Call("startActivity", {chooser.get()});
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SettingUI: Share failed: ") + e.what());
    }
}

void SettingUI::CopyToClipboard(const std::string& text) {
    // The toast appears on success and on failure, since the clipboard gives the player no visible
    // sign of its own; only the failure is logged as well.
    if (Engine::Clipboard::SetText(text)) {
        PalloxLibs::ToastUI::ToastUIScript::ShowToast(kCopiedToast);
    } else {
        Engine::Log::Error("SettingUI: Share failed: the text could not be put on the clipboard");
        PalloxLibs::ToastUI::ToastUIScript::ShowToast(kNotCopiedToast);
    }
}

}  // namespace Game::UI::SettingUI
