/*
 * Builds a canvas in code through small element helpers and wires its controls with listeners that
 * hold Ref handles, tested before each use. The button and the slider act on one shared audio
 * source. Dragging involves two behaviours: DemoItem follows the pointer, and DemoTarget marks it
 * as placed when it is dropped there. This relies on the drop arriving before the end of the drag,
 * where the item reads that mark and otherwise flies back.
 */
#include "content/Demo/DemoScene.h"

#include <cmath>

#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace Content {
namespace {

using namespace Engine;

GameObject& Element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size) {
    // Anchored at a point of the parent, centred on it.
    auto& o = GameObject::CreateWith<RectTransform>(name, &parent);
    auto* rt = o.transformAs<RectTransform>();
    rt->AnchorAt(anchor, size);
    rt->pivot = {0.5f, 0.5f};
    return o;
}

Text& Label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, std::string text, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& t = Element(name, parent, anchor, size).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    // Labels lie over buttons and draggable panels; as they take no hits, the press reaches the
    // image beneath.
    t.raycastTarget = false;
    return t;
}

Image& Panel(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, Color color) {
    auto& image = Element(name, parent, anchor, size).AddComponent<Image>();
    image.color = color;
    return image;
}

// An item that follows the finger while dragged and flies home unless a target keeps it.
class DemoItem : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_TYPE(DemoItem, Behaviour, "Content::DemoItem")
public:
    // Set by DemoTarget and read when the drag ends. Each new drag clears it, so an item that was
    // placed once can be picked up and missed again.
    bool placed = false;

    void OnBeginDrag(PointerEventData&) override {
        // Home is where this drag began, not where the scene first put the item. After a
        // successful drop, a second drag that misses flies back to the target.
        home_ = transformAs().anchoredPosition;
        placed = false;
        auto* image = GetComponent<Image>();
        if (image) image->raycastTarget = false;  // so the drop lands on what is below
        transform().localScale = Vec3{1.15f, 1.15f, 1};
    }
    void OnDrag(PointerEventData& e) override { transformAs().SetScreenPosition(e.position); }
    void OnEndDrag(PointerEventData&) override {
        // Without this the item could not be pressed for another drag.
        if (auto* image = GetComponent<Image>()) image->raycastTarget = true;
        transform().localScale = Vec3::One();
        if (!placed) {
            auto* rt = &transformAs();
            Vec2 from = rt->anchoredPosition, to = home_;
            // The item may be destroyed during the quarter second of flight, so the tween looks it
            // up through the Ref on each step instead of keeping the raw pointer.
            Ref<RectTransform> ref(rt);
            Tweens::Value(0, 1, 0.25f, [ref, from, to](float t) {
                // With the cubic ease-out, t is 1 - 0.5³ = 0.875 at half the time, so the item has
                // already covered seven eighths of the way.
                if (auto* r = ref.get()) r->anchoredPosition = from + (to - from) * t;
            }).SetEase(Ease::OutCubic);
        }
    }

private:
    // The object must have been made with a RectTransform, as Panel does.
    RectTransform& transformAs() { return *gameObject().transformAs<RectTransform>(); }
    Vec2 home_{};
};

class DemoTarget : public Behaviour, public IDropHandler {
    ENGINE_TYPE(DemoTarget, Behaviour, "Content::DemoTarget")
public:
    Ref<Text> status;
    Ref<AudioSource> sound;
    std::shared_ptr<AudioClip> hit;

    void OnDrop(PointerEventData& e) override {
        // Drags of objects without a DemoItem are ignored.
        auto* item = e.pointerDrag ? e.pointerDrag->GetComponent<DemoItem>() : nullptr;
        if (!item) return;
        // Has to happen before the item's OnEndDrag, or it would start its flight home from the
        // target.
        item->placed = true;
        item->gameObject().transformAs<RectTransform>()->SetScreenPosition(gameObject().transformAs<RectTransform>()->ScreenCenter());
        if (auto* image = GetComponent<Image>()) image->color = Color{0.25f, 0.8f, 0.45f, 1};
        if (auto* s = status.get()) s->text = "Dropped on the target";
        if (auto* s = sound.get(); s && hit) s->PlayOneShot(hit, 0.8f);
        // Two yoyo loops grow the target to 1.1 and bring it back, 0.24 seconds in all; a single
        // loop would leave it enlarged.
        Tweens::Scale(transform(), 1.1f, 0.12f).SetLoops(2, LoopType::Yoyo);
    }
};

// A short clap made in code, for the drop.
std::shared_ptr<AudioClip> Clap() {
    std::vector<float> s;
    // A fixed seed makes the clap the same on each run.
    uint32_t noise = 12345;
    // 48000 / 8 is 6000 frames, an eighth of a second.
    for (int i = 0; i < 48000 / 8; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator needs.
        noise = noise * 1664525u + 1013904223u;
        // The shift leaves 24 bits, 0 to 16777215, which a float holds exactly. Dividing by
        // 8388608 and subtracting 1 maps them to -1 up to just below 1; 8388608 itself becomes 0.
        float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        // Falls to about 0.37 at frame 900 and to about 0.001 at the last one, so the clip ends
        // without a jump.
        float env = std::exp(-static_cast<float>(i) / 900.0f);
        // The same value is pushed twice because the two channels are interleaved, giving 12000
        // values for 6000 frames.
        s.push_back(white * env * 0.25f);
        s.push_back(white * env * 0.25f);
    }
    return AudioClip::FromSamples("demo-clap", 48000, 2, std::move(s));
}

