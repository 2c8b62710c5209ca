/*
 * Takes a screen through activation, its two transitions and destruction, and passes the screen's
 * own requests on to the manager that set it up. The manager calls Initialize once, then
 * ActiveScreen and later DeActiveScreen from its routines; these set the flags and start the
 * animation hooks. Those routines wait on the transition flags, so an in-animation that never
 * calls the base hook holds them up. Listeners on the manager's two static events keep pointer
 * capture in step with the screen on top.
 */
#include "MainGame/Library/ScreenManager/BaseScreen.h"

#include <stdexcept>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"

namespace ScreenMgr {

// Works before the screen is shown too: the value is kept, and the sort that follows activation
// reads it.
void BaseScreen::SetSortingOrder(int value) {
    _sortingOrder = value;
    if (ScreenManager* manager = _screenManager.get()) manager->SortScreens();
}

void BaseScreen::Initialize(ScreenManager& screenManager) {
    _screenManager = &screenManager;
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    // Once: a screen object is set up once and never reused.
    if (showSubscription_ == 0) {
        showSubscription_ = ScreenManager::onScreenShow.AddListener([this](BaseScreen& s) { OnScreensChanged(s); });
        hideSubscription_ = ScreenManager::onScreenHide.AddListener([this](BaseScreen& s) { OnScreensChanged(s); });
    }
}

// The listeners capture this, and the events are static and outlive the screen, so both have to be
// removed before it goes.
void BaseScreen::OnDestroy() {
    ScreenManager::onScreenShow.RemoveListener(showSubscription_);
    ScreenManager::onScreenHide.RemoveListener(hideSubscription_);
    showSubscription_ = hideSubscription_ = 0;
}

void BaseScreen::OnScreensChanged(BaseScreen& /*screen*/) {
    if (!getControlOfRaycastChatching) return;
    Engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    ScreenManager* manager = _screenManager.get();
    // The manager raises its events after updating its list, so Current() already gives the new
    // top screen. With no live manager the group blocks nothing.
    group->blocksRaycasts = manager && manager->Current() == this;
}

void BaseScreen::ActiveScreen() {
    isShowing_ = true;
    // Set before OnAnimationIn, because the base hook clears it within that call; set afterwards
    // it would stay true and a later hide would wait without end.
    _isTransitioningIn = true;
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    OnAnimationIn();
    OnShow();
}

void BaseScreen::DeActiveScreen() {
    _isTransitioningOut = true;
    // Cleared before the hook runs, so Current() and SortScreens already pass over this screen
    // when its onHide listeners ask.
    isShowing_ = false;
    OnAnimationOut();
    Engine::Log::Debug("RedFlag deactive screen: " + gameObject().name());
}

void BaseScreen::OnAnimationIn() {
    _isTransitioningIn = false;
    onShow.Invoke(*this);
}

void BaseScreen::OnAnimationOut() {
    Engine::Log::Debug("Base screen on animation out");
    _isTransitioningOut = false;
    transform().SetAsFirstSibling();
    onHide.Invoke(*this);
    OnHide();
    Engine::Destroy(&gameObject());
}

// --- the manager's requests ----------------------------------------------------------------------

ScreenManager& BaseScreen::Manager() const {
    if (ScreenManager* manager = _screenManager.get()) return *manager;
    throw std::logic_error("BaseScreen '" + gameObject().name() + "': no live screen manager has set this screen up");
}

void BaseScreen::HideScreen() { Manager().Hide(this); }
void BaseScreen::HideScreen(std::string_view screenName) { Manager().Hide(screenName); }
void BaseScreen::HideScreen(const Engine::TypeInfo& type) { Manager().Hide(type); }
void BaseScreen::ShowSreen(std::string_view screenName) { Manager().Show(screenName); }
BaseScreen* BaseScreen::ShowScreen(std::string_view screenName, std::any data) { return Manager().Show(screenName, std::move(data)); }
BaseScreen* BaseScreen::ShowScreen(const Engine::TypeInfo& type, std::any data) { return Manager().Show(type, std::move(data)); }
bool BaseScreen::IsShowingScreen(std::string_view screenName) const { return Manager().IsShowingScreen(screenName); }
bool BaseScreen::IsShowingScreen(std::string_view screenName, BaseScreen*& screen) const {
    return Manager().IsShowingScreen(screenName, screen);
}
bool BaseScreen::IsShowingScreen(const Engine::TypeInfo& type) const { return Manager().IsShowingScreen(type); }
bool BaseScreen::IsShowingScreen(const Engine::TypeInfo& type, BaseScreen*& screen) const { return Manager().IsShowingScreen(type, screen); }
void BaseScreen::HideAll() { Manager().HideAll(); }
void BaseScreen::ShowDefault() { Manager().ShowDefault(); }

void BaseScreen::ShowPopupMessage(std::optional<std::string> message, std::optional<std::string> title,
                                  std::optional<std::string> positiveText, std::optional<std::string> negativeText,
                                  std::function<void()> positiveAction, std::function<void()> negativeAction) {
    // The popup comes back inactive and its show routine runs in a later frame at the earliest, so
    // the texts and actions set below are in place before OnShow.
    SimplePopup* popup = Manager().Show<SimplePopup>();
    if (!popup) return;
    popup->content = std::move(message);
    popup->title = std::move(title);
    popup->negative = std::move(negativeText);
    popup->positive = std::move(positiveText);
    popup->negativeAction = std::move(negativeAction);
    popup->positiveAction = std::move(positiveAction);
}

}  // namespace ScreenMgr
