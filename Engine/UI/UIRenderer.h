// Draws the UI with a renderer: every active canvas layer in sort order, each tree with later
// siblings over earlier ones and children over their parent (images, raw images, texts, with
// canvas-group alpha multiplied down the tree, masks clipping, and the transforms' turn and
// scale), then the immediate-mode labels of the frame over everything.
//
// Whoever owns the renderer (the program, a test) makes one and either calls the draws itself
// or attaches it to the runtime as its drawing: then every step (paused ones too) begins the
// frame, draws the canvases, draws the labels over them (given in OnGUI, just before) and ends
// the frame, in the drawing step after the animate step and before the destruction. Layout is
// in the runtime's screen pixels; a renderer of another size gets the picture stretched to its
// output.
#pragma once

#include <optional>

#include "Engine/Core/RuntimeModules.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/UITree.h"

namespace Engine {

class Runtime;
class UISystem;

class UIRenderer final : public DrawModule {
public:
    explicit UIRenderer(Render::Renderer& renderer) : renderer_(renderer) {}
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Draws the canvases into the frame begun on the renderer.
    void DrawCanvases();
    // Draws the labels given so far in the current frame step.
    void DrawLabels();

    // Makes this the runtime's drawing (see above), in place of what was attached before.
    void Attach(Runtime& runtime, Color clear = Color::Black());
    void Detach();
    // One whole frame on the renderer: begin (cleared), canvases, labels, end.
    void DrawFrame() override;

    Render::Renderer& renderer() const { return renderer_; }

private:
    struct Output {
        float screenHeight = 0;
        float sx = 1, sy = 1;  // output pixels per screen pixel
        Render::RectF ToPixels(const Rect& screenRect) const;
    };

    void DrawSubtree(GameObject& object, const UITree::NodeState& state, const std::optional<Rect>& clip);
    void DrawGraphics(const GameObject& object, const UITree::NodeState& state);

    Render::Renderer& renderer_;
    UISystem* ui_ = nullptr;  // for the draw in progress
    UITree::ScreenMetrics screen_;
    Output output_;
    Runtime* runtime_ = nullptr;  // attached to
    Color clear_ = Color::Black();
};

}  // namespace Engine
