/*
 * Plays the consent flow on the context's timers, with the device profile deciding the outcome. An
 * update moves the status to Required or NotRequired, and a form request then shows a screen item
 * only while the status is Required. The answer comes from the player's action or from a timer;
 * both end in Answer, which removes the item, stores the choice and completes the caller.
 * formItem_ is the id of the form on screen, 0 for none, and pendingForm_ is the completion that
 * waits for it.
 */
#include "Platform/Consent/SimulatedConsentSdk.h"

namespace Platform::Consent {

void SimulatedConsentSdk::DoRequestInfoUpdate(const RequestParameters& parameters, Completion onComplete) {
    const ConsentProfile& p = context_.profile().consent;
    bool underAge = parameters.underAgeOfConsent;
    context_.After(p.latency, [this, underAge, onComplete = std::move(onComplete)] {
        // The profile is read again when the timer fires, so a setting changed during the latency
        // still decides the outcome.
        const ConsentProfile& profile = context_.profile().consent;
        std::optional<ConsentError> error;
        // A failed update leaves the status as it was, and so does a successful one after
        // Obtained. Otherwise required = true gives Required, but NotRequired when the player is
        // under age.
        if (profile.updateFails) error = ConsentError{ErrorCode::kInternalError, "The consent information could not be updated"};
        else if (!context_.Online()) error = ConsentError{ErrorCode::kNoConnection, "No internet connection"};
        else if (status_ != ConsentStatus::Obtained)
            SetStatus(profile.required && !underAge ? ConsentStatus::Required : ConsentStatus::NotRequired, std::nullopt);
        Notify("InfoUpdateCompleted", ToJson(error));
        if (onComplete) onComplete(error);
    });
}

void SimulatedConsentSdk::DoLoadAndShowForm(Completion onDismissed) {
    if (status_ == ConsentStatus::Unknown) {
        Complete(0, "FormDismissed", std::move(onDismissed),
                 ConsentError{ErrorCode::kInvalidOperation, "The consent information has not been updated"});
        return;
    }
    if (status_ != ConsentStatus::Required) {
        Complete(0, "FormDismissed", std::move(onDismissed), std::nullopt);
        return;
    }
    if (formItem_ != 0) {
        Complete(0, "FormDismissed", std::move(onDismissed),
                 ConsentError{ErrorCode::kInvalidOperation, "A consent form is already showing"});
        return;
    }
    const ConsentProfile& p = context_.profile().consent;
    context_.After(p.latency, [this, onDismissed = std::move(onDismissed)]() mutable {
        const ConsentProfile& profile = context_.profile().consent;
        std::optional<ConsentError> error;
        // The form is checked for again because two requests can both pass the first check while
        // neither form is up yet; the later one then ends with an error.
        if (profile.formFails) error = ConsentError{ErrorCode::kInternalError, "The consent form could not be loaded"};
        else if (!context_.Online()) error = ConsentError{ErrorCode::kNoConnection, "No internet connection"};
        else if (formItem_ != 0) error = ConsentError{ErrorCode::kInvalidOperation, "A consent form is already showing"};
        if (error) {
            Notify("FormDismissed", ToJson(error));
            if (onDismissed) onDismissed(error);
            return;
        }
        ShowForm(std::move(onDismissed));
    });
}

void SimulatedConsentSdk::ShowForm(Completion onDismissed) {
    pendingForm_ = std::move(onDismissed);
    ScreenItem item;
    item.kind = ItemKind::ConsentForm;
    item.sdk = sdkName();
    item.title = "Test prompt: consent";
    item.text = "This test app and its ad partners would like to use your data to show personalised ads.";
    item.fullScreen = true;
    item.actions = {"consent", "decline"};
    // The id is read from the member when the player acts, since Add has not returned it yet at
    // this point. An action other than "consent" counts as declining.
    item.act = [this](std::string_view action) { Answer(formItem_, action == "consent"); };
    formItem_ = context_.display().Add(std::move(item));
    Notify("FormShown");

    const ConsentProfile& p = context_.profile().consent;
    if (p.form != "ask") {
        // The timer keeps the id of its own form, so if that form is gone by then, Answer ignores
        // it and a newer form stays untouched.
        int shown = formItem_;
        bool consented = p.form == "consent";
        context_.After(p.formDelay, [this, shown, consented] { Answer(shown, consented); });
    }
}

void SimulatedConsentSdk::Answer(int item, bool consented) {
    // With no form up formItem_ is 0, so an item of 0 would match without the first test.
    if (item == 0 || item != formItem_) return;
    context_.display().Remove(formItem_);
    formItem_ = 0;
    // Declining also gives Obtained: the status says that the question was answered, and the
    // choice says how.
    SetStatus(ConsentStatus::Obtained, consented);
    Complete(0, "FormDismissed", std::move(pendingForm_), std::nullopt);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    pendingForm_ = nullptr;
}

}  // namespace Platform::Consent
