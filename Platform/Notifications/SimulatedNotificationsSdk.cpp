#include "Platform/Notifications/SimulatedNotificationsSdk.h"

namespace Platform::Notifications {

void SimulatedNotificationsSdk::DoRequestPermission(std::shared_ptr<PermissionRequest::State> state) {
    waiting_.push_back(state);
    bool decidedForGood = permission_ == PermissionStatus::Allowed || permission_ == PermissionStatus::DeniedDontAskAgain ||
                          permission_ == PermissionStatus::NotificationsBlockedForApp;
    if (decidedForGood) {
        // No prompt: the answer is known, and comes at the next step.
        PermissionStatus known = permission_;
        context_.AfterFrames(1, [this, known] {
            if (!waiting_.empty()) Answer(known);
        });
        return;
    }
    const DeviceProfile& profile = context_.profile();
    if (profile.android.apiLevel < kPermissionPromptApiLevel) {
        // No prompt on this OS level: the permission is the app's from the install on, unless
        // the player blocked its notifications in the settings.
        PermissionStatus known = profile.notifications.answer == "blocked" ? PermissionStatus::NotificationsBlockedForApp
                                                                           : PermissionStatus::Allowed;
        context_.AfterFrames(1, [this, known] {
            if (!waiting_.empty()) Answer(known);
        });
        return;
    }
    if (promptItem_ == 0) ShowPrompt();
}

void SimulatedNotificationsSdk::ShowPrompt() {
    ScreenItem item;
    item.kind = ItemKind::PermissionPrompt;
    item.sdk = sdkName();
    item.title = "Test prompt: notifications";
    item.text = "Allow MixStage to send you notifications?";
    item.fullScreen = true;
    item.actions = {"allow", "deny"};
    item.act = [this](std::string_view action) {
        AnswerPrompt(action == "allow" ? PermissionStatus::Allowed : PermissionStatus::Denied);
    };
    promptItem_ = context_.display().Add(std::move(item));
    // The prompt is the system's dialog in front of the game's activity, which pauses the game
    // like the other system screens until it is answered.
    promptPaused_ = context_.Cover(context_.profile().pausesApplication);
    Notify("PermissionPromptShown");

    const NotificationsProfile& p = context_.profile().notifications;
    if (p.answer == "ask") return;
    PermissionStatus answer = ParsePermissionAnswer(p.answer).value_or(PermissionStatus::Denied);
    int generation = ++promptGeneration_;
    // The player answers on the prompt while the game is held: the device's steps count.
    context_.AfterFramesOnDevice(p.pendingFrames, [this, generation, answer] {
        if (generation == promptGeneration_ && promptItem_ != 0) ClosePrompt(answer);
    });
}

bool SimulatedNotificationsSdk::AnswerPrompt(PermissionStatus status) {
    if (promptItem_ == 0) return false;
    ClosePrompt(status);
    return true;
}

void SimulatedNotificationsSdk::ClosePrompt(PermissionStatus status) {
    context_.display().Remove(promptItem_);
    promptItem_ = 0;
    ++promptGeneration_;
    context_.Uncover(promptPaused_);
    promptPaused_ = false;
    Answer(status);
}

}  // namespace Platform::Notifications
