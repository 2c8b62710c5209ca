#include "content/Preview/Preview.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/RasterJob.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "content/Preview/ArtPaths.h"
#include "content/Preview/Prefetch.h"
#include "content/Preview/PreviewDirector.h"
#include "content/Preview/SoundManifest.h"

namespace Content {
namespace {

using namespace Engine;

// The grid: one row per group of three, in tray order, under a title band.
constexpr float kColumns = 3;
constexpr float kCellWidth = Canvas::kReferenceWidth / kColumns;
constexpr float kCellHeight = 420;
constexpr float kTitleHeight = 240;
constexpr Vec2 kCharacterSize{260, 312};  // the pictures' 5 : 6
constexpr float kNameHeight = 60;

GameObject& Element(const std::string& name, GameObject& parent) { return GameObject::CreateWith<RectTransform>(name, &parent); }

RectTransform& Rect(GameObject& object) { return *object.transformAs<RectTransform>(); }

// Placed by its bottom-left corner in its parent, in canvas units.
GameObject& Box(const std::string& name, GameObject& parent, Vec2 bottomLeft, Vec2 size) {
    auto& object = Element(name, parent);
    auto& rt = Rect(object);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = bottomLeft;
    rt.sizeDelta = size;
    return object;
}

Text& Label(GameObject& parent, const std::string& name, std::string text, int fontSize, FontStyle style, Color color) {
    auto& object = Element(name, parent);
    Rect(object).StretchToParent();
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.fontStyle = style;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

Image& Picture(GameObject& object, std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
    auto& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A cell of the grid: the character on its feet, dancing and playing its loop, its name below.
void Cell(GameObject& grid, PreviewDirector& director, int chapter, int place, const Game::Scriptable::MusicData& sound,
          const std::string& name) {
    const int row = place / 3, column = place % 3;
    const float top = Canvas::kReferenceHeight - kTitleHeight;
    auto& cell = Box(sound.id, grid, {column * kCellWidth, top - (row + 1) * kCellHeight}, {kCellWidth, kCellHeight});

    // The dances squash and sway about the feet, so the picture's pivot is there.
    auto& character = Element("Character", cell);
    auto& rt = Rect(character);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {0, kNameHeight + 22};
    rt.sizeDelta = kCharacterSize;
    Picture(character, sound.iconCharacter);
    // Every pose the dance shows, at the picture's size; the dance squashes and stretches them
    // a little, which draws from these.
    for (int pose = 0; pose < 3; ++pose) {
        Prefetch(Resources::Load<Sprite>(fmt::format("Characters/{}/{}_{}", ArtPaths::ThemeFolder(chapter), sound.id, pose)),
                 kCharacterSize);
    }
    auto& animator = character.AddComponent<Animator>();
    animator.SetController(sound.animatorController);

    auto& source = cell.AddComponent<AudioSource>();
    source.SetLoop(true);
    source.SetClip(sound.audioClip);
    director.dancers.push_back({&source, &animator});

    auto& plate = Box("Name", cell, {12, 14}, {kCellWidth - 24, kNameHeight});
    Picture(plate, nullptr, Color{0.06f, 0.03f, 0.12f, 0.62f});
    auto& icon = Box("Icon", plate, {4, 4}, {kNameHeight - 8, kNameHeight - 8});
    Picture(icon, Resources::Load<Sprite>(ArtPaths::TrayIcon(place)));
    Prefetch(icon.GetComponent<Image>()->sprite, {kNameHeight - 8, kNameHeight - 8});
    auto& text = Box("Label", plate, {kNameHeight, 0}, {kCellWidth - 24 - kNameHeight - 6, kNameHeight});
    Label(text, "Text", name, 29, FontStyle::Bold, Color::White());
}

void BuildPreviewScene(int chapter, const SoundManifest* manifest);

void BuildPreview(int chapter) {
    // The catalogue holds every theme's loops. Decoded one after another they stalled this
    // frame; they are decoded on threads of their own while the scene is built around them,
    // each waited for only where the catalogue asks for it.
    const auto manifest = Resources::Load<SoundManifest>(ArtPaths::kSoundManifest);
    if (manifest) {
        std::vector<std::string> clips;
        for (const auto& t : manifest->themes)
            for (const auto& s : t.sounds) clips.push_back("Sounds/" + t.folder + "/" + s.id);
        Runtime::Current().resources().StartPreload<AudioClip>(clips);
    }
    {
        // The sounds are needed in this frame, the pictures only once they are ready: the
        // picture threads wait until the sounds are in.
        Render::RasterJob::HoldWorkers soundsFirst;
        BuildPreviewScene(chapter, manifest.get());
        Runtime::Current().resources().FinishPreloads();
    }
}

void BuildPreviewScene(int chapter, const SoundManifest* manifest) {
    auto& root = GameObject::CreateWith<RectTransform>("Preview");
    root.AddComponent<Canvas>();
    auto& director = root.AddComponent<PreviewDirector>();

    auto& background = Element("Background", root);
    Rect(background).StretchToParent();
    Picture(background, Resources::Load<Sprite>(ArtPaths::StageBackground(chapter)));
    Prefetch(background.GetComponent<Image>()->sprite, ScreenInCanvasUnits());

    const auto catalogue = Resources::Load<Game::Scriptable::ThemeDataSO>(ArtPaths::kThemeCatalogue);
    const auto index = static_cast<size_t>(chapter - 1);
    const Game::Scriptable::ThemeData* theme =
        catalogue && index < catalogue->listThemeData.size() ? &catalogue->listThemeData[index] : nullptr;
    const SoundManifest::Theme* about = manifest && theme ? manifest->FindTheme(theme->id) : nullptr;

    auto& band = Box("Title", root, {0, Canvas::kReferenceHeight - kTitleHeight}, {Canvas::kReferenceWidth, kTitleHeight});
    Picture(band, nullptr, Color{0.06f, 0.03f, 0.12f, 0.55f});
    auto& heading = Box("Heading", band, {30, 110}, {Canvas::kReferenceWidth - 60, 110});
    Label(heading, "Text", fmt::format("Chapter {}: {}", chapter, about ? about->name : theme ? theme->id : "?"), 54, FontStyle::Bold,
          Color{1, 0.92f, 0.45f, 1});
    auto& mood = Box("Mood", band, {40, 14}, {Canvas::kReferenceWidth - 80, 96});
    Label(mood, "Text", about ? about->mood : "", 30, FontStyle::Normal, Color{0.92f, 0.9f, 1, 1});

    if (!theme || !theme->musicData) {
        Log::Error(fmt::format("Preview: the theme catalogue '{}' has no chapter {}", ArtPaths::kThemeCatalogue, chapter));
        return;
    }
    auto& grid = Element("Grid", root);
    Rect(grid).StretchToParent();
    const auto& sounds = theme->musicData->listMusicData;
    for (size_t i = 0; i < sounds.size() && i < static_cast<size_t>(ArtPaths::kTrayPlaces); ++i) {
        std::string name = sounds[i].id;
        if (about)
            for (const auto& s : about->sounds)
                if (s.id == sounds[i].id) name = s.name;
        Cell(grid, director, chapter, static_cast<int>(i), sounds[i], name);
    }
}

}  // namespace

static_assert(std::size(kPreviewScenes) == ArtPaths::kChapters, "one preview scene per chapter");

void RegisterPreview(Engine::Runtime& runtime) {
    for (int chapter = 1; chapter <= ArtPaths::kChapters; ++chapter) {
        runtime.RegisterScene(kPreviewScenes[chapter - 1], "Scenes/" + std::string(kPreviewScenes[chapter - 1]),
                              [chapter](Engine::Scene&) { BuildPreview(chapter); });
    }
}

}  // namespace Content
