// The push-messaging platform simulated from the device profile's "messaging" section.
#pragma once

#include "Platform/Analytics/MessagingSdk.h"

namespace Platform::Messaging {

class SimulatedMessagingSdk final : public MessagingSdk {
public:
    explicit SimulatedMessagingSdk(DeviceContext& context);

private:
    void DoSubscription(const std::string& topic, bool subscribe, AsyncResult<> result) override;
    void TryToRegister();
};

}  // namespace Platform::Messaging
