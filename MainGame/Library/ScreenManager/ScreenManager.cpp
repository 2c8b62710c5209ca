/*
 * Builds screens from registered templates and shows and hides them one routine at a time. Show
 * makes the object at once and queues only its appearance, Hide queues the departure, and Update
 * starts the next routine when the last one is done. The routines share showingScreens: ShowScreen
 * adds a screen before activating it, HideScreen removes it before its out-transition, and the
 * queries and the sorting read that list. Routines can pause for many frames, so they hold screens
 * by Ref and test them again after a wait. Awake has to fill the registry before a key can be
 * found.
 */
#include "MainGame/Library/ScreenManager/ScreenManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/RectTransform.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace ScreenMgr {
namespace {

using MainGame::Services::Utils::GameLogger;

std::string KeyNotFoundMessage(std::string_view key) { return "[ScreenManager] Could Not Find Screen With Key " + std::string(key); }

void TraceScreen(const BaseScreen& screen, const char* action) {
    if (!Engine::Trace::enabled()) return;
    Engine::Trace::Write("libraryScreen", {{"screen", screen.gameObject().name()}, {"action", action}});
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------------------------

void ScreenManager::Awake() {
    if (Instance && Instance.get() != this) {
        // A second manager stops here, before Initialize, so its registry stays empty and it shows
        // no default screen.
        Engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (dontDestroyOnLoad) Engine::DontDestroyOnLoad(gameObject());
    Initialize();
}

void ScreenManager::Initialize() {
    // Screens left under the manager when the scene was authored are not the manager's own.
    for (BaseScreen* leftOver : gameObject().GetComponentsInChildren<BaseScreen>()) Engine::Destroy(&leftOver->gameObject());
    screensDict.clear();
    for (size_t i = 0; i < allScreens.size(); ++i) {
        const ScreenLoader& entry = allScreens[i];
        const std::optional<std::string> key = entry.GetFileName(false);
        // Such an entry could never be shown: say so once, here, and keep the others.
        if (!key || key->empty()) {
            Engine::Log::Error(fmt::format("[ScreenManager] Screen entry {} ('{}') names no file; it is left out of the registry", i,
                                           entry.objectPath));
            continue;
        }
        // Overwriting in place keeps the order that GetScreenByType searches in: entries Shop,
        // Pause, Shop leave two, Shop with the third entry's loader and then Pause.
        if (ScreenLoader* existing = FindEntry(*key)) *existing = entry;
        else screensDict.emplace_back(*key, entry);
    }
    // Comes last, since Show looks the key up in the registry just built; a defaultScreen that is
    // not in it throws from here.
    ShowDefault();
}

void ScreenManager::OnDestroy() {
    // The manager is dead by now: a Ref to it reads none. Another live Instance stays.
    if (!Instance) Instance.reset();
}

void ScreenManager::Update() {
    if (_coroutineQueue.empty() || !_nowRunningCoroutine.IsDone()) return;
    Engine::Routine next = std::move(_coroutineQueue.front());
    _coroutineQueue.pop_front();
    _nowRunningCoroutine = StartCoroutine(std::move(next));
}

// --- queries -----------------------------------------------------------------------------------

BaseScreen* ScreenManager::Current() const {
    BaseScreen* top = nullptr;
    // Sibling indexes start at 0, so -1 lets the first shown screen win; with screens at 2 and 5
    // the one at 5 is returned.
    int topIndex = -1;
    for (const auto& ref : showingScreens) {
        BaseScreen* screen = ref.get();
        if (!screen || !screen->IsShowing()) continue;
        const int index = screen->gameObject().GetSiblingIndex();
        if (index > topIndex) {
            top = screen;
            topIndex = index;
        }
    }
    return top;
}

Engine::Canvas* ScreenManager::Canvas() const { return gameObject().GetComponentInParent<Engine::Canvas>(); }

const ScreenManager::ScreenLoader* ScreenManager::FindEntry(std::string_view key) const {
    for (const auto& [name, loader] : screensDict)
        if (name == key) return &loader;
    return nullptr;
}

ScreenManager::ScreenLoader* ScreenManager::FindEntry(std::string_view key) {
    return const_cast<ScreenLoader*>(std::as_const(*this).FindEntry(key));
}

// Compares object names, which VisualizeScreen sets to the registry key, so renaming a shown
// screen's object would hide it from lookups by key. With two popups of one key, the one shown
// first is found.
BaseScreen* ScreenManager::GetScreenByName(std::string_view screenName) const {
    for (const auto& ref : showingScreens)
        if (BaseScreen* screen = ref.get(); screen && screen->gameObject().name() == screenName) return screen;
    return nullptr;
}

std::string ScreenManager::GetScreenByType(const Engine::TypeInfo& type) const {
    if (&type == &BaseScreen::StaticType()) throw ScreenManagerError("[ScreenManager] You Can't Get Screen With Type Of BaseScreen");
    for (const auto& [name, loader] : screensDict)
        if (const Engine::TypeInfo* entryType = loader.ObjectType(); entryType && entryType->IsA(type)) return name;
    throw ScreenKeyNotFoundError("[ScreenManager] Screen With Type Of " + type.fullName() + " Could Not Found");
}

bool ScreenManager::IsShown(const BaseScreen& screen) const {
    return std::any_of(showingScreens.begin(), showingScreens.end(), [&](const auto& ref) { return ref.get() == &screen; });
}

bool ScreenManager::IsShowingScreen(std::string_view screenName) const { return GetScreenByName(screenName) != nullptr; }

bool ScreenManager::IsShowingScreen(std::string_view screenName, BaseScreen*& screen) const {
    screen = GetScreenByName(screenName);
    return screen != nullptr;
}

bool ScreenManager::IsShowingScreen(const Engine::TypeInfo& type) const { return IsShowingScreen(GetScreenByType(type)); }

bool ScreenManager::IsShowingScreen(const Engine::TypeInfo& type, BaseScreen*& screen) const {
    return IsShowingScreen(GetScreenByType(type), screen);
}

// --- requests ----------------------------------------------------------------------------------

BaseScreen* ScreenManager::Show(std::string_view screenName, std::any data) {
    ScreenLoader* entry = FindEntry(screenName);
    if (!entry) throw ScreenKeyNotFoundError(KeyNotFoundMessage(screenName));
    BaseScreen* screen = VisualizeScreen(*entry, std::move(data));
    // The routine gets its own copy of the name, since the text behind the caller's view may be
    // gone by the time it runs.
    _coroutineQueue.push_back(ShowScreen(Engine::Ref<BaseScreen>(screen), std::string(screenName)));
    return screen;
}

BaseScreen* ScreenManager::Show(const Engine::TypeInfo& type, std::any data) { return Show(GetScreenByType(type), std::move(data)); }

void ScreenManager::Hide(std::string_view screenName) {
    if (!FindEntry(screenName)) throw ScreenKeyNotFoundError(KeyNotFoundMessage(screenName));
    // The screen is picked now, not when the routine runs: one whose show is still queued is not
    // found, and the hide then does nothing.
    Hide(GetScreenByName(screenName));
}

void ScreenManager::Hide(const Engine::TypeInfo& type) { Hide(GetScreenByName(GetScreenByType(type))); }

void ScreenManager::Hide(BaseScreen* screen) { _coroutineQueue.push_back(HideScreen(Engine::Ref<BaseScreen>(screen), true)); }

void ScreenManager::HideAll() {
    // Takes the screens shown at this moment; shows already waiting in the queue still go ahead,
    // before these hides run.
    const std::vector<Engine::Ref<BaseScreen>> shown = showingScreens;
    for (const auto& screen : shown) Hide(screen.get());
}

void ScreenManager::ShowDefault() {
    if (!defaultScreen.empty()) Show(defaultScreen);
}

BaseScreen* ScreenManager::VisualizeScreen(ScreenLoader& screenLoader, std::any data) {
    const Engine::Template& screenTemplate = screenLoader.LoadObjectFromResources();
    const std::string key = screenLoader.GetFileName(false).value_or("");
    Engine::GameObject& root = Engine::Instantiate(screenTemplate, &gameObject());
    BaseScreen* screen = root.GetComponent<BaseScreen>();
    const Engine::TypeInfo* expected = screenLoader.ObjectType();
    // A loader without a known type accepts any BaseScreen; otherwise the class must be the
    // expected one or derive from it.
    if (!screen || (expected && !screen->GetType().IsA(*expected))) {
        Engine::Destroy(&root);
        if (!screen) throw ScreenManagerError("[ScreenManager] Screen Template " + key + " Has No BaseScreen On Its Root");
        throw ScreenManagerError("[ScreenManager] Screen Template " + key + " Carries A " + screen->GetType().fullName() +
                                 ", Not A " + expected->fullName());
    }
    screen->transitionData = std::move(data);
    root.transform().localScale = Engine::Vec3::One();
    if (auto* rect = root.transformAs<Engine::RectTransform>()) rect->StretchToParent();
    root.SetActive(false);
    root.SetName(key);
    screen->Initialize(*this);
    return screen;
}

void ScreenManager::SortScreens() {
    Engine::GameObject& parent = gameObject();
    // The shown screens among the manager's children, in draw order, and then as they should be.
    std::vector<BaseScreen*> drawn;
    for (const auto& ref : showingScreens)
        if (BaseScreen* screen = ref.get(); screen && screen->IsShowing() && screen->gameObject().parent() == &parent)
            drawn.push_back(screen);
    std::sort(drawn.begin(), drawn.end(),
              [](const BaseScreen* a, const BaseScreen* b) { return a->gameObject().GetSiblingIndex() < b->gameObject().GetSiblingIndex(); });
    std::vector<BaseScreen*> wanted = drawn;
    // Stable, so equal orders keep their sibling order, and a screen just moved last by
    // ActiveScreen stays above its equals.
    std::stable_sort(wanted.begin(), wanted.end(), [](const BaseScreen* a, const BaseScreen* b) { return a->SortingOrder() < b->SortingOrder(); });
    if (wanted == drawn) return;
    // Each place a shown screen holds takes the next screen in the wanted order; children that
    // are not shown (screens animating out, decorations) keep their places, so a screen on its
    // way out stays where it was drawn while it leaves.
    std::vector<Engine::GameObject*> order;
    order.reserve(static_cast<size_t>(parent.childCount()));
    size_t next = 0;
    for (int i = 0; i < parent.childCount(); ++i) {
        Engine::GameObject* child = &parent.GetChild(i);
        const bool isDrawnScreen = std::any_of(drawn.begin(), drawn.end(), [child](const BaseScreen* s) { return &s->gameObject() == child; });
        // Places held by shown screens are dealt out in turn. With children D (a decoration), A
        // (order 5) and B (order 0), drawn is A, B and wanted is B, A, so order becomes D, B, A.
        // Since drawn holds only children of this parent, next stays within wanted.
        order.push_back(isDrawnScreen ? &wanted[next++]->gameObject() : child);
    }
    // Placing them front to back: everything before place i is final when i is placed.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->GetSiblingIndex() != static_cast<int>(i)) order[i]->SetSiblingIndex(static_cast<int>(i));
}

// --- routines ----------------------------------------------------------------------------------

Engine::Coroutine ScreenManager::StartNestedHide(BaseScreen& screen) { return StartCoroutine(HideScreen(Engine::Ref<BaseScreen>(&screen), false)); }

// Clears the way for the screen, then lists, activates, sorts and announces it. An early co_return
// drops the request without raising onScreenShow, but screens hidden on the way stay hidden.
Engine::Routine ScreenManager::ShowScreen(Engine::Ref<BaseScreen> screen, std::string screenName) {
    co_await Engine::WaitForNextFrame();
    // A screen removed while it waited (its object destroyed by other code) has nothing to show.
    if (!screen) co_return;
    // A shown screen that is not a popup gives way to the new one of its key. The hide has to be
    // nested: queued, it would wait for this routine while this routine waited for it.
    if (BaseScreen* shown = GetScreenByName(screenName); shown && !shown->isPopup) {
        Engine::Coroutine hide = StartNestedHide(*shown);
        if (!hide.IsDone()) co_await hide;
    }
    while (screen && screen->IsTransitioning()) co_await Engine::WaitForNextFrame();
    if (!screen) co_return;
    if (screen->hideCurrent) {
        // Looked up after the same-key hide, so both can apply: with Home below a non-popup Shop,
        // showing a new Shop with hideCurrent hides the old Shop, then Home.
        if (BaseScreen* current = Current()) {
            Engine::Coroutine hide = StartNestedHide(*current);
            if (!hide.IsDone()) co_await hide;
            if (!screen) co_return;
        }
    }
    if (screen->showAfterBeforeScreensDone) {
        // HideScreen takes a screen off this list before its out-transition starts, so a leaving
        // screen does not hold this one up; one still animating in does.
        const auto anyTransitioning = [this] {
            return std::any_of(showingScreens.begin(), showingScreens.end(), [](const auto& ref) { return ref && ref->IsTransitioning(); });
        };
        while (anyTransitioning()) {
            // Real time, so the wait goes on while game time is stopped. A transition that ends
            // 0.2 seconds after a check is noticed about 0.8 seconds later, at the next one.
            co_await Engine::WaitForSecondsRealtime(1);
            if (!screen) co_return;
        }
    }
    std::erase_if(showingScreens, [](const auto& ref) { return !ref; });
    BaseScreen& shownScreen = *screen;
    // Listed before ActiveScreen, so that hooks run by it find the screen through IsShowingScreen,
    // and a SetSortingOrder made there counts it in.
    showingScreens.push_back(screen);
    shownScreen.ActiveScreen();
    // ActiveScreen has put the screen last among its siblings; this moves it below screens of a
    // higher order before listeners ask for Current().
    SortScreens();
    TraceScreen(shownScreen, "show");
    onScreenShow.Invoke(shownScreen);
}

Engine::Routine ScreenManager::HideScreen(Engine::Ref<BaseScreen> screen, bool queued) {
    if (queued) co_await Engine::WaitForNextFrame();
    // Asked by the screen itself: a screen that is no longer shown (hidden already, or never
    // shown) is left alone, so its out-transition and hooks run once.
    if (!screen || !IsShown(*screen)) co_return;
    // An in-transition is allowed to finish; a hide does not cut it short.
    while (screen && screen->IsTransitioning()) {
        GameLogger::Log("Screen is transitioning");
        co_await Engine::WaitForNextFrame();
    }
    if (!screen || !IsShown(*screen)) co_return;
    BaseScreen& hidden = *screen;
    // Off the list before DeActiveScreen, so another hide queued for this screen, even from its
    // own hooks, ends at the IsShown test. Dead refs go too.
    std::erase_if(showingScreens, [&](const auto& ref) { return !ref || ref.get() == &hidden; });
    hidden.DeActiveScreen();
    Engine::Resources::UnloadUnused();
    TraceScreen(hidden, "hide");
    // Raised once the list is updated, so the screens that stay work out pointer capture against
    // the new top one.
    onScreenHide.Invoke(hidden);
}

}  // namespace ScreenMgr
