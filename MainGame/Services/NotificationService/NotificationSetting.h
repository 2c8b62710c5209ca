// The notification settings asset ("NotificationSetting" in the resource folder): the topics
// for which a notification channel is registered and a push topic subscribed, in that order.
// A topic identifier is one or more non-empty words joined by single underscores ("general",
// "daily_reward"); it is the channel's id, the push topic's name and, in words, the channel's
// display name.
#pragma once

#include <string>
#include <vector>

namespace MainGame::Constants {

struct NotificationSetting {
    std::vector<std::string> TopicRegister{"general"};

    template <class V>
    void Visit(V& v) {
        v("TopicRegister", TopicRegister);
    }
};

}  // namespace MainGame::Constants
