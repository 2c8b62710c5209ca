/*
 * Walks the tree of each canvas layer and hands its live, enabled graphics a GraphicDraw whose
 * place is already in output pixels. UITree gives the state of each node, derived from its
 * parent's on the way down, and the renderer's clip stack follows the masks in that state.
 * DrawCanvases first sets the screen size, the output scale and the UI pointer that the recursive
 * draws share, so those run only inside it.
 */
#include "Engine/UI/UIRenderer.h"

#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/FontCache.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

UIRenderer::~UIRenderer() { Detach(); }

Render::RectF UIRenderer::Output::ToPixels(const Rect& r) const {
    // Screen y grows upwards and output y downwards, so the top edge becomes the start: with a
    // screen height of 600 and sy 2, a rectangle from y 100 to 150 starts at (600 - 150) * 2 =
    // 900.
    return {r.x * sx, (screenHeight - r.yMax()) * sy, r.width * sx, r.height * sy};
}

void UIRenderer::DrawCanvases() {
    UISystem& ui = UISystem::Current();
    ui_ = &ui;
    screen_ = UITree::ScreenMetrics::Current();
    const Render::Vec2 out = renderer_.outputSize();
    output_ = {screen_.height, out.x / screen_.width, out.y / screen_.height};
    const auto& layers = ui.SortedLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        GameObject& root = layers[i]->gameObject();
        // StateOf takes in the root's ancestors too, so a nested layer keeps the alpha and clip
        // from above it; no clip is pushed yet, hence nullopt.
        DrawSubtree(root, UITree::StateOf(root), std::nullopt);
    }
    ui_ = nullptr;
}

void UIRenderer::DrawSubtree(GameObject& object, const UITree::NodeState& state, const std::optional<Rect>& clip) {
    // A mask narrows the clip at the element that carries it, for the whole subtree.
    if (state.clip != clip) {
        // A clip is handed down and only ever narrowed, never dropped, so one that differs has a
        // value here. The second call gets it as its own clip, finds no difference and draws.
        renderer_.PushClip(output_.ToPixels(*state.clip));
        DrawSubtree(object, state, state.clip);
        renderer_.PopClip();
        return;
    }
    DrawGraphics(object, state);
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (!child.IsAlive() || !child.activeInHierarchy()) continue;
        if (UITree::SkippedInParentLayer(child, state.underCanvas)) continue;
        DrawSubtree(child, UITree::ChildState(state, child, screen_), clip);
    }
}

void UIRenderer::DrawGraphics(const GameObject& object, const UITree::NodeState& state) {
    const Affine2D& m = state.toScreen;
    const float scaleX = m.xAxis().Length(), scaleY = m.yAxis().Length();
    const float w = state.rect.width * scaleX * output_.sx;
    const float h = state.rect.height * scaleY * output_.sy;
    // Written as negated comparisons so that a NaN size is left out as well, along with sizes
    // below a hundredth of a pixel.
    if (!(std::fabs(w) >= 0.01f) || !(std::fabs(h) >= 0.01f)) return;
    const Vec2 center = m.Apply(state.rect.center());
    const float cx = center.x * output_.sx, cy = (screen_.height - center.y) * output_.sy;
    // Counter-clockwise with y up is clockwise-negative on the output, whose y grows downwards.
    const float rotation = -std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
    // The rectangle is the unturned one around the centre, with the turn passed separately: centre
    // (100, 50) and size 40 by 20 start at (80, 40).
    GraphicDraw draw{renderer_, *ui_, {cx - std::fabs(w) / 2, cy - std::fabs(h) / 2, std::fabs(w), std::fabs(h)},
                           std::fabs(rotation) < 1e-3f ? 0.0f : rotation, scaleY * output_.sy, state.alpha};
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->IsAlive() || !graphic->enabled()) continue;
        // One GraphicDraw serves all the graphics of the object, so the tint has to be set anew
        // for each.
        draw.stateTint = graphic->stateTint;
        Guarded([&] { return fmt::format("UI: drawing {} on '{}'", graphic->GetType().fullName(), object.name()); },
                [&] { graphic->Draw(draw); });
    }
}

void UIRenderer::DrawLabels() {
    UISystem& ui = UISystem::Current();
    const UITree::ScreenMetrics screen = UITree::ScreenMetrics::Current();
    const Render::Vec2 out = renderer_.outputSize();
    const float sx = out.x / screen.width, sy = out.y / screen.height;
    for (const GUILabel& label : ui.LabelsThisFrame()) {
        // Font size follows the vertical scale: 14 at 1.5 gives 21, while 14 at 0.03 rounds to 0
        // and the label is skipped.
        const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * sy));
        if (pixelSize <= 0) continue;
        // Label rectangles already count y from the top, so there is no flip as in ToPixels.
        const Render::RectF rect{label.rect.x * sx, label.rect.y * sy, label.rect.width * sx, label.rect.height * sy};
        renderer_.DrawText(label.text, Render::FontCache::kDefaultFont, pixelSize, rect, ToTextAlignment(label.alignment),
                           label.color, true);
    }
}

void UIRenderer::DrawFrame() {
    renderer_.BeginFrame(clear_);
    struct End {  // a frame begun is ended, even when a draw throws
        Render::Renderer& r;
        ~End() { r.EndFrame(); }
    } end{renderer_};
    DrawCanvases();
    DrawLabels();
}

void UIRenderer::Attach(Runtime& runtime, Color clear) {
    // Only one runtime is remembered, so the former one must be left before it is overwritten.
    Detach();
    runtime_ = &runtime;
    clear_ = clear;
    runtime.AttachDrawing(*this);
}

void UIRenderer::Detach() {
    // The runtime may have gone first; it let go of its drawing then.
    if (runtime_ && Runtime::CurrentOrNull() == runtime_) runtime_->DetachDrawing(*this);
    runtime_ = nullptr;
}

}  // namespace Engine
