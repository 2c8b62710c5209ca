// One authored string default of the remote configuration: a key of the game's own and its
// text, installed next to the built-in keys.
#pragma once

#include <string>

namespace MainGame::Constants {

struct Field {
    std::string key;
    std::string value;

    template <class V>
    void Visit(V& v) {
        v("key", key);
        v("value", value);
    }
};

}  // namespace MainGame::Constants
