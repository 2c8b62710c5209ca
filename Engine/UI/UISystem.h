// The UI's state in a runtime: the enabled canvases, the pointer event system, the labels of the
// immediate-mode pass, fonts for measuring text and the pictures of sprites.
//
// There is one per runtime, made on first use and owned by a frame hook of that runtime (the
// Input-phase hook that runs the event system), so it lives exactly as long as its runtime and
// goes with it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Sprite.h"
#include "Engine/Render/FontCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GUILabel.h"

namespace Engine {

class Canvas;
class Runtime;

class UISystem {
public:
    // The current runtime's UI; throws std::logic_error when no runtime is running.
    static UISystem& Current();
    // The current runtime's UI if it has been made, else none.
    static UISystem* CurrentOrNull();

    explicit UISystem(Runtime& runtime);
    ~UISystem();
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
    std::vector<GUILabel> labels_;       // slots reused from frame to frame
    std::size_t labelCount_ = 0;
    std::int64_t labelFrame_ = -1;
    std::unique_ptr<Render::FontCache> fonts_;
    Render::TextureCache textures_;
    std::unordered_map<const Sprite*, SpriteTexture> spriteTextures_;
    std::shared_ptr<Render::Texture> white_;
};

}  // namespace Engine
