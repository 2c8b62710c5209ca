/*
 * Moves the live children of a place, each frame, a fraction of the way towards evenly spaced
 * positions in child order.
 */
#include "Game/UI/InGameUI/TrayPlaceLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/RectTransform.h"

namespace Game::UI::InGameUI {

void TrayPlaceLayout::Update() {
    Engine::GameObject& place = gameObject();
    const int count = place.childCount();
    // Scaled time: the glide holds still with the rest of the game when time stops.
    const float step = std::min(1.0f, runtime().time().deltaTime * kGlideRate);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& child = place.GetChild(i);
        auto* rt = child.IsAlive() ? child.transformAs<Engine::RectTransform>() : nullptr;
        if (!rt) continue;
        // The row is centred on the place: with spacing 60, one child targets x 0, two target -30
        // and 30.
        const Engine::Vec2 target{(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spacing, 0};
        const Engine::Vec2 left = target - rt->anchoredPosition;
        // A proportional step only ever nears the target, so the last half unit is a snap.
        rt->anchoredPosition = left.Length() <= kArrived ? target : rt->anchoredPosition + left * step;
    }
}

}  // namespace Game::UI::InGameUI
