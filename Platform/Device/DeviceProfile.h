// What the simulated device does: one section per stand-in SDK, read from a JSON file
// (`--device-profile FILE`). Every field has a default, so "{}" is a device on which ads fill
// after a short load and every call succeeds. The stand-ins read their section at the moment
// of each request, so a scenario step that changes a setting takes effect at the next request.
// Durations are seconds of real time. docs/platform.md lists every field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// The names that the profile's text settings take (besides those of the SDKs' own values).
namespace ProfileNames {
inline constexpr std::string_view kPlatforms[] = {"Android", "Desktop"};
inline constexpr std::string_view kReachabilities[] = {"none", "carrier", "local"};
inline constexpr std::string_view kRewardTimings[] = {"beforeClose", "afterClose", "never"};
inline constexpr std::string_view kConsentForms[] = {"consent", "decline", "ask"};
inline constexpr std::string_view kNativeAssets[] = {"icon", "adChoices", "headline", "body", "callToAction"};
}  // namespace ProfileNames

// The behaviour of one ad format.
struct AdFormatProfile {
    double fill = 1.0;        // chance that a load fills, 0 to 1
    double latency = 0.5;     // from a load to its answer
    bool showFails = false;   // a show is answered with a show failure
    double autoClose = -1;    // full-screen formats: closes by itself this long after the show; negative: waits for the player
    std::string network = "TestNetwork";  // the network that serves the ads, as ad descriptions name it
    std::string instance = "test_instance";
    double revenue = 0.001;   // USD per impression; negative: impressions carry no revenue

    template <class V>
    void Visit(V& v) {
        v("fill", fill);
        v("latency", latency);
        v("showFails", showFails);
        v("autoClose", autoClose);
        v("network", network);
        v("instance", instance);
        v("revenue", revenue);
    }
};

// When the rewarded video's reward notification comes.
struct RewardProfile {
    std::string timing = "beforeClose";  // "beforeClose" (when the video has been watched), "afterClose", "never"
    double delay = 0;                    // afterClose: this long after the close
    double videoLength = 5;              // the video's countdown; closing earlier earns nothing
    std::string name = "Reward";
    int amount = 1;

    template <class V>
    void Visit(V& v) {
        v("timing", timing);
        v("delay", delay);
        v("videoLength", videoLength);
        v("name", name);
        v("amount", amount);
    }
};

struct MediationProfile {
    bool present = true;
    double initLatency = 0.2;
    AdFormatProfile interstitial;
    AdFormatProfile rewarded;
    AdFormatProfile banner;
    AdFormatProfile mrec;
    RewardProfile reward;

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("initLatency", initLatency);
        v("interstitial", interstitial);
        v("rewarded", rewarded);
        v("banner", banner);
        v("mrec", mrec);
        v("reward", reward);
    }
};

// What a native ad says and which of its view registrations fail.
struct NativeContentProfile {
    std::string headline = "Test ad: MixStage Deluxe";
    std::string body = "This is a test native ad of the stand-in ad network.";
    std::string callToAction = "Install";
    // "icon", "adChoices", "headline", "body", "callToAction": registrations that fail
    std::vector<std::string> failingRegistrations;

    template <class V>
    void Visit(V& v) {
        v("headline", headline);
        v("body", body);
        v("callToAction", callToAction);
        v("failingRegistrations", failingRegistrations);
    }
};

struct AdNetworkProfile {
    bool present = true;
    double initLatency = 0.3;
    AdFormatProfile banner;
    AdFormatProfile mrec;
    AdFormatProfile appOpen;
    AdFormatProfile native;
    bool appOpenAnswersNeither = false;  // an app-open load answers with neither an ad nor an error
    NativeContentProfile nativeContent;

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("initLatency", initLatency);
        v("banner", banner);
        v("mrec", mrec);
        v("appOpen", appOpen);
        v("native", native);
        v("appOpenAnswersNeither", appOpenAnswersNeither);
        v("nativeContent", nativeContent);
    }
};

struct ConsentProfile {
    bool present = true;
    bool required = false;      // the update says a consent form is required
    double latency = 0.3;       // of the information update and of the form's load
    bool updateFails = false;
    bool formFails = false;
    std::string form = "consent";  // the form's answer: "consent", "decline", or "ask" (waits for the player)
    double formDelay = 1.0;        // how long the form shows before it answers by itself

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("required", required);
        v("latency", latency);
        v("updateFails", updateFails);
        v("formFails", formFails);
        v("form", form);
        v("formDelay", formDelay);
    }
};

struct AttributionProfile {
    bool present = true;
    double initDelay = 1.0;  // from the start of the SDK to its initialised state

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("initDelay", initDelay);
    }
};

struct AnalyticsProfile {
    bool present = true;
    std::string status = "Available";  // the dependency check's answer (a DependencyStatus name)
    double checkLatency = 0.2;

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("status", status);
        v("checkLatency", checkLatency);
    }
};

