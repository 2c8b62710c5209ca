// The values of the store's in-app update: availability, error codes, the update information
// and the options of the two update flows.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Platform::Update {

// InProgress: an update that the developer started is under way.
enum class UpdateAvailability { Unknown, NotAvailable, Available, InProgress };

enum class UpdateErrorCode {
    NoError,
    Unknown,
    ApiNotAvailable,
    NoNetwork,
    InvalidRequest,
    UpdateNotAvailable,
    InstallNotAllowed,
    UserCanceled,
};

enum class UpdateType { Immediate, Flexible };

// How a started update ended.
enum class UpdateStatus { Installed, Downloaded, Canceled };

struct UpdateInfo {
    int id = 0;
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int priority = 0;  // 0 to 5, as the developer set it for the release
    int availableVersionCode = 0;
    bool immediateAllowed = false;
    bool flexibleAllowed = false;
};

struct UpdateOptions {
    UpdateType type = UpdateType::Flexible;
    bool allowAssetPackDeletion = false;

    static UpdateOptions Immediate(bool allowAssetPackDeletion) {
        return {UpdateType::Immediate, allowAssetPackDeletion};
    }
    static UpdateOptions Flexible(bool allowAssetPackDeletion) {
        return {UpdateType::Flexible, allowAssetPackDeletion};
    }
};

std::string_view ToString(UpdateAvailability availability);
std::string_view ToString(UpdateErrorCode code);
std::string_view ToString(UpdateType type);
std::string_view ToString(UpdateStatus status);
// The profile's names: "unknown", "notAvailable", "available", "inProgress".
std::optional<UpdateAvailability> ParseAvailability(std::string_view name);
// An UpdateErrorCode by its name ("NoNetwork", ...).
std::optional<UpdateErrorCode> ParseUpdateErrorCode(std::string_view name);
std::vector<std::string_view> AvailabilityNames();
std::vector<std::string_view> UpdateErrorCodeNames();

}  // namespace Platform::Update
