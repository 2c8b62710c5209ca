// The consent SDK as the game calls it: update the consent information with request
// parameters, then load and show the consent form when one is required. Both report through a
// completion that carries an error or none, called once on the main thread in a later frame
// step. The device's `consent()` is the simulation or, when the profile marks the SDK absent,
// the null variant (which answers every call with an error, so start-up goes on). The
// simulation keeps the status and the player's answer in "consent.json" in the data folder, so
// a later run starts with them (and shows no form again once consent is obtained).
#pragma once

#include <functional>
#include <optional>

#include "Platform/Consent/ConsentTypes.h"
#include "Platform/Device/StandIn.h"
#include "Platform/Device/StoredFile.h"

namespace Platform::Consent {

using Completion = std::function<void(std::optional<ConsentError> error)>;

class ConsentSdk : public StandIn {
public:
    void RequestInfoUpdate(const RequestParameters& parameters, Completion onComplete);
    // Shows the form when the last update said one is required; completes when the player has
    // answered it, at once when none is needed, or with an error.
    void LoadAndShowFormIfRequired(Completion onDismissed);
    ConsentStatus GetConsentStatus() {
        Query("GetConsentStatus", ToString(status_));
        return status_;
    }
    bool CanRequestAds() {
        return Query("CanRequestAds", status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired);
    }
    // Forgets the status (as after reinstalling).
    void Reset();

    // --- state, for tests ---
    ConsentStatus status() const { return status_; }
    // The player's answer to the form: true consented, false declined; none before an answer.
    std::optional<bool> choice() const { return choice_; }
    const std::optional<RequestParameters>& lastParameters() const { return lastParameters_; }

protected:
    // The simulation starts with the status and answer the data folder kept from the last run.
    ConsentSdk(DeviceContext& context, bool absent);

    virtual void DoRequestInfoUpdate(const RequestParameters& parameters, Completion onComplete) = 0;
    virtual void DoLoadAndShowForm(Completion onDismissed) = 0;

    // Delivers `error` (or none) to `completion` as the callback `name`.
    void Complete(double delay, const char* name, Completion completion, std::optional<ConsentError> error);
    // Sets the status (and the answer, when one is given) and keeps them for the next run, as
    // the SDK keeps the consent information on the phone.
    void SetStatus(ConsentStatus status, std::optional<bool> choice);

    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> choice_;
    std::optional<RequestParameters> lastParameters_;

private:
    void Keep();

    StoredFile stored_;
};

}  // namespace Platform::Consent
