// The values that the ad network SDK's calls and notifications carry.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::AdNetwork {

// Error codes of the ad network SDK.
namespace ErrorCode {
inline constexpr int kInternalError = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetworkError = 2;
inline constexpr int kNoFill = 3;
inline constexpr int kAdAlreadyUsed = 10;      // an app-open ad shows once
inline constexpr int kAnotherAdShowing = 11;
inline constexpr int kAdDestroyed = 12;
inline constexpr int kNotAvailable = 99;       // the SDK is absent on this device
}  // namespace ErrorCode

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "ad-network";
    // "Code: 3, Message: No fill, Domain: ad-network"
    std::string ToString() const;
};

// How sure the network is of a paid value.
enum class Precision { Unknown = 0, Estimated = 1, Declared = 2, Exact = 3 };

// What one impression earned.
struct AdValue {
    int64_t valueMicros = 0;  // millionths of the currency unit
    Precision precision = Precision::Unknown;
    std::string currencyCode;
};

enum class AdPosition { Top, Bottom };

class AdSize {
public:
    // As wide as the screen, for AnchoredAdaptive.
    static constexpr int kFullWidth = -1;

    // A banner anchored to an edge, `widthDp` wide (kFullWidth: the screen), its height chosen
    // by the network for the current orientation.
    static AdSize AnchoredAdaptive(int widthDp) { return AdSize(widthDp, 0, true); }
    static AdSize MediumRectangle() { return AdSize(300, 250, false); }

    bool IsAdaptive() const { return adaptive_; }
    bool IsFullWidth() const { return widthDp_ == kFullWidth; }
    // The size in density-independent pixels on a screen `screenWidthDp` wide.
    float WidthDp(float screenWidthDp) const;
    float HeightDp(float screenWidthDp) const;
    std::string_view Name() const { return adaptive_ ? "ANCHORED_ADAPTIVE" : "MEDIUM_RECTANGLE"; }

private:
    AdSize(int w, int h, bool adaptive) : widthDp_(w), heightDp_(h), adaptive_(adaptive) {}
    int widthDp_;
    int heightDp_;
    bool adaptive_;
};

struct AdRequest {
    std::map<std::string, std::string> extras;  // e.g. "collapsible" = "bottom"
};

// Where a loaded ad came from.
struct ResponseInfo {
    std::string responseId;
    std::string adSourceName;
    std::string ToString() const;
};

struct InitializationStatus {
    bool initialized = false;
    std::map<std::string, std::string> adapters;  // adapter name -> "Ready" or why not
};

// Ad unit ids as the network issues them: "PUBLISHER/SLOT", the publisher's 16 digits and the
// slot's 10 ("0000000000000000/0000000000"). Anything else is refused before a load starts.
bool ValidAdUnitId(std::string_view adUnitId);
// What a load with a malformed ad unit id fails with: kInvalidRequest, naming the id.
AdError InvalidAdUnitIdError(std::string_view adUnitId);

nlohmann::json ToJson(const AdError& error);
nlohmann::json ToJson(const AdValue& value);
nlohmann::json ToJson(const AdRequest& request);
std::string_view ToString(Precision precision);
std::string_view ToString(AdPosition position);

}  // namespace Platform::AdNetwork
