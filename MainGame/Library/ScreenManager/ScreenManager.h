// The screen manager: shows and hides the library's screens, made afresh from their templates
// each time they are shown and destroyed when hidden. One manager sits in each scene that uses
// the library; the first to wake is the global Instance, and a second one removes itself.
//
// Every show and hide goes through one first-in, first-out queue and runs as a routine that
// may span frames, one after another, so transitions never overlap. The queue starts at most
// one routine a frame (in Update), and a routine begins in the frame after it was started.
//
//   auto* shop = ScreenManager::Instance->Show("ShopScreen");  // made now, still inactive
//   shop->transitionData = offer;                                 // seen by its OnShow
//   ScreenManager::Instance->Hide<ShopScreen>();
//
// Misconfiguration raises errors with fixed texts (ScreenKeyNotFoundError for a key or class
// the registry lacks, ScreenManagerError otherwise); nothing is queued then.
#pragma once

#include <any>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIEvent.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"
#include "MainGame/Library/ScreenManager/ScreenKeyNotFoundError.h"
#include "MainGame/Library/ScreenManager/ScreenManagerError.h"
#include "MainGame/Library/ScreenManager/Tools/ObjectResourcesLoader.h"

namespace ScreenMgr {

class ScreenManager : public Engine::Behaviour {
    ENGINE_TYPE(ScreenManager, Engine::Behaviour, "ScreenMgr::ScreenManager")

public:
    using ScreenLoader = ObjectResourcesLoader<BaseScreen>;

    // The global manager: the first that woke, until it is destroyed.
    inline static Engine::Ref<ScreenManager> Instance;
    // Raised by every manager: a screen was activated and the shown screens re-sorted (its
    // in-transition may still run); a screen left the shown screens and began its
    // out-transition.
    inline static Engine::UIEvent<BaseScreen&> onScreenShow;
    inline static Engine::UIEvent<BaseScreen&> onScreenHide;

    // Authored, read when the manager wakes: keep the manager's object over scene changes; the
    // key of the screen to show at start (empty: none); the templates it may show.
    bool dontDestroyOnLoad = false;
    std::string defaultScreen;
    std::vector<ScreenLoader> allScreens;

    // The screens now shown, in the order they were shown. Read it; the manager writes it.
    std::vector<Engine::Ref<BaseScreen>> showingScreens;
    // The registry: each template under its file name without extension, in the order of
    // allScreens (a later entry of the same key replaces the earlier one in its place).
    std::vector<std::pair<std::string, ScreenLoader>> screensDict;

    // The shown screen drawn on top; none when nothing is shown.
    BaseScreen* Current() const;
    // The canvas on the manager's object, else the nearest one above it.
    Engine::Canvas* Canvas() const;

    // Makes the screen of that key, inactive, and queues its show; returns it at once. Throws
    // for a key the registry lacks (the empty key is never registered) or a missing template.
    BaseScreen* Show(std::string_view screenName, std::any data = {});
    // The same for the first registry entry whose class is `type` or derives from it.
    BaseScreen* Show(const Engine::TypeInfo& type, std::any data = {});
    template <ScreenType T>
    T* Show(std::any data = {}) {
        return dynamic_cast<T*>(Show(T::StaticType(), std::move(data)));
    }
    void ShowScreen(std::string_view screenName) { Show(screenName); }

    // Queues the hide of the shown screen of that key (a routine without effect when none is
    // shown); throws for a key the registry lacks.
    void Hide(std::string_view screenName);
    void Hide(const Engine::TypeInfo& type);
    template <ScreenType T>
    void Hide(const std::any& /*unused*/ = {}) {
        Hide(T::StaticType());
    }
    // Queues the hide of that screen; none, or one not shown, comes to nothing.
    void Hide(BaseScreen* screen);
    void HideCurrent() { Hide(Current()); }
    // One hide for each shown screen, in the order they were shown.
    void HideAll();
    void ShowDefault();

    // Whether a screen of that key is shown; the forms with `screen` hand it out (or none).
    bool IsShowingScreen(std::string_view screenName) const;
    bool IsShowingScreen(std::string_view screenName, BaseScreen*& screen) const;
    // By class: throws for a class no registry entry carries, even when nothing is shown.
    bool IsShowingScreen(const Engine::TypeInfo& type) const;
    bool IsShowingScreen(const Engine::TypeInfo& type, BaseScreen*& screen) const;
    template <ScreenType T>
    bool IsShowingScreen() const {
        return IsShowingScreen(T::StaticType());
    }
    template <ScreenType T>
    bool IsShowingScreen(T*& screen) const {
        BaseScreen* found = nullptr;
        const bool showing = IsShowingScreen(T::StaticType(), found);
        screen = dynamic_cast<T*>(found);
        return showing;
    }

    // Builds the screen of that entry under the manager, filling it, inactive, named after
    // the entry's file; throws when the template is missing or carries no screen of the
    // entry's class.
    BaseScreen* VisualizeScreen(ScreenLoader& screenLoader, std::any data);
    // Orders the shown screens among the manager's children by sorting order (higher above);
    // among equal orders the one shown last stays on top. Other children keep their places.
    void SortScreens();

    // Show and hide routines waiting in the queue (the one running is not counted).
    int queuedCount() const { return static_cast<int>(_coroutineQueue.size()); }
    // Whether a queued routine is running now.
    bool isRunningRoutine() const { return !_nowRunningCoroutine.IsDone(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class BaseScreen;

    const ScreenLoader* FindEntry(std::string_view key) const;
    ScreenLoader* FindEntry(std::string_view key);
    void Initialize();
    // The first shown screen of that object name, or none. Looks only at shown screens.
    BaseScreen* GetScreenByName(std::string_view screenName) const;
    // The key of the first entry whose class is `type` or derives from it.
    std::string GetScreenByType(const Engine::TypeInfo& type) const;
    bool IsShown(const BaseScreen& screen) const;

    // The routines. `queued` ones start a frame after the queue hands them out; nested ones
    // (a hide inside a show) start at once.
    Engine::Routine ShowScreen(Engine::Ref<BaseScreen> screen, std::string screenName);
    Engine::Routine HideScreen(Engine::Ref<BaseScreen> screen, bool queued);
    // Runs a hide inside the running routine, to its end.
    Engine::Coroutine StartNestedHide(BaseScreen& screen);

    std::deque<Engine::Routine> _coroutineQueue;
    Engine::Coroutine _nowRunningCoroutine;
};

}  // namespace ScreenMgr
