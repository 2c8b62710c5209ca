// The host of the game's own screens. At its creation it builds every screen once, hidden, and
// registers each under its class and every base class between it and ScreenUI; it then shows
// one main screen at a time with any number of modal overlays above it, and switches main
// screens under a full-screen cover layer that fades in, lets the switch happen, and fades out.
//
// Its object is also the drag layer: a dragged item placed under it draws above every screen.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeInfo.h"
#include "Game/UI/ScreenUI.h"

namespace Game::UI {

class MasterUI : public Engine::Behaviour {
    ENGINE_TYPE(MasterUI, Engine::Behaviour, "Game::UI::MasterUI")

public:
    // Fades of a transition, each way, and of the reveal on the first frame; scaled time.
    static constexpr float kTransitFadeSeconds = 0.3f;
    static constexpr float kStartFadeSeconds = 0.5f;

    // The live host; set by each host at its creation, with no duplicate check.
    inline static Engine::Ref<MasterUI> Global;

    // Authored before the host wakes: the screens to build, in order (the first is shown on
    // the first frame), where they go (the host's own object when none), and the cover layer
    // drawn above them, whose alpha is the fade's opacity.
    std::vector<Engine::Template> _screens;
    Engine::Ref<Engine::Transform> screenParent;
    Engine::Ref<Engine::CanvasGroup> transition;

    // Shows the screen registered under T: a main screen replaces the current one, a modal
    // one goes above it. Unknown: an error line, nothing else.
    template <ScreenClass T>
    void Show() {
        Show(T::StaticType());
    }
    // The same for the first registered class whose name without namespace is `screenName`.
    virtual void Show(std::string_view screenName);
    // Show<T>() under the cover layer: the switch happens 0.3 s after the call, the layer is
    // gone 0.6 s after it.
    template <ScreenClass T>
    void ShowTransit() {
        ShowTransit(T::StaticType());
    }
    // The screen registered under T, without showing it; none (and an error line) when absent.
    template <ScreenClass T>
    T* Get() {
        return dynamic_cast<T*>(Get(T::StaticType()));
    }
    // Fades the cover layer in, runs `action` under full cover, fades the layer out and then
    // deactivates it. Without a layer the action runs at once.
    virtual void Transit(std::function<void()> action);

    // The forms by type information behind the templates above.
    virtual void Show(const Engine::TypeInfo& type);
    virtual void ShowTransit(const Engine::TypeInfo& type);
    virtual ScreenUI* Get(const Engine::TypeInfo& type);

protected:
    void Awake() override;
    void Start() override;

private:
    struct Entry {
        const Engine::TypeInfo* type;
        Engine::Ref<ScreenUI> screen;
    };

    // Adds the screen under its class and each base up to ScreenUI; false, with an error line
    // and nothing added, when one of those classes is registered already.
    bool Register(ScreenUI& screen);
    ScreenUI* Find(const Engine::TypeInfo& type) const;
    void ShowFound(ScreenUI& screen);
    // The cover layer fades out; the one begun last deactivates it at its end, so that a
    // transition ending under a newer one leaves the cover in place.
    void Uncover(Engine::CanvasGroup& layer, float seconds, int cover);
    void CoverEnded(int cover);

    // Insertion order is kept: the first entry is the first screen under its own class, and
    // lookups by name take the first match.
    std::vector<Entry> _screenLookup;
    Engine::Ref<ScreenUI> _activeScreen;
    int lastCover_ = 0;
};

}  // namespace Game::UI
