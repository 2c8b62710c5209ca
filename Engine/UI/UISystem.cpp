/*
 * Holds what drawing and pointer input share within one runtime. Canvases register here, and
 * SortedLayers turns the list into the order of drawing; labels fill slots that count for a single
 * frame number; sprite pictures are found by address and then checked by ownership. Current makes
 * the object and moves it into the runtime's slot, after which the runtime owns it. Canvases are
 * held through Ref, so the readers of the lists test each one before using it.
 */
#include "Engine/UI/UISystem.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

UISystem* UISystem::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    // The cast gives null for a module of another type, so Current has to look at the slot again
    // to tell an empty one from a taken one.
    return runtime ? dynamic_cast<UISystem*>(runtime->uiModule()) : nullptr;
}

UISystem& UISystem::Current() {
    if (UISystem* ui = CurrentOrNull()) return *ui;
    Runtime& runtime = Runtime::Current();
    if (runtime.uiModule()) throw std::logic_error("UI: the runtime's UI slot holds another module");
    auto ui = std::make_unique<UISystem>(runtime);
    // The reference is taken before the move, which leaves `ui` empty.
    UISystem& made = *ui;
    runtime.SetUiModule(std::move(ui));
    return made;
}

UISystem::UISystem(Runtime& runtime) : runtime_(runtime), events_(*this) {}

UISystem::~UISystem() = default;

void UISystem::DispatchPointer(bool deviceScreensOnly) {
    // Clears the flag on the way out even if a listener's exception passes through; otherwise
    // TakesPointer would go on refusing ordinary layers after the dispatch.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{deviceScreensOnly_};
    deviceScreensOnly_ = deviceScreensOnly;
    events_.ProcessQueued();
}

void UISystem::CancelPointer() { events_.CancelPress(); }

void UISystem::AddDeviceCanvas(Canvas& canvas) {
    std::erase_if(deviceCanvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const auto& c : deviceCanvases_)
        if (c.get() == &canvas) return;
    deviceCanvases_.emplace_back(&canvas);
}

bool UISystem::TakesPointer(const Canvas& layer) const {
    if (!deviceScreensOnly_) return true;
    // Climbs from the layer's own object to the top, so a layer nested anywhere under a device
    // canvas counts as part of it.
    for (const GameObject* o = &layer.gameObject(); o; o = o->parent())
        for (const auto& c : deviceCanvases_)
            if (c && &c->gameObject() == o) return true;
    return false;
}

void UISystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps its first place, which decides the order among equal sorting
    // orders.
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas is gone are dropped on the same pass.
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

const std::vector<Canvas*>& UISystem::SortedLayers() {
    layers_.clear();
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isLayer()) layers_.push_back(c);
    }
    // A stable insertion sort: there are a handful of layers, mostly in order already, and it
    // needs no buffer (a library stable sort takes one on every call, that is, on every draw
    // and every pointer move).
    for (std::size_t i = 1; i < layers_.size(); ++i) {
        Canvas* c = layers_[i];
        std::size_t j = i;
        // The strict comparison keeps equals in place: orders 0, 5, 0 become 0, 0, 5 with the
        // first 0 still in front.
        for (; j > 0 && layers_[j - 1]->sortingOrder > c->sortingOrder; --j) layers_[j] = layers_[j - 1];
        layers_[j] = c;
    }
    return layers_;
}

void UISystem::AddLabel(const Rect& rect, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    const std::int64_t frame = runtime_.time().frameCount;
    // The first label of a new frame resets only the count. The slots stay, and those past the
    // count hold old labels that LabelsThisFrame leaves out.
    if (frame != labelFrame_) {
        labelFrame_ = frame;
        labelCount_ = 0;
    }
    if (labelCount_ == labels_.size()) labels_.emplace_back();
    GUILabel& label = labels_[labelCount_++];
    label.rect = rect;
    label.text.assign(text);  // the slot's buffer is reused
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
}

std::span<const GUILabel> UISystem::LabelsThisFrame() const {
    if (labelFrame_ != runtime_.time().frameCount) return {};
    // The span points into the slots, so an AddLabel that makes the vector grow leaves it
    // dangling.
    return {labels_.data(), labelCount_};
}

Render::FontCache& UISystem::measuringFonts() {
    if (!fonts_) fonts_ = std::make_unique<Render::FontCache>();
    return *fonts_;
}

const Render::Texture* UISystem::TextureFor(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto it = spriteTextures_.find(sprite.get());
    if (it != spriteTextures_.end()) {
        const auto& known = it->second.sprite;
        // Neither owner ordering before the other means both share one control block. This works
        // on an expired weak pointer too, so a new sprite at a reused address is not given the old
        // picture.
        if (!known.owner_before(sprite) && !sprite.owner_before(known)) return it->second.texture.get();
        spriteTextures_.erase(it);  // a new sprite where a dead one was
    }
    // Dead sprites' entries would pile up over a long run; sweep them when the table grows.
    if (spriteTextures_.size() >= 256) {
        // The entries go first because they share ownership of their textures; the cache is asked
        // to release afterwards.
        std::erase_if(spriteTextures_, [](const auto& e) { return e.second.sprite.expired(); });
        textures_.ReleaseUnused();
    }
    std::shared_ptr<Render::Texture> texture;
    if (sprite->file.empty()) {
        Log::Error("UI: sprite '" + sprite->name + "' has no picture file");
    } else {
        texture = textures_.Get(sprite->file.string());  // a failure is reported by the loader
    }
    // A null texture is stored as well: the next call finds the entry and returns none without
    // loading or reporting again.
    SpriteTexture& entry = spriteTextures_[sprite.get()];
    entry.sprite = sprite;
    entry.texture = std::move(texture);
    return entry.texture.get();
}

const Render::Texture& UISystem::WhiteTexture() {
    if (!white_) {
        static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
        white_ = Render::Texture::FromPixels(1, 1, kWhite, "white");
        if (!white_) throw std::runtime_error("UI: cannot make a white texture");
    }
    return *white_;
}

}  // namespace Engine
