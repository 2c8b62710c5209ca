#include "Game/UI/LobbyUI/LobbyUIBuilder.h"

#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/SnapScrollView.h"
#include "Game/SimpleScrollerCustom/NextPrevHandler.h"
#include "Game/UI/BgParallel.h"
#include "Game/UI/LobbyUI/LobbyUI.h"
#include "Game/UI/LobbyUI/LobbyView.h"
#include "Game/UI/ScreenLayout.h"
#include "MainGame/GameService/Audio/BackgroundMusic.h"

namespace Game::UI::LobbyUI {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using L = ScreenLayout;

// --- the layout, in canvas units (origin bottom left) ------------------------------------------

constexpr Vec2 kReference{1080, 1920};
// The carousel: the panels' centre, and the view (a screen wide, a little taller than a panel).
constexpr float kCarouselY = 905;
constexpr float kCarouselHeight = 1040;
// The panels' art: a ribbon at the top (50 to 160 from the top) for the title, a calm floor at
// the bottom for the play button.
constexpr float kRibbonCentre = 105;
constexpr Vec2 kPlaySize{440, 140};
constexpr float kPlayLift = 46;
constexpr Vec2 kArrowSize{116, 168};
constexpr float kArrowInset = 82;
constexpr Vec2 kFooterButton{440, 128};
constexpr float kFooterY = 262;
constexpr float kFooterSpread = 246;

constexpr Color kPanelInk{0.07f, 0.04f, 0.14f, 0.72f};
constexpr Color kTutorialColor{1.0f, 0.353f, 0.306f, 1};
constexpr Color kTitleOutline{0.17f, 0.09f, 0.32f, 1};

void Header(GameObject& root) {
    GameObject& header = L::Placed("Header", root, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 400});
    // A drop shadow, and an outline of four offset copies, keep the name readable on either
    // chapter's background.
    GameObject& shadow = L::Placed("Shadow", header, {0.5f, 1}, {0.5f, 1}, {8, -16}, {1000, 200});
    L::Write(shadow, "MixStage", 150, Color{kPanelInk.r, kPanelInk.g, kPanelInk.b, 0.8f});
    for (Vec2 offset : {Vec2{-4, -4}, Vec2{4, -4}, Vec2{-4, 4}, Vec2{4, 4}}) {
        GameObject& outline = L::Placed("Outline", header, {0.5f, 1}, {0.5f, 1}, offset + Vec2{0, -4}, {1000, 200});
        L::Write(outline, "MixStage", 150, kTitleOutline);
    }
    L::Write(L::Placed("Title", header, {0.5f, 1}, {0.5f, 1}, {0, -4}, {1000, 200}), "MixStage", 150, L::kAccent);
    GameObject& ribbon = L::Placed("Tagline", header, {0.5f, 1}, {0.5f, 1}, {0, -218}, {720, 84});
    L::Paint(ribbon, kPanelInk, false);
    L::Label(ribbon, "Pick a chapter to play", 44, L::kSoftWhite);
}

// One chapter's panel: its picture, its title on the ribbon, its name under it and its play
// button on the floor.
GameObject& Panel(GameObject& content, const LobbyArt& art, int chapter, LobbyUI& lobby) {
    const size_t index = static_cast<size_t>(chapter - 1);
    GameObject& panel = L::Element("Chapter" + std::to_string(chapter), content);
    L::Rt(panel).sizeDelta = LobbyUIBuilder::kPanel;
    L::Paint(panel, L::kPaper, true, index < art.panels.size() ? art.panels[index] : nullptr);

    L::Write(L::Placed("Title", panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -kRibbonCentre}, {560, 100}), "CHAPTER " + std::to_string(chapter),
             58, L::kPaper);
    if (index < art.names.size()) {
        GameObject& name = L::Placed("Name", panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -kRibbonCentre - 96}, {420, 64});
        L::Paint(name, kPanelInk, false);
        L::Label(name, art.names[index], 38, L::kSoftWhite);
    }

    GameObject& play = L::Placed("Play", panel, {0.5f, 0}, {0.5f, 0}, {0, kPlayLift}, kPlaySize);
    Engine::Ref<LobbyUI> self(&lobby);
    L::MakeButton(play, L::kGo, "\u25B6 PLAY", 64, L::kPaper).onClick.AddListener([self, chapter] {
        if (LobbyUI* l = self.get()) l->StartGame(chapter);
    });
    if (chapter >= 2) {
        // Every start of a later chapter shows a video first: the button says so, under its
        // caption, and wears the ad's badge.
        GameObject& face = *play.Find("Face");
        GameObject& caption = *face.Find("Text");
        L::Rt(caption).anchoredPosition = {0, 18};
        caption.GetComponent<Engine::Text>()->fontSize = 58;
        L::Write(L::Placed("Note", face, {0.5f, 0}, {0.5f, 0}, {0, 8}, {420, 44}), "after a short video", 30, L::kPaper);
        GameObject& badge = L::Placed("AdBadge", play, {1, 1}, {0.5f, 0.5f}, {-18, -2}, {112, 60});
        L::Paint(badge, L::kAccent, false);
        L::Label(badge, "AD", 38, L::kAccentInk);
    }
    return panel;
}