struct RemoteConfigProfile {
    bool present = true;
    double defaultsLatency = 0.05;
    double fetchLatency = 1.0;
    bool fetchFails = false;
    std::map<std::string, std::string> values;  // the server's values, as text

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("defaultsLatency", defaultsLatency);
        v("fetchLatency", fetchLatency);
        v("fetchFails", fetchFails);
        if constexpr (requires { v.TextMap("values", values); }) v.TextMap("values", values);
    }
};

struct MessagingProfile {
    bool present = true;
    std::string token = "test-push-token";
    double tokenDelay = 1.0;  // from the device's start to the token
    double subscribeLatency = 0.5;
    bool subscribeFails = false;

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("token", token);
        v("tokenDelay", tokenDelay);
        v("subscribeLatency", subscribeLatency);
        v("subscribeFails", subscribeFails);
    }
};

struct NotificationsProfile {
    bool present = true;
    // The player's answer to the permission prompt: "allowed", "denied", "deniedDontAskAgain",
    // "blocked", or "ask" (waits for the player or a scenario step).
    std::string answer = "allowed";
    int pendingFrames = 5;       // frames the prompt stays before the answer
    int utcOffsetMinutes = 0;    // the device's local time, for fire times

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("answer", answer);
        v("pendingFrames", pendingFrames);
        v("utcOffsetMinutes", utcOffsetMinutes);
    }
};

struct ReviewProfile {
    bool present = true;
    double requestLatency = 0.5;
    bool requestFails = false;
    bool showsSheet = true;     // the store may decline to show its sheet
    double sheetDuration = 2.0; // until the sheet closes by itself; negative: waits for the player

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("requestLatency", requestLatency);
        v("requestFails", requestFails);
        v("showsSheet", showsSheet);
        v("sheetDuration", sheetDuration);
    }
};

struct UpdateProfile {
    bool present = true;
    std::string availability = "notAvailable";  // "unknown", "notAvailable", "available", "inProgress"
    int priority = 0;
    double latency = 0.5;
    std::string error;          // an UpdateErrorCode name: the information query fails with it
    double flowDuration = 3.0;  // of the update flow; negative: waits for the player

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("availability", availability);
        v("priority", priority);
        v("latency", latency);
        v("error", error);
        v("flowDuration", flowDuration);
    }
};

struct AndroidProfile {
    bool present = true;
    int apiLevel = 34;
    std::string failingCall;        // a bridge method ("startActivity", ...) that throws
    double shareSheetDuration = 2.0; // until the share sheet closes by itself; negative: waits

    template <class V>
    void Visit(V& v) {
        v("present", present);
        v("apiLevel", apiLevel);
        v("failingCall", failingCall);
        v("shareSheetDuration", shareSheetDuration);
    }
};

struct DeviceProfile {
    std::string name = "default";
    std::string platform;      // "Android" or "Desktop": the application facts' platform; empty: as the host set it
    std::string reachability;  // "none", "carrier", "local": the starting reachability; empty: as the host set it
    bool pausesApplication = true;       // full-screen ads and other activities pause the game while they show
    bool clickLeavesApplication = true;  // an ad click takes the player out of the game for a while
    double awayAfterClick = 1.0;
    int64_t seed = 1;                    // of the fill draws

    MediationProfile mediation;
    AdNetworkProfile adNetwork;
    ConsentProfile consent;
    AttributionProfile attribution;
    AnalyticsProfile analytics;
    RemoteConfigProfile remoteConfig;
    MessagingProfile messaging;
    NotificationsProfile notifications;
    ReviewProfile review;
    UpdateProfile update;
    AndroidProfile android;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("platform", platform);
        v("reachability", reachability);
        v("pausesApplication", pausesApplication);
        v("clickLeavesApplication", clickLeavesApplication);
        v("awayAfterClick", awayAfterClick);
        v("seed", seed);
        v("mediation", mediation);
        v("adNetwork", adNetwork);
        v("consent", consent);
        v("attribution", attribution);
        v("analytics", analytics);
        v("remoteConfig", remoteConfig);
        v("messaging", messaging);
        v("notifications", notifications);
        v("review", review);
        v("update", update);
        v("android", android);
    }

    // Reads a profile; throws Engine::AssetError naming `file` and the field for a field of the
    // wrong type, an unknown field, a value out of range or an unknown name.
    static DeviceProfile FromJson(const nlohmann::json& json, const std::string& file);
    static DeviceProfile Load(const std::filesystem::path& file);

    // Checks the values (ranges and names); throws Engine::AssetError naming `file` and the field.
    void Validate(const std::string& file) const;

    // The device inside the engine's editor: `base` with every SDK absent (their null variants
    // answer every request) and the platform left as the host set it.
    static DeviceProfile InEditor(DeviceProfile base);
};

}  // namespace Platform
