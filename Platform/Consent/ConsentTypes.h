// The values of the consent SDK's calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::Consent {

namespace ErrorCode {
inline constexpr int kInternalError = 1;
inline constexpr int kNoConnection = 2;
inline constexpr int kInvalidOperation = 3;  // a form before an update, or while one shows
inline constexpr int kNotAvailable = 99;     // the SDK is absent on this device
}  // namespace ErrorCode

struct RequestParameters {
    // The player is under the age of consent: no consent form is required for them.
    bool underAgeOfConsent = false;
};

// What a consent call reports when it did not succeed.
struct ConsentError {
    int code = 0;
    std::string message;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

std::string_view ToString(ConsentStatus status);
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name);
nlohmann::json ToJson(const std::optional<ConsentError>& error);

}  // namespace Platform::Consent