GameObject& Arrow(const char* name, GameObject& carousel, Vec2 anchor, float x, const char* glyph) {
    GameObject& arrow = L::Placed(name, carousel, anchor, {0.5f, 0.5f}, {x, 0}, kArrowSize);
    L::MakeButton(arrow, L::kInk, glyph, 64, L::kPaper);
    return arrow;
}

void Carousel(GameObject& root, const LobbyArt& art, LobbyUI& lobby, Engine::RawImage& background) {
    GameObject& carousel = L::Placed("Carousel", root, {0.5f, 0}, {0.5f, 0.5f}, {0, kCarouselY}, {0, kCarouselHeight});
    L::Rt(carousel).anchorMin = {0, 0};
    L::Rt(carousel).anchorMax = {1, 0};
    // Takes the drags between and beside the panels too.
    L::Paint(carousel, L::kSeeThrough, true);
    auto& view = carousel.AddComponent<Engine::SnapScrollView>();
    GameObject& content = L::Element("Content", carousel);
    view.content = &L::Rt(content);
    for (int chapter = 1; chapter <= static_cast<int>(art.panels.size()); ++chapter) Panel(content, art, chapter, lobby);

    // Above the panels, so that they draw over a panel that slides under them.
    GameObject& previous = Arrow("Previous", carousel, {0, 0.5f}, kArrowInset, "\u25C0");
    GameObject& next = Arrow("Next", carousel, {1, 0.5f}, -kArrowInset, "\u25B6");
    Engine::Ref<Engine::SnapScrollView> viewRef(&view);
    previous.GetComponent<Engine::Button>()->onClick.AddListener([viewRef] {
        if (auto* v = viewRef.get()) v->GoToPrevious();
    });
    next.GetComponent<Engine::Button>()->onClick.AddListener([viewRef] {
        if (auto* v = viewRef.get()) v->GoToNext();
    });

    // Added after the view, so that its first frame reads the view's starting panel.
    auto& arrows = carousel.AddComponent<SimpleScrollerCustom::NextPrevHandler>();
    arrows.Previous = &previous;
    arrows.Next = &next;
    Engine::Ref<SimpleScrollerCustom::NextPrevHandler> arrowsRef(&arrows);
    view.onPanelCentered.AddListener([arrowsRef](int centred, int previousPanel) {
        if (auto* a = arrowsRef.get()) a->OnPanelCentered(centred, previousPanel);
    });
    // The background is the centred chapter's.
    Engine::Ref<Engine::RawImage> backgroundRef(&background);
    view.onPanelCentered.AddListener([backgroundRef, tiles = art.tiles](int centred, int) {
        if (auto* b = backgroundRef.get(); b && static_cast<size_t>(centred) < tiles.size()) b->texture = tiles[static_cast<size_t>(centred)];
    });
}

void Footer(GameObject& root, LobbyUI& lobby) {
    Engine::Ref<LobbyUI> self(&lobby);
    GameObject& tutorial = L::Placed("TutorialButton", root, {0.5f, 0}, {0.5f, 0.5f}, {-kFooterSpread, kFooterY}, kFooterButton);
    L::MakeButton(tutorial, kTutorialColor, "? HOW TO PLAY", 44, L::kPaper).onClick.AddListener([self] {
        if (LobbyUI* l = self.get()) l->OpenTutorial();
    });
    GameObject& setting = L::Placed("SettingButton", root, {0.5f, 0}, {0.5f, 0.5f}, {kFooterSpread, kFooterY}, kFooterButton);
    L::MakeButton(setting, L::kInk, "\u2699 SETTINGS", 44, L::kPaper).onClick.AddListener([self] {
        if (LobbyUI* l = self.get()) l->OpenSetting();
    });
}

}  // namespace

Engine::Template LobbyUIBuilder::MakeTemplate(LobbyArt art) {
    auto def = std::make_shared<Engine::TemplateDef>();
    def->path = "UI/Screens/LobbyUI";
    def->rootName = "LobbyUI";
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    def->build = [art = std::move(art)](GameObject& root) {
        L::Rt(root).StretchToParent();
        LobbyUI& lobby = root.AddComponent<LobbyUI>();
        lobby.IsModal = false;
        lobby.themeDataSO = art.themes;
        // Both disabled until the host has built the lobby hidden (LobbyUI::Init). The music
        // plays while the lobby is up and pauses under the stage.
        root.AddComponent<LobbyView>().SetEnabled(false);
        auto& music = root.AddComponent<MainGame::Services::BackgroundMusic>();
        music.track = MainGame::Services::MusicClipData::Lobby;
        music.SetEnabled(false);

        GameObject& backgroundObject = L::Stretched("Background", root);
        auto& background = backgroundObject.AddComponent<Engine::RawImage>();
        background.texture = art.tiles.empty() ? nullptr : art.tiles.front();
        background.uvRect = {0, 0, kReference.x / kTile.x, kReference.y / kTile.y};
        background.raycastTarget = false;
        auto& drift = backgroundObject.AddComponent<BgParallel>();
        drift.img = &background;
        drift.x = kDriftX;
        drift.y = kDriftY;

        Header(root);
        Carousel(root, art, lobby, background);
        Footer(root, lobby);
    };
    return def;
}

}  // namespace Game::UI::LobbyUI
