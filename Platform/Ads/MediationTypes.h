// The values that the ad mediation SDK's calls and notifications carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::Mediation {

// Error codes of the mediation SDK.
namespace ErrorCode {
inline constexpr int kNotInitialized = 508;  // a load before a successful Init
inline constexpr int kNoFill = 509;
inline constexpr int kNoConnection = 520;
inline constexpr int kNotReady = 524;        // a show with no ad loaded
inline constexpr int kShowFailed = 530;      // the ad could not be shown
inline constexpr int kAnotherAdShowing = 531;
inline constexpr int kNotAvailable = 599;    // the SDK is absent on this device
}  // namespace ErrorCode

// Describes the ad a notification is about.
struct AdInfo {
    std::string adNetwork;     // the network that served it
    std::string instanceName;
    std::string adUnit;        // "interstitial", "rewarded_video", "banner"
    std::string auctionId;
    double revenue = 0;        // USD
};

struct AdError {
    int code = 0;
    std::string description;
};

// The placement of a rewarded video, with its reward.
struct Placement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// The revenue record of one mediated impression.
struct Impression {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::string placement;
    std::string auctionId;
    std::optional<double> revenue;  // USD; none when the network did not report it
};

enum class BannerPosition { Top, Bottom };

// A banner size: the standard banner (optionally as wide as the screen) or the medium rectangle.
class BannerSize {
public:
    static BannerSize Banner() { return BannerSize(false); }
    static BannerSize Rectangle() { return BannerSize(true); }

    // Adaptive width: the banner spans the screen's width.
    void SetAdaptive(bool adaptive) { adaptive_ = adaptive; }
    bool IsAdaptive() const { return adaptive_; }
    bool IsRectangle() const { return rectangle_; }
    // In density-independent pixels; width 0 means the screen's width.
    float widthDp() const { return rectangle_ ? 300.0f : (adaptive_ ? 0.0f : 320.0f); }
    float heightDp() const { return rectangle_ ? 250.0f : 50.0f; }
    std::string_view Name() const { return rectangle_ ? "RECTANGLE" : "BANNER"; }

private:
    explicit BannerSize(bool rectangle) : rectangle_(rectangle) {}
    bool rectangle_;
    bool adaptive_ = false;
};

nlohmann::json ToJson(const AdInfo& info);
nlohmann::json ToJson(const AdError& error);
nlohmann::json ToJson(const Placement& placement);
nlohmann::json ToJson(const std::optional<Impression>& impression);
std::string_view ToString(BannerPosition position);

}  // namespace Platform::Mediation
