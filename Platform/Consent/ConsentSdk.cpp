#include "Platform/Consent/ConsentSdk.h"

namespace Platform::Consent {

std::string_view ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

nlohmann::json ToJson(const std::optional<ConsentError>& error) {
    if (!error) return {{"error", nullptr}};
    return {{"error", {{"code", error->code}, {"message", error->message}}}};
}

void ConsentSdk::RequestInfoUpdate(const RequestParameters& parameters, Completion onComplete) {
    Record("RequestInfoUpdate", {{"underAgeOfConsent", parameters.underAgeOfConsent}});
    lastParameters_ = parameters;
    DoRequestInfoUpdate(parameters, std::move(onComplete));
}

void ConsentSdk::LoadAndShowFormIfRequired(Completion onDismissed) {
    Record("LoadAndShowFormIfRequired");
    DoLoadAndShowForm(std::move(onDismissed));
}

void ConsentSdk::Reset() {
    Record("Reset");
    status_ = ConsentStatus::Unknown;
    choice_.reset();
}

void ConsentSdk::Complete(double delay, const char* name, Completion completion, std::optional<ConsentError> error) {
    Deliver(delay, name, ToJson(error), [completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}

}  // namespace Platform::Consent
