// The base of every screen of the screen manager library: a full-screen panel made from a
// template each time it is shown and destroyed when it has been hidden. It carries the options
// that steer its show (hide the screen on top first, wait for other transitions, popup,
// pointer capture), its draw order among the shown screens and its transition flags, and the
// four hooks a screen kind overrides to animate or to react.
//
// A screen's life: made (inactive) by ScreenManager::Show, which returns it at once so that the
// caller can fill it in; shown when its turn in the manager's queue comes (OnAnimationIn, then
// OnShow); hidden by a hide request (OnAnimationOut, which ends in OnHide and destruction).
// An override of OnAnimationIn or OnAnimationOut that animates calls the base operation when
// its animation ends.
//
// Every class of screen declares its own engine type with its real base, so that the manager
// can find its template by class:
//   class ShopScreen : public ScreenMgr::Popup { ENGINE_TYPE(ShopScreen, ScreenMgr::Popup, "MainGame::UI::ShopScreen") };
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/UIEvent.h"

namespace ScreenMgr {

class BaseScreen;
class ScreenManager;

// A screen class that declares its own engine type: its StaticType is its own, not a base's.
template <class T>
concept ScreenType = std::is_base_of_v<BaseScreen, T> && requires {
    { &T::GetType } -> std::same_as<const Engine::TypeInfo& (T::*)() const>;
};

class BaseScreen : public Engine::Behaviour {
    ENGINE_TYPE(BaseScreen, Engine::Behaviour, "ScreenMgr::BaseScreen")

public:
    // Raised with the screen when its in-transition ends, and when its out-transition ends,
    // just before it is destroyed.
    Engine::UIEvent<BaseScreen&> onShow;
    Engine::UIEvent<BaseScreen&> onHide;

    // Showing this screen first hides the one on top.
    bool hideCurrent = false;
    // Showing this screen waits until no shown screen is in a transition (checked every
    // second of real time).
    bool showAfterBeforeScreensDone = true;
    // The screen takes pointer input only while it is on top (its canvas group blocks hits
    // only then).
    bool getControlOfRaycastChatching = false;
    // Several screens of this key may be shown at once.
    bool isPopup = false;
    // The data given to the show request, for the screen's own use.
    std::any transitionData;
    // The canvas group on the screen's own object; found when the manager sets it up.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    bool IsShowing() const { return isShowing_; }
    bool IsTransitioning() const { return _isTransitioningIn || _isTransitioningOut; }
    int SortingOrder() const { return _sortingOrder; }
    // Stores the order and re-sorts the manager's shown screens: higher is drawn above.
    void SetSortingOrder(int value);
    // The manager that made the screen; none before it is set up, or once the manager is gone.
    ScreenManager* screenManager() const { return _screenManager.get(); }

    // --- used by the manager ---
    void Initialize(ScreenManager& screenManager);
    // Shown, on top of the manager's children, in-transition started.
    void ActiveScreen();
    // No longer shown, out-transition started.
    void DeActiveScreen();

    // --- the manager's requests, for screens and their buttons ---
    // Hides this screen.
    void HideScreen();
    void HideScreen(std::string_view screenName);
    template <ScreenType T>
    void HideScreen(const std::any& /*data*/ = {}) {
        HideScreen(T::StaticType());
    }
    // Shows without data and without a result (the name is the one authors know).
    void ShowSreen(std::string_view screenName);
    BaseScreen* ShowScreen(std::string_view screenName, std::any data = {});
    BaseScreen* ShowScreen(const Engine::TypeInfo& type, std::any data = {});
    template <ScreenType T>
    T* ShowScreen(std::any data = {}) {
        return dynamic_cast<T*>(ShowScreen(T::StaticType(), std::move(data)));
    }
    bool IsShowingScreen(std::string_view screenName) const;
    bool IsShowingScreen(std::string_view screenName, BaseScreen*& screen) const;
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
    void HideAll();
    void ShowDefault();

    // Shows the library's message popup with these texts and actions; any may be none (see
    // SimplePopup for what none means for each).
    void ShowPopupMessage(std::optional<std::string> message, std::optional<std::string> title = std::nullopt,
                          std::optional<std::string> positiveText = std::nullopt,
                          std::optional<std::string> negativeText = std::nullopt, std::function<void()> positiveAction = {},
                          std::function<void()> negativeAction = {});

protected:
    // After the screen was activated and its in-transition started.
    virtual void OnShow() {}
    // At the end of the out-transition, just before the object is destroyed.
    virtual void OnHide() {}
    // Starts the in-transition. The base ends it at once: clears the flag, raises onShow.
    virtual void OnAnimationIn();
    // Starts the out-transition. The base ends it at once: clears the flag, moves the screen
    // to the bottom of the manager's children, raises onHide, calls OnHide and destroys the
    // screen's object.
    virtual void OnAnimationOut();

    void OnDestroy() override;

    Engine::Ref<ScreenManager> _screenManager;
    bool _isTransitioningIn = false;
    bool _isTransitioningOut = false;
    int _sortingOrder = 0;

private:
    void HideScreen(const Engine::TypeInfo& type);
    bool IsShowingScreen(const Engine::TypeInfo& type) const;
    bool IsShowingScreen(const Engine::TypeInfo& type, BaseScreen*& screen) const;
    // The manager, or a clear error when the screen was never set up or its manager is gone.
    ScreenManager& Manager() const;
    // Every screen hears of every show and hide, to take or give up the pointer.
    void OnScreensChanged(BaseScreen& screen);

    bool isShowing_ = false;
    int showSubscription_ = 0;
    int hideSubscription_ = 0;
};

}  // namespace ScreenMgr
