// The bridge to the Android runtime as the game calls it, for the share sheet and the OS
// facts: find a class (the engine's player class, the intent class, the build version), make
// an object (an intent), call methods and read static fields, release every object. An
// activity started with a "send" intent of plain text, directly or through a chooser, opens
// the share sheet showing the text; the game is paused while it is in front. The device's
// `android()` is the simulation or, off Android, the null variant, on which every call throws
// JavaException.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Android/JavaObject.h"
#include "Platform/Android/JavaRuntime.h"
#include "Platform/Device/StandIn.h"

namespace Platform::Android {

class AndroidBridge final : public StandIn {
public:
    AndroidBridge(DeviceContext& context, bool absent);

    // Throws JavaException for a class the runtime does not have.
    std::shared_ptr<JavaObject> FindClass(const std::string& className);
    std::shared_ptr<JavaObject> NewObject(const std::string& className, std::vector<JavaValue> args = {});

    // --- state, for tests ---
    // Bridge objects handed out and not yet released.
    int liveObjects() const { return runtime_->live; }
    bool shareSheetShowing() const { return runtime_->sheetItem != 0; }
    // The texts of every share sheet opened so far.
    const std::vector<std::string>& sharedTexts() const { return runtime_->shareHistory; }

private:
    void CheckPresent() const;

    std::shared_ptr<JavaRuntime> runtime_;
};

}  // namespace Platform::Android
