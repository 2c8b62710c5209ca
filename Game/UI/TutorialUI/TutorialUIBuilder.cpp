#include "Game/UI/TutorialUI/TutorialUIBuilder.h"

#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Game/UI/ScreenLayout.h"
#include "Game/UI/TutorialUI/TutorialUI.h"

namespace Game::UI::TutorialUI {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using L = ScreenLayout;

// The card fills the screen above the medium rectangle's room.
constexpr Vec2 kCardSize{1000, 1180};
constexpr float kCardCentreY = L::kMRecRoom + kCardSize.y / 2 - 960;  // from the middle of the screen
// Two rows of two steps under the header.
constexpr Vec2 kStepSize{470, 430};
constexpr float kStepColumns[] = {-245, 245};
constexpr float kStepRows[] = {-365, -815};  // from the card's top
// The drawings are laid out at a step of 470 × 392 and drawn a little larger, raised to keep
// clear of the caption.
constexpr float kDrawingScale = 1.12f;
constexpr float kDrawingLift = 10;
constexpr Vec2 kGotItSize{420, 110};

constexpr Color kFinger{1, 0.86f, 0.7f, 1};
constexpr Color kMuted{0.5f, 0.5f, 0.5f, 1};

// A picture of the step, centred at `at` of the step's drawing (origin its middle).
GameObject& Picture(const std::string& name, GameObject& step, Vec2 at, Vec2 size, std::shared_ptr<Engine::Sprite> sprite,
                    Color tint = L::kPaper) {
    GameObject& object = L::Placed(name, step, {0.5f, 0.5f}, at * kDrawingScale + Vec2{0, kDrawingLift}, size * kDrawingScale);
    L::Paint(object, tint, false, std::move(sprite));
    return object;
}

// A glyph (the finger, an arrow, a word) in the drawing.
GameObject& Sign(const std::string& name, GameObject& step, Vec2 at, const std::string& glyph, int size, Color color) {
    GameObject& object = L::Placed(name, step, {0.5f, 0.5f}, at * kDrawingScale + Vec2{0, kDrawingLift}, {200, 160});
    L::Write(object, glyph, size, color);
    return object;
}

// One step: its number, its drawing (filled in by the caller, centred 50 units above the
// step's middle) and what to do in words.
GameObject& Step(GameObject& card, int number, const std::string& caption) {
    const int i = number - 1;
    GameObject& step =
        L::Placed("Step" + std::to_string(number), card, {0.5f, 1}, {0.5f, 0.5f}, {kStepColumns[i % 2], kStepRows[i / 2]}, kStepSize);
    L::Paint(step, L::kCardInset, false);
    GameObject& badge = L::Placed("Number", step, {0, 1}, {0, 1}, {14, -14}, {64, 64});
    L::Paint(badge, L::kAccent, false);
    L::Label(badge, std::to_string(number), 42, L::kAccentInk);
    GameObject& words = L::Placed("Caption", step, {0.5f, 0}, {0.5f, 0}, {0, 16}, {440, 118});
    L::Write(words, caption, 34, L::kPaper);
    return step;
}

void Steps(GameObject& card, const TutorialArt& art) {
    constexpr const char* kFingerGlyph = "\u261D";
    // Drag a sound onto a character.
    GameObject& drag = Step(card, 1, "Drag a sound onto a character");
    Picture("Item", drag, {-125, 40}, {112, 112}, art.item);
    Sign("Arrow", drag, {5, 70}, "\u279C", 84, L::kAccent);
    Picture("Character", drag, {130, 70}, {130, 156}, art.empty);
    Sign("Finger", drag, {-90, -20}, kFingerGlyph, 124, kFinger);

    // Tap to mute, tap again to unmute.
    GameObject& tap = Step(card, 2, "Tap a character to mute it, tap again to unmute");
    Picture("Character", tap, {-40, 66}, {140, 168}, art.character, kMuted);
    Picture("MuteIcon", tap, {18, 128}, {60, 60}, art.muteIcon);
    Sign("Finger", tap, {30, -5}, kFingerGlyph, 124, kFinger);
    Sign("Tap", tap, {140, 110}, "tap!", 40, L::kAccent);

    // Hold for the volume.
    GameObject& hold = Step(card, 3, "Hold a character to set its volume");
    Picture("Character", hold, {-115, 66}, {140, 168}, art.character);
    Sign("Finger", hold, {-80, -5}, kFingerGlyph, 124, kFinger);
    GameObject& track = L::Placed("Slider", hold, {0.5f, 0.5f}, Vec2{95, 70} * kDrawingScale + Vec2{0, kDrawingLift}, {190, 26});
    L::Paint(track, Color{1, 1, 1, 0.22f}, false);
    GameObject& fill = L::Placed("Fill", track, {0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 26});
    L::Paint(fill, L::kAccent, false);
    GameObject& handle = L::Placed("Handle", track, {0, 0.5f}, {0.5f, 0.5f}, {120, 0}, {46, 46});
    L::Paint(handle, L::kPaper, false);
    Sign("Hold", hold, {95, 125}, "hold...", 38, L::kAccent);

    // Swipe down to give it back.
    GameObject& swipe = Step(card, 4, "Swipe down on it to give the sound back");
    Picture("Character", swipe, {-110, 80}, {120, 144}, art.character);
    Sign("Arrow", swipe, {10, 60}, "\u2B07", 88, L::kAccent);
    Picture("Item", swipe, {125, 18}, {96, 96}, art.item);
    Sign("Finger", swipe, {-60, -8}, kFingerGlyph, 116, kFinger);
}

}  // namespace

Engine::Template TutorialUIBuilder::MakeTemplate(TutorialArt art) {
    auto def = std::make_shared<Engine::TemplateDef>();
    def->path = "UI/Screens/TutorialUI";
    def->rootName = "TutorialUI";
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    def->build = [art = std::move(art)](GameObject& root) {
        L::Rt(root).StretchToParent();
        TutorialUI& screen = root.AddComponent<TutorialUI>();
        screen.IsModal = true;
        Engine::Ref<TutorialUI> self(&screen);
        auto close = [self] {
            if (TutorialUI* s = self.get()) s->HideScreen();
        };

        L::Backdrop(root);
        GameObject& card = L::Card(root, {0, kCardCentreY}, kCardSize, "HOW TO PLAY");
        Steps(card, art);
        GameObject& gotIt = L::Placed("GotIt", card, {0.5f, 0}, {0.5f, 0}, {0, 28}, kGotItSize);
        L::MakeButton(gotIt, L::kGo, "GOT IT!", 56, L::kPaper).onClick.AddListener(close);
        GameObject& cross = L::Placed("Close", card, {1, 1}, {0.5f, 0.5f}, {-65, -65}, {100, 100});
        L::MakeButton(cross, L::kStop, "\u2715", 54, L::kPaper).onClick.AddListener(close);
    };
    return def;
}

}  // namespace Game::UI::TutorialUI
