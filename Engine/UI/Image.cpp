/*
 * Draws the picture in one of three ways: a partial fill, a whole texture or a plain rectangle.
 * Fill amount and tint are checked first, so an invisible image costs no texture lookup. A sprite
 * that yields no texture is drawn as flat colour.
 */
#include "Engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Renderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Engine {
namespace {

Render::FillOrigin UsableOrigin(Render::FillMethod method, Render::FillOrigin origin) {
    using Render::FillMethod;
    using Render::FillOrigin;
    if (method == FillMethod::Horizontal && origin != FillOrigin::Left && origin != FillOrigin::Right) return FillOrigin::Left;
    if (method == FillMethod::Vertical && origin != FillOrigin::Bottom && origin != FillOrigin::Top) return FillOrigin::Bottom;
    return origin;
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        // Bringing the anchors together keeps the parent's size out of it, so sizeDelta alone is
        // the element's size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = {sprite->width, sprite->height};
    }
}

void Image::Draw(const GraphicDraw& draw) const {
    const Color tint = draw.Tint(color);
    // NaN is caught first because clamp would pass it on, and it would fail both tests below and
    // draw the whole picture. It counts as 0; 1.5 counts as 1.
    const float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(tint.a > 0) || amount <= 0) return;
    const Render::Texture* texture = sprite ? draw.ui.TextureFor(sprite) : nullptr;
    if (amount < 1) {
        draw.renderer.DrawFilled(texture ? *texture : draw.ui.WhiteTexture(), draw.pixels, amount, fillMethod,
                                 UsableOrigin(fillMethod, fillOrigin), tint, fillClockwise);
    } else if (texture) {
        draw.renderer.DrawTexture(*texture, std::nullopt, draw.pixels, draw.rotation, {0.5f, 0.5f}, tint);
    } else if (draw.rotation == 0) {
        draw.renderer.FillRect(draw.pixels, tint);
    } else {
        // FillRect takes no rotation, so a turned flat colour is drawn as a stretched white
        // texture.
        draw.renderer.DrawTexture(draw.ui.WhiteTexture(), std::nullopt, draw.pixels, draw.rotation, {0.5f, 0.5f}, tint);
    }
}

}  // namespace Engine
