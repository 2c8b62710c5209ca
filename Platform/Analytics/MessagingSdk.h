// The push-messaging platform as the game calls it: the registration token arrives once
// (tokenDelay seconds after the device starts, when online) and goes to every token handler,
// including handlers added later; topic subscriptions are asynchronous and fail offline, for an
// invalid topic name, or when the profile says so. The device's `messaging()` is the simulation
// or the null variant, which never gets a token and fails every subscription.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Platform/Device/AsyncResult.h"
#include "Platform/Device/StandIn.h"

namespace Platform::Messaging {

namespace ErrorCode {
inline constexpr int kInvalidTopic = 1;
inline constexpr int kNoConnection = 2;
inline constexpr int kSubscribeFailed = 3;
inline constexpr int kNotAvailable = 99;
}  // namespace ErrorCode

struct PushToken {
    std::string token;
};

class MessagingSdk : public StandIn {
public:
    using TokenHandler = std::function<void(const PushToken&)>;

    // Returns the id that removes the handler; a token already there reaches it in the next step.
    int AddTokenReceivedHandler(TokenHandler handler);
    void RemoveTokenReceivedHandler(int id);
    AsyncResult<> Subscribe(const std::string& topic);
    AsyncResult<> Unsubscribe(const std::string& topic);

    // --- state, for tests ---
    const std::set<std::string>& topics() const { return topics_; }
    const std::optional<std::string>& token() const { return token_; }

    // Topic names: 1 to 900 of letters, digits and "-_.~%".
    static bool ValidTopic(const std::string& topic);

protected:
    MessagingSdk(DeviceContext& context, bool absent) : StandIn(context, "messaging", absent) {}

    virtual void DoSubscription(const std::string& topic, bool subscribe, AsyncResult<> result) = 0;

    // Delivers the token to every handler registered now (the token has just arrived).
    void RaiseToken();

    std::map<int, TokenHandler> handlers_;
    int nextHandler_ = 1;
    std::optional<std::string> token_;
    std::set<std::string> topics_;
};

}  // namespace Platform::Messaging
