/*
 * Runs token registration and topic subscriptions on the device's timers. Construction starts a
 * chain of timed attempts that ends once the device is online and the token has been raised. A
 * subscription request ends in one notification and a resolved or rejected result, and only
 * success changes topics_.
 */
#include "Platform/Analytics/SimulatedMessagingSdk.h"

namespace Platform::Messaging {

SimulatedMessagingSdk::SimulatedMessagingSdk(DeviceContext& context) : MessagingSdk(context, false) {
    context_.After(context_.profile().messaging.tokenDelay, [this] { TryToRegister(); });
}

void SimulatedMessagingSdk::TryToRegister() {
    // Registration needs the servers; offline it tries again every second.
    if (!context_.Online()) {
        context_.After(1.0, [this] { TryToRegister(); });
        return;
    }
    token_ = context_.profile().messaging.token;
    RaiseToken();
}

void SimulatedMessagingSdk::DoSubscription(const std::string& topic, bool subscribe, AsyncResult<> result) {
    const char* done = subscribe ? "SubscribeCompleted" : "UnsubscribeCompleted";
    if (!ValidTopic(topic)) {
        PlatformError e{ErrorCode::kInvalidTopic, "Invalid topic name '" + topic + "'"};
        Deliver(0, done, {{"topic", topic}, {"error", e.message}}, [result, e] { result.Reject(e); });
        return;
    }
    // The connection is judged when the latency has passed, not when the request is made: a device
    // that goes offline in between gets kNoConnection. A failure set in the profile takes
    // precedence over it.
    context_.After(context_.profile().messaging.subscribeLatency, [this, topic, subscribe, result, done] {
        std::optional<PlatformError> error;
        if (context_.profile().messaging.subscribeFails) error = PlatformError{ErrorCode::kSubscribeFailed, "The subscription failed"};
        else if (!context_.Online()) error = PlatformError{ErrorCode::kNoConnection, "No internet connection"};
        if (error) {
            Notify(done, {{"topic", topic}, {"error", error->message}});
            result.Reject(*error);
            return;
        }
        if (subscribe) topics_.insert(topic);
        else topics_.erase(topic);
        Notify(done, {{"topic", topic}, {"error", nullptr}});
        result.Resolve({});
    });
}

}  // namespace Platform::Messaging
