// The consent SDK of a device that does not have it: every call completes with an error
// (kNotAvailable), so a caller waiting for consent goes on.
#pragma once

#include "Platform/Consent/ConsentSdk.h"

namespace Platform::Consent {

class NullConsentSdk final : public ConsentSdk {
public:
    explicit NullConsentSdk(DeviceContext& context) : ConsentSdk(context, true) {}

private:
    void DoRequestInfoUpdate(const RequestParameters&, Completion onComplete) override {
        Complete(0, "InfoUpdateCompleted", std::move(onComplete), NotAvailable());
    }
    void DoLoadAndShowForm(Completion onDismissed) override {
        Complete(0, "FormDismissed", std::move(onDismissed), NotAvailable());
    }
    static ConsentError NotAvailable() { return {ErrorCode::kNotAvailable, "The consent SDK is not available on this device"}; }
};

}  // namespace Platform::Consent
