/*
 * Turns a JSON device profile into a checked DeviceProfile, or throws an AssetError that names the
 * file and the field. FromJson walks the same Visit methods in two passes, first through the
 * engine's parser and then through ExtrasReader, which fills the text maps and collects the known
 * names. Validate then checks ranges and names on the finished struct, so defaults are checked as
 * well as values from the file. InEditor uses Visit for another purpose: it switches sections off
 * in a copy.
 */
#include "Platform/Device/DeviceProfile.h"

#include <set>
#include <span>

#include <fmt/format.h>

#include "Engine/Core/Resources.h"
#include "Platform/Analytics/AnalyticsTypes.h"
#include "Platform/Notifications/NotificationTypes.h"
#include "Platform/Store/UpdateTypes.h"

namespace Platform {
namespace {

// Reads what the engine's data-asset reader leaves out (the text maps) and refuses fields that
// no profile has: a misspelt setting would otherwise be ignored without a word.
class ExtrasReader {
public:
    ExtrasReader(const nlohmann::json& object, std::string file, std::string path)
        : object_(object), file_(std::move(file)), path_(std::move(path)) {}

    // Visit calls this for each ordinary field. The name is recorded whether or not the JSON holds
    // it, since RefuseUnknown compares the JSON's keys with this set. Plain values are left as the
    // engine's parser set them; only nested sections are entered.
    template <class F>
    void operator()(const char* name, F& field) {
        known_.insert(name);
        if constexpr (Engine::DataAssetType<F>) {
            auto it = object_.find(name);
            if (it != object_.end() && it->is_object()) {
                // Each nested object gets its own reader and so its own set of names: a key that
                // is valid in one section is still refused in another. The prefix grows with the
                // depth, so a stray key "fil" inside "rewarded" inside "mediation" is reported as
                // "mediation.rewarded.fil".
                ExtrasReader nested(*it, file_, Path(name) + ".");
                field.Visit(nested);
                nested.RefuseUnknown();
            }
        }
    }

    // RemoteConfigProfile::Visit calls this only on visitors that have a TextMap method, so its
    // name and signature must keep matching that requires-test; otherwise the map is skipped at
    // compile time and its key is refused as unknown.
    void TextMap(const char* name, std::map<std::string, std::string>& map) {
        known_.insert(name);
        auto it = object_.find(name);
        if (it == object_.end()) return;
        if (!it->is_object()) Fail(Path(name), "must be an object of keys and values");
        // The file's map replaces the default entries and is not merged with them; a file without
        // the key keeps the defaults.
        map.clear();
        for (const auto& [key, value] : it->items()) {
            if (value.is_string()) map[key] = value.get<std::string>();
            else if (value.is_boolean()) map[key] = value.get<bool>() ? "true" : "false";
            else if (value.is_number()) map[key] = value.dump();
            else Fail(Path(name) + "." + key, "must be a string, a boolean or a number");
        }
    }

    // Must run after Visit has gone through the whole section, because until then known_ is
    // incomplete and valid keys would be refused.
    void RefuseUnknown() const {
        for (const auto& [key, value] : object_.items())
            if (!known_.count(key)) Fail(Path(key), "is not a field of a device profile");
    }

private:
    std::string Path(const std::string& name) const { return path_ + name; }
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw Engine::AssetError(fmt::format("{}: field '{}' {}", file_, path, what));
    }

    // Held by reference: the JSON must outlive the reader.
    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::set<std::string, std::less<>> known_;
};

class Checker {
public:
    explicit Checker(const std::string& file) : file_(file) {}

    void Range(const std::string& path, double value, double low, double high) const {
        // Written as a negated test so that NaN, for which every comparison is false, fails too.
        // Both ends are allowed.
        if (!(value >= low && value <= high))
            Fail(path, fmt::format("must be between {} and {}, but is {}", low, high, value));
    }
    void AtLeast(const std::string& path, double value, double low) const {
        if (!(value >= low)) Fail(path, fmt::format("must be {} or more, but is {}", low, value));
    }
    // The match is exact, including case. The list of names built on the way is used only in the
    // error text.
    void OneOf(const std::string& path, const std::string& value, std::span<const std::string_view> names) const {
        std::string list;
        for (std::string_view n : names) {
            if (value == n) return;
            list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", n);
        }
        Fail(path, fmt::format("must be one of {}, but is \"{}\"", list, value));
    }
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw Engine::AssetError(fmt::format("{}: field '{}' {}", file_, path, what));
    }

    void Format(const std::string& path, const AdFormatProfile& f) const {
        Range(path + ".fill", f.fill, 0, 1);
        AtLeast(path + ".latency", f.latency, 0);
    }

private:
    // A reference, so the file name passed in must live as long as the checker.
    const std::string& file_;
};

}  // namespace

