/*
 * Turns the values of the ad network SDK into text and JSON, and implements the public calls that
 * the game makes on it. Initialize and LoadAppOpenAd record themselves and then hand over to the
 * virtual Do functions, so the simulation and the null variant leave the same record of a call.
 * The two Create functions build their object here, with a new object id and a weak link to the
 * device.
 */
#include "Platform/Ads/AdNetworkSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace Platform::AdNetwork {

// --- values -------------------------------------------------------------------------------------

std::string AdError::ToString() const { return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, domain); }

std::string ResponseInfo::ToString() const {
    return fmt::format("{{ \"Response ID\": \"{}\", \"Ad Source\": \"{}\" }}", responseId, adSourceName);
}

float AdSize::WidthDp(float screenWidthDp) const {
    return widthDp_ == kFullWidth ? screenWidthDp : static_cast<float>(widthDp_);
}

// On a screen 360 dp wide a full-width adaptive banner gets 360 / 6.4 = 56.25, rounded to 56; at
// 728 dp the result, 114, is cut to 90.
float AdSize::HeightDp(float screenWidthDp) const {
    // Adaptive sizes store a height of 0, so the stored height holds for fixed sizes only.
    if (!adaptive_) return static_cast<float>(heightDp_);
    // The anchored adaptive height grows with the width, between the small and the tall banner.
    return std::clamp(std::round(WidthDp(screenWidthDp) / 6.4f), 50.0f, 90.0f);
}

bool ValidAdUnitId(std::string_view adUnitId) {
    constexpr size_t kPublisherDigits = 16, kSlotDigits = 10;
    // The length, 16 + 1 + 10 = 27, is checked first, so reading the character at index 16 stays
    // inside the string.
    if (adUnitId.size() != kPublisherDigits + 1 + kSlotDigits || adUnitId[kPublisherDigits] != '/') return false;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (size_t i = 0; i < adUnitId.size(); ++i)
        if (i != kPublisherDigits && !std::isdigit(static_cast<unsigned char>(adUnitId[i]))) return false;
    return true;
}

AdError InvalidAdUnitIdError(std::string_view adUnitId) {
    // The domain is not given, so it keeps the default of AdError.
    return {ErrorCode::kInvalidRequest,
            fmt::format("Invalid request: the ad unit ID '{}' is not PUBLISHER/SLOT of 16 and 10 digits", adUnitId)};
}

nlohmann::json ToJson(const AdError& error) {
    return {{"code", error.code}, {"message", error.message}, {"domain", error.domain}};
}

nlohmann::json ToJson(const AdValue& value) {
    return {{"valueMicros", value.valueMicros}, {"precision", ToString(value.precision)}, {"currencyCode", value.currencyCode}};
}

nlohmann::json ToJson(const AdRequest& request) {
    // Starting from an explicit object makes a request without extras come out as {} and not as
    // null.
    nlohmann::json extras = nlohmann::json::object();
    for (const auto& [k, v] : request.extras) extras[k] = v;
    return {{"extras", extras}};
}

std::string_view ToString(Precision precision) {
    switch (precision) {
    case Precision::Unknown: return "Unknown";
    case Precision::Estimated: return "Estimated";
    case Precision::Declared: return "Declared";
    case Precision::Exact: return "Exact";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view ToString(AdPosition position) { return position == AdPosition::Top ? "top" : "bottom"; }

// --- the SDK ------------------------------------------------------------------------------------

void AdNetworkSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Record("Initialize");
    DoInitialize(std::move(onComplete));
}

std::shared_ptr<BannerView> AdNetworkSdk::CreateBannerView(const std::string& adUnitId, const AdSize& size,
                                                           AdPosition position) {
    // The id is drawn before the call is recorded, so the record and the view carry the same one.
    int id = context_.NextObjectId();
    Record("CreateBannerView", {{"adUnitId", adUnitId}, {"size", size.Name()}, {"position", ToString(position)}, {"id", id}});
    return std::make_shared<BannerView>(WeakContext(), absent(), id, adUnitId, size, position);
}

void AdNetworkSdk::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenAdLoadCallback onLoaded) {
    Record("LoadAppOpenAd", {{"adUnitId", adUnitId}, {"request", ToJson(request)}});
    DoLoadAppOpenAd(adUnitId, request, std::move(onLoaded));
}

std::shared_ptr<AdLoader> AdNetworkSdk::CreateAdLoader(const std::string& adUnitId) {
    int id = context_.NextObjectId();
    Record("CreateAdLoader", {{"adUnitId", adUnitId}, {"id", id}});
    return std::make_shared<AdLoader>(WeakContext(), absent(), id, adUnitId);
}

}  // namespace Platform::AdNetwork
