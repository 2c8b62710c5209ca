// The consent SDK simulated from the device profile's "consent" section: the update says
// whether a form is required, and the form answers as the profile says after its delay, or
// waits for the player ("ask").
#pragma once

#include "Platform/Consent/ConsentSdk.h"

namespace Platform::Consent {

class SimulatedConsentSdk final : public ConsentSdk {
public:
    explicit SimulatedConsentSdk(DeviceContext& context) : ConsentSdk(context, false) {}

    bool formShowing() const { return formItem_ != 0; }

private:
    void DoRequestInfoUpdate(const RequestParameters& parameters, Completion onComplete) override;
    void DoLoadAndShowForm(Completion onDismissed) override;
    void ShowForm(Completion onDismissed);
    void Answer(int item, bool consented);

    int formItem_ = 0;
    Completion pendingForm_;
};

}  // namespace Platform::Consent
