// The push messaging of a device without the platform: no token ever arrives, and every
// subscription fails (kNotAvailable).
#pragma once

#include "Platform/Analytics/MessagingSdk.h"

namespace Platform::Messaging {

class NullMessagingSdk final : public MessagingSdk {
public:
    explicit NullMessagingSdk(DeviceContext& context) : MessagingSdk(context, true) {}

private:
    void DoSubscription(const std::string& topic, bool subscribe, AsyncResult<> result) override {
        PlatformError e{ErrorCode::kNotAvailable, "Push messaging is not available on this device"};
        Deliver(0, subscribe ? "SubscribeCompleted" : "UnsubscribeCompleted", {{"topic", topic}, {"error", e.message}},
                [result, e] { result.Reject(e); });
    }
};

}  // namespace Platform::Messaging
