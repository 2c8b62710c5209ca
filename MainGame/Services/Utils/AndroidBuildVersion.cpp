/*
 * Reads the static SDK_INT field through the Java bridge and turns a missing device or a Java
 * exception into 0, so a caller compares one int and handles neither case itself.
 */
#include "MainGame/Services/Utils/AndroidBuildVersion.h"

#include <fmt/format.h>

#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Android/AndroidBridge.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::Utils {
namespace {

// The $ joins a nested class to its outer class in Java's binary names.
constexpr const char* kBuildVersion = "android.os.Build$VERSION";

}  // namespace

int ReadBuildVersionSdkInt() {
    Platform::Device* device = Platform::Device::CurrentOrNull();
    if (!device) return 0;
    try {
        Platform::Android::BridgeHandle<Platform::Android::JavaObject> version(
            device->android().FindClass(kBuildVersion));
        return version->GetStatic<int>("SDK_INT");
    } catch (const Platform::Android::JavaException& e) {
        GameLogger::LogError(fmt::format("GetSDKVersionInt: the OS version could not be read: {}", e.what()));
        return 0;
    }
}

}  // namespace MainGame::Services::Utils
