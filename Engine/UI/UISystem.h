// The UI's state in a runtime: the enabled canvases, the pointer event system, the labels of the
// immediate-mode pass, fonts for measuring text and the pictures of sprites.
//
// There is one per runtime, in the runtime's UI slot: made there on first use, called by the
// frame step for the pointer input, and destroyed by the runtime after its objects, so it lives
// exactly as long as its runtime. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/RuntimeModules.h"
#include "Engine/Core/Sprite.h"
#include "Engine/Render/FontCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GUILabel.h"

namespace Engine {

class Canvas;
class Runtime;

class UISystem final : public UiModule {
public:
    // The current runtime's UI, made in its slot if the slot is empty; throws std::logic_error
    // when no runtime is running or its slot holds another module.
    static UISystem& Current();
    // The current runtime's UI if it has been made, else none.
    static UISystem* CurrentOrNull();

    explicit UISystem(Runtime& runtime);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    Runtime& runtime() const { return runtime_; }
    EventSystem& events() { return events_; }

    // --- canvases: enabled ones register themselves ---
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The canvases that draw as layers, active and enabled, lowest sort order first (equal
    // orders in the order they were enabled). Valid until the next call.
    const std::vector<Canvas*>& SortedLayers();

    // --- the device's own screens ---
    // Marks a canvas (with everything under it) as one of the device's own screens: while the
    // application is paused, only those take pointer input.
    void AddDeviceCanvas(Canvas& canvas);
    // Whether hits may land on this layer in the dispatch under way.
    bool TakesPointer(const Canvas& layer) const;

    // --- the frame step's side (UiModule) ---
    void DispatchPointer(bool deviceScreensOnly) override;
    void CancelPointer() override;

    // --- immediate-mode labels of the current frame ---
    void AddLabel(const Rect& rect, std::string_view text, int fontSize, Color color, TextAnchor alignment);
    // The labels given since the current frame step began; empty in a frame that gave none.
    std::span<const GUILabel> LabelsThisFrame() const;

    // --- text and pictures ---
    // Fonts for measuring text, opened on first use.
    Render::FontCache& measuringFonts();
    Render::TextureCache& textures() { return textures_; }
    // The sprite's picture, loaded on first use and kept while the sprite lives; none (reported
    // once per sprite) when its file cannot be read.
    const Render::Texture* TextureFor(const std::shared_ptr<Sprite>& sprite);
    // A white texel, for elements drawn in a flat colour.
    const Render::Texture& WhiteTexture();

private:
    struct SpriteTexture {
        std::weak_ptr<Sprite> sprite;  // tells a live sprite from a new one at the same address
        std::shared_ptr<Render::Texture> texture;
    };

    Runtime& runtime_;
    EventSystem events_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Canvas*> layers_;
    std::vector<Ref<Canvas>> deviceCanvases_;
    bool deviceScreensOnly_ = false;  // set for the dispatch of a paused step
    std::vector<GUILabel> labels_;       // slots reused from frame to frame
    std::size_t labelCount_ = 0;
    std::int64_t labelFrame_ = -1;
    std::unique_ptr<Render::FontCache> fonts_;
    Render::TextureCache textures_;
    std::unordered_map<const Sprite*, SpriteTexture> spriteTextures_;
    std::shared_ptr<Render::Texture> white_;
};

}  // namespace Engine
