/*
 * Holds what both variants of the consent SDK have in common: the status, the player's choice and
 * the file that carries them to the next run. The public calls record themselves first and then
 * hand over to the Do... method of the variant, which reports back through Complete and changes
 * state through SetStatus. The constructor fills the state from the file; SetStatus and Reset
 * write it back.
 */
#include "Platform/Consent/ConsentSdk.h"

#include <stdexcept>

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

// Compares against ToString, so the stored spelling is defined in one place. A new status has to
// join this list too, or a file that holds it is rejected.
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (ToString(s) == name) return s;
    return std::nullopt;
}

nlohmann::json ToJson(const std::optional<ConsentError>& error) {
    if (!error) return {{"error", nullptr}};
    return {{"error", {{"code", error->code}, {"message", error->message}}}};
}

ConsentSdk::ConsentSdk(DeviceContext& context, bool absent)
    : StandIn(context, "consent", absent),
      stored_(absent ? std::filesystem::path() : context.dataFolder(), "consent.json", "the consent status") {
    // Both values are parsed before either member is assigned, so a throw halfway leaves Unknown
    // and no choice together.
    stored_.Read([this](const nlohmann::json& j) {
        auto status = ParseConsentStatus(j.at("status").get<std::string>());
        if (!status) throw std::runtime_error("'status' is no consent status");
        const nlohmann::json& consented = j.at("consented");
        std::optional<bool> choice;
        if (!consented.is_null()) choice = consented.get<bool>();
        status_ = *status;
        choice_ = choice;
    });
}

void ConsentSdk::SetStatus(ConsentStatus status, std::optional<bool> choice) {
    // A call without a choice keeps the earlier answer and does not count it as a change, so
    // repeated updates with the same outcome write nothing.
    bool changed = status != status_ || (choice && choice != choice_);
    status_ = status;
    if (choice) choice_ = choice;
    if (changed) Keep();
}

void ConsentSdk::Keep() {
    stored_.Write({{"status", ToString(status_)}, {"consented", choice_ ? nlohmann::json(*choice_) : nlohmann::json(nullptr)}});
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
    Keep();
}

void ConsentSdk::Complete(double delay, const char* name, Completion completion, std::optional<ConsentError> error) {
    // The error travels twice, as JSON for the delivery and as a value for the completion. An
    // empty completion is allowed; the callback is still delivered.
    Deliver(delay, name, ToJson(error), [completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}

}  // namespace Platform::Consent
