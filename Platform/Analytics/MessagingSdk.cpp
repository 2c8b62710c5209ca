#include "Platform/Analytics/MessagingSdk.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Platform::Messaging {

bool MessagingSdk::ValidTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) return false;
    return std::all_of(topic.begin(), topic.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("-_.~%").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

int MessagingSdk::AddTokenReceivedHandler(TokenHandler handler) {
    Record("AddTokenReceivedHandler");
    if (!handler) return 0;
    int id = nextHandler_++;
    handlers_[id] = handler;
    if (token_) {
        // A token that came before the handler reaches it at the next step, if it is still there.
        PushToken args{*token_};
        Deliver(0, "TokenReceived", {{"token", args.token}, {"handler", id}}, [this, id, args] {
            if (auto it = handlers_.find(id); it != handlers_.end()) {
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

void MessagingSdk::RaiseToken() {
    PushToken args{*token_};
    Notify("TokenReceived", {{"token", args.token}});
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
