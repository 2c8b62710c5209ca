/*
 * Hands a push token to registered handlers and passes topic requests to DoSubscription along with
 * the result to settle. A token may come before or after a handler: RaiseToken calls those
 * registered when it arrives, and AddTokenReceivedHandler schedules a delivery of its own when
 * token_ is already set.
 */
#include "Platform/Analytics/MessagingSdk.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Platform/Device/Identifier.h"

namespace Platform::Messaging {

bool MessagingSdk::ValidTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) return false;
    return std::all_of(topic.begin(), topic.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("-_.~%").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

int MessagingSdk::AddTokenReceivedHandler(TokenHandler handler) {
    Record("AddTokenReceivedHandler");
    // 0 stands for a refused empty handler; real ids start at 1.
    if (!handler) return 0;
    int id = nextHandler_++;
    handlers_[id] = handler;
    if (token_) {
        // A token that came before the handler reaches it at the next step, if it is still there.
        PushToken args{*token_};
        nlohmann::json journaled = {{"handler", id}};
        PutIdentifier(journaled, "token", args.token);
        Deliver(0, "TokenReceived", std::move(journaled), [this, id, args] {
            if (auto it = handlers_.find(id); it != handlers_.end()) {
                // The copy keeps the function alive if the handler removes itself while it runs.
                TokenHandler h = it->second;
                h(args);
            }
        });
    }
    return id;
}

void MessagingSdk::RemoveTokenReceivedHandler(int id) {
    Record("RemoveTokenReceivedHandler", {{"handler", id}});
    handlers_.erase(id);
}

// token_ must hold a value before this is called.
void MessagingSdk::RaiseToken() {
    PushToken args{*token_};
    nlohmann::json journaled = nlohmann::json::object();
    PutIdentifier(journaled, "token", args.token);
    Notify("TokenReceived", std::move(journaled));
    // Handlers may add or remove handlers while being called, which would upset a loop over the
    // live map. If 1 removes 2, the lookup skips 2 and goes on to 3; one added meanwhile gets its
    // own delivery.
    auto snapshot = handlers_;
    for (auto& [id, h] : snapshot)
        if (handlers_.count(id)) h(args);
}

AsyncResult<> MessagingSdk::Subscribe(const std::string& topic) {
    Record("Subscribe", {{"topic", topic}});
    AsyncResult<> result;
    DoSubscription(topic, true, result);
    return result;
}

AsyncResult<> MessagingSdk::Unsubscribe(const std::string& topic) {
    Record("Unsubscribe", {{"topic", topic}});
    AsyncResult<> result;
    DoSubscription(topic, false, result);
    return result;
}

}  // namespace Platform::Messaging
