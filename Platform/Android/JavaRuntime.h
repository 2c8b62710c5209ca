// The simulated Android runtime behind one device's bridge objects: the classes it knows, what
// their calls do, the count of objects not yet released, and the share sheet that an activity
// started with a send intent opens. Internal to the bridge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Android/JavaObject.h"

namespace Platform::Android {

inline constexpr const char* kPlayerClassName = "org.mixstage.engine.Player";
inline constexpr const char* kIntentClassName = "android.content.Intent";
inline constexpr const char* kActivityClassName = "android.app.Activity";
inline constexpr const char* kBuildVersionClassName = "android.os.Build$VERSION";

struct JavaRuntime : std::enable_shared_from_this<JavaRuntime> {
    JavaRuntime(std::weak_ptr<DeviceContext> c, bool isAbsent) : context(std::move(c)), absent(isAbsent) {}

    std::shared_ptr<JavaObject> Make(const std::string& className, bool isClass);
    bool KnowsClass(const std::string& className) const;
    // Throws the device profile's failure for `method`, if it names it.
    void MaybeFail(const std::string& method) const;

    JavaValue Invoke(JavaObject& self, const std::string& method, std::vector<JavaValue>& args);
    JavaValue InvokeStatic(JavaObject& cls, const std::string& method, std::vector<JavaValue>& args);
    JavaValue Static(JavaObject& cls, const std::string& field);
    void StartActivity(JavaObject& intent);
    void CloseShareSheet();

    std::weak_ptr<DeviceContext> context;
    bool absent;
    int live = 0;
    int sheetItem = 0;
    bool sheetPaused = false;
    std::string sharedText;
    std::vector<std::string> shareHistory;
};

// "android.content.Intent" -> "Intent", "android.os.Build$VERSION" -> "VERSION".
std::string ShortClassName(const std::string& className);
nlohmann::json ToJson(const JavaValue& value);

}  // namespace Platform::Android
