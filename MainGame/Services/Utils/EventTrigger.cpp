#include "MainGame/Services/Utils/EventTrigger.h"

namespace MainGame::Services::Utils {

void EventTrigger::Execute(EventTriggerType type, Engine::PointerEventData& eventData) {
    // By index: a callback may register more entries, which then wait for the next event.
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type || !triggers[i].callback) continue;
        auto callback = triggers[i].callback;  // the list may grow under it
        callback(eventData);
    }
}

}  // namespace MainGame::Services::Utils
