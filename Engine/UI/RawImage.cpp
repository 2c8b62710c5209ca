#include "Engine/UI/RawImage.h"

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

void RawImage::Draw(const GraphicDraw& draw) const {
    const Color tint = draw.Tint(color);
    if (!(tint.a > 0)) return;
    const Render::Texture* picture = texture ? draw.ui.TextureFor(texture) : nullptr;
    if (!picture) {
        draw.renderer.FillRect(draw.pixels, tint);
        return;
    }
    // The drawing layer counts texel rows downwards: the row at the element's top edge is the
    // one at v = y + height here.
    const Render::RectF rows{uvRect.x, -(uvRect.y + uvRect.height), uvRect.width, uvRect.height};
    draw.renderer.DrawTiled(*picture, rows, draw.pixels, tint);
}

}  // namespace Engine