void BuildDemo(Scene&) {
    auto& canvasObject = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasObject.AddComponent<Canvas>();
    auto& bg = Element("Background", canvasObject, {0.5f, 0.5f}, {1080, 1920});
    bg.transformAs<RectTransform>()->StretchToParent();
    bg.AddComponent<Image>().color = Color{0.11f, 0.1f, 0.2f, 1};

    Label("Title", canvasObject, {0.5f, 0.9f}, {1000, 140}, "MixStage", 110).color = Color{1, 0.85f, 0.3f, 1};
    Label("Subtitle", canvasObject, {0.5f, 0.84f}, {1000, 80}, "engine demo: tap, slide, drag", 44).color = Color{0.8f, 0.8f, 0.95f, 1};

    // The looping sound: the first beat of the first theme when it is there.
    auto& speaker = Element("Speaker", canvasObject, {0.5f, 0.5f}, {10, 10});
    auto& sound = speaker.AddComponent<AudioSource>();
    sound.SetLoop(true);
    // If the clip is missing the scene still builds: the status reads "Sound: none" and the button
    // does nothing.
    if (auto clip = Resources::Load<AudioClip>("Sounds/Theme1/t1_kick_clap")) {
        sound.SetClip(clip);
        sound.Play();
    }

    // Reads isPlaying, so it has to come after the attempt to play.
    auto& status = Label("Status", canvasObject, {0.5f, 0.72f}, {1000, 80}, sound.isPlaying() ? "Sound: on" : "Sound: none", 52);
    Ref<Text> statusRef(&status);
    Ref<AudioSource> soundRef(&sound);

    auto& buttonImage = Panel("PlayButton", canvasObject, {0.5f, 0.63f}, {420, 140}, Color{0.95f, 0.45f, 0.3f, 1});
    auto& button = buttonImage.gameObject().AddComponent<Button>();
    Label("Label", buttonImage.gameObject(), {0.5f, 0.5f}, {420, 140}, "Pause", 56);
    // Found by searching the button's children, so the label has to be created first.
    Ref<Text> buttonLabel(buttonImage.gameObject().GetComponentInChildren<Text>());
    button.onClick.AddListener([soundRef, statusRef, buttonLabel] {
        auto* s = soundRef.get();
        if (!s || !s->clip()) return;
        // Read before the switch, so the texts below describe the new state: if it was playing, it
        // is now paused and the button offers "Play".
        bool playing = s->isPlaying();
        if (playing) s->Pause();
        else s->UnPause();
        if (auto* t = statusRef.get()) t->text = playing ? "Sound: paused" : "Sound: on";
        if (auto* l = buttonLabel.get()) l->text = playing ? "Play" : "Pause";
    });

    // Volume slider: a track, a fill and a handle.
    auto& volumeLabel = Label("VolumeLabel", canvasObject, {0.5f, 0.545f}, {800, 70}, "Volume 100%", 44);
    auto& track = Panel("Volume", canvasObject, {0.5f, 0.5f}, {800, 60}, Color{0.3f, 0.3f, 0.42f, 1});
    auto& fill = Panel("Fill", track.gameObject(), {0, 0.5f}, {800, 60}, Color{0.35f, 0.75f, 0.95f, 1});
    auto* fillRt = fill.gameObject().transformAs<RectTransform>();
    // Stretching the anchors from corner to corner with no extra size replaces the fixed size
    // given to Panel, so the fill follows its parent's rectangle.
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {1, 1};
    fillRt->sizeDelta = {0, 0};
    // The Slider sits on the track, so the fill and the handle let presses through to it.
    fill.raycastTarget = false;
    auto& handle = Panel("Handle", track.gameObject(), {1, 0.5f}, {70, 100}, Color{1, 1, 1, 1});
    handle.raycastTarget = false;
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fillRt);
    slider.handleRect = Ref<RectTransform>(handle.gameObject().transformAs<RectTransform>());
    slider.minValue = 0;
    slider.maxValue = 1;
    // Matches the label's initial "Volume 100%", so no notification is needed.
    slider.SetValueWithoutNotify(1);
    Ref<Text> volumeRef(&volumeLabel);
    slider.onValueChanged.AddListener([soundRef, volumeRef](float v) {
        if (auto* s = soundRef.get()) s->SetVolume(v);
        // Rounded rather than cut off: 0.756 shows as 76%, not 75%.
        if (auto* t = volumeRef.get()) t->text = "Volume " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
    });

    // Drag the item onto the target.
    auto& target = Panel("Target", canvasObject, {0.72f, 0.3f}, {300, 300}, Color{0.35f, 0.35f, 0.5f, 1});
    Label("Caption", target.gameObject(), {0.5f, 0.5f}, {300, 300}, "drop here", 40);
    auto& item = Panel("Item", canvasObject, {0.28f, 0.3f}, {200, 200}, Color{1, 0.8f, 0.25f, 1});
    item.gameObject().AddComponent<DemoItem>();
    Label("Caption", item.gameObject(), {0.5f, 0.5f}, {200, 200}, "drag me", 36).color = Color{0.15f, 0.1f, 0.2f, 1};
    auto& t = target.gameObject().AddComponent<DemoTarget>();
    t.status = statusRef;
    t.sound = soundRef;
    t.hit = Clap();
}

}  // namespace

// Hands BuildDemo over as a function; nothing is built at this point.
void RegisterDemoScene(Engine::Runtime& runtime) { runtime.RegisterScene(kDemoScene, "Scenes/Demo", BuildDemo); }

}  // namespace Content
