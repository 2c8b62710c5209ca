/*
 * Init validates the key, Start sets one timer, and TryToInitialise repeats until the device is
 * online.
 */
#include "Platform/Attribution/SimulatedAttributionSdk.h"

#include <algorithm>
#include <cctype>

#include "Engine/Log/Log.h"

namespace Platform::Attribution {

void SimulatedAttributionSdk::DoInit(const std::string& devKey, const std::string&) {
    // The lambda takes unsigned char because isalnum is undefined for negative char values.
    bool valid = devKey.size() == 22 &&
                 std::all_of(devKey.begin(), devKey.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!valid) {
        Engine::Log::Error("Attribution: the developer key is not 22 letters and digits; the SDK stays uninitialised");
        return;
    }
    configured_ = true;
}

void SimulatedAttributionSdk::DoStart() {
    if (!configured_) {
        Engine::Log::Error("Attribution: Start without a successful Init; the SDK stays uninitialised");
        return;
    }
    // A second Start would otherwise set a second timer and notify Initialized twice.
    if (started_) return;
    started_ = true;
    context_.After(context_.profile().attribution.initDelay, [this] { TryToInitialise(); });
}

void SimulatedAttributionSdk::TryToInitialise() {
    // The SDK has to reach its servers once; offline it tries again every second.
    if (!context_.Online()) {
        // With an initDelay of 2 and a connection from 3.5 seconds on, attempts run at 2, 3 and 4
        // seconds, and the last succeeds.
        context_.After(1.0, [this] { TryToInitialise(); });
        return;
    }
    initialized_ = true;
    Notify("Initialized");
}

}  // namespace Platform::Attribution