DeviceProfile DeviceProfile::FromJson(const nlohmann::json& json, const std::string& file) {
    DeviceProfile profile = Engine::ParseDataAsset<DeviceProfile>(json, file);
    ExtrasReader extras(json, file, "");
    profile.Visit(extras);
    extras.RefuseUnknown();
    profile.Validate(file);
    return profile;
}

DeviceProfile DeviceProfile::InEditor(DeviceProfile base) {
    // Every section that stands for an SDK has a "present" flag; a section added later is
    // covered without being listed here.
    auto absent = [](const char*, auto& field) {
        // Fields without a "present" member, such as the strings and numbers at the top level,
        // fail the requires-test and are left alone. Only the top level is visited, which is
        // enough because the flags sit directly in the sections.
        if constexpr (requires { field.present = false; }) field.present = false;
    };
    base.Visit(absent);
    // Empty means "as the host set it", and Validate accepts it as such.
    base.platform.clear();
    return base;
}

DeviceProfile DeviceProfile::Load(const std::filesystem::path& file) { return FromJson(Engine::ReadJsonFile(file), file.string()); }

// Stops at the first bad value. Fields in which a negative number has a meaning, such as
// autoClose, revenue and sheetDuration, are left out on purpose of these checks, so a new AtLeast
// must not be added to them blindly.
void DeviceProfile::Validate(const std::string& file) const {
    Checker c(file);
    if (!platform.empty()) c.OneOf("platform", platform, ProfileNames::kPlatforms);
    if (!reachability.empty()) c.OneOf("reachability", reachability, ProfileNames::kReachabilities);
    c.AtLeast("awayAfterClick", awayAfterClick, 0);

    c.AtLeast("mediation.initLatency", mediation.initLatency, 0);
    c.Format("mediation.interstitial", mediation.interstitial);
    c.Format("mediation.rewarded", mediation.rewarded);
    c.Format("mediation.banner", mediation.banner);
    c.Format("mediation.mrec", mediation.mrec);
    c.OneOf("mediation.reward.timing", mediation.reward.timing, ProfileNames::kRewardTimings);
    c.AtLeast("mediation.reward.delay", mediation.reward.delay, 0);
    c.AtLeast("mediation.reward.videoLength", mediation.reward.videoLength, 0);

    c.AtLeast("adNetwork.initLatency", adNetwork.initLatency, 0);
    c.Format("adNetwork.banner", adNetwork.banner);
    c.Format("adNetwork.mrec", adNetwork.mrec);
    c.Format("adNetwork.appOpen", adNetwork.appOpen);
    c.Format("adNetwork.native", adNetwork.native);
    for (size_t i = 0; i < adNetwork.nativeContent.failingRegistrations.size(); ++i)
        c.OneOf(fmt::format("adNetwork.nativeContent.failingRegistrations[{}]", i), adNetwork.nativeContent.failingRegistrations[i],
                ProfileNames::kNativeAssets);

    c.AtLeast("consent.latency", consent.latency, 0);
    c.OneOf("consent.form", consent.form, ProfileNames::kConsentForms);
    c.AtLeast("consent.formDelay", consent.formDelay, 0);

    c.AtLeast("attribution.initDelay", attribution.initDelay, 0);

    c.OneOf("analytics.status", analytics.status, Analytics::DependencyStatusNames());
    c.AtLeast("analytics.checkLatency", analytics.checkLatency, 0);

    c.AtLeast("remoteConfig.defaultsLatency", remoteConfig.defaultsLatency, 0);
    c.AtLeast("remoteConfig.fetchLatency", remoteConfig.fetchLatency, 0);

    c.AtLeast("messaging.tokenDelay", messaging.tokenDelay, 0);
    c.AtLeast("messaging.subscribeLatency", messaging.subscribeLatency, 0);

    // "ask" is not one of the permission answers but a setting of the profile, so it is added to a
    // local copy of their names.
    auto answers = Notifications::PermissionAnswerNames();
    answers.push_back("ask");
    c.OneOf("notifications.answer", notifications.answer, answers);
    c.AtLeast("notifications.pendingFrames", notifications.pendingFrames, 1);
    // Minutes, from -840 to 840, which is 14 hours either way.
    c.Range("notifications.utcOffsetMinutes", notifications.utcOffsetMinutes, -14 * 60, 14 * 60);

    c.AtLeast("review.requestLatency", review.requestLatency, 0);

    c.OneOf("update.availability", update.availability, Update::AvailabilityNames());
    c.Range("update.priority", update.priority, 0, 5);
    c.AtLeast("update.latency", update.latency, 0);
    // Empty stands for no error, so only a name that was given is checked.
    if (!update.error.empty()) c.OneOf("update.error", update.error, Update::UpdateErrorCodeNames());

    c.AtLeast("android.apiLevel", android.apiLevel, 1);
}

}  // namespace Platform
