#include "Game/UI/MasterUI.h"

#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tween.h"
#include "Engine/Log/Log.h"

namespace Game::UI {
namespace {

void ReportUnknownType(const Engine::TypeInfo& type) {
    Engine::Log::Error(fmt::format("Show() - Screen type '{}' not found", type.name()));
}

}  // namespace

// --- creation and first frame ------------------------------------------------------------------

void MasterUI::Awake() {
    Global = this;
    _screenLookup.clear();
    Engine::GameObject& parent = screenParent ? screenParent->gameObject() : gameObject();
    std::vector<Engine::Ref<ScreenUI>> built;
    built.reserve(_screens.size());
    for (size_t i = 0; i < _screens.size(); ++i) {
        const Engine::Template& screenTemplate = _screens[i];
        if (!screenTemplate) {
            Engine::Log::Error(fmt::format("MasterUI: screen template {} is none; it is not built", i));
            continue;
        }
        const std::string& name = screenTemplate->rootName;
        Engine::GameObject* copy = nullptr;
        const int childrenBefore = parent.childCount();
        try {
            copy = &Engine::Instantiate(screenTemplate, &parent);
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format("MasterUI: screen template '{}' failed to build: {}", name, e.what()));
            // What it built before it failed would otherwise stay on screen, awake.
            if (parent.childCount() > childrenBefore) Engine::Destroy(&parent.GetChild(parent.childCount() - 1));
            continue;
        }
        copy->SetActive(false);
        ScreenUI* screen = copy->GetComponent<ScreenUI>();
        if (!screen) {
            Engine::Log::Error(fmt::format("MasterUI: screen template '{}' has no ScreenUI on its root; it is not built", name));
            Engine::Destroy(copy);
            continue;
        }
        screen->Controller = this;
        if (!Register(*screen)) {
            // A half-registered screen would answer for some of its classes and not others:
            // the copy goes, and so do the templates after it, as the configuration is wrong.
            Engine::Destroy(copy);
            break;
        }
        built.emplace_back(screen);
    }
    for (const auto& screen : built)
        if (ScreenUI* s = screen.get()) s->Init();
}

bool MasterUI::Register(ScreenUI& screen) {
    const Engine::TypeInfo& root = ScreenUI::StaticType();
    std::vector<const Engine::TypeInfo*> classes;
    for (const Engine::TypeInfo* c = &screen.GetType(); c && c->IsA(root); c = c->base()) {
        classes.push_back(c);
        if (c == &root || c->base() == &root) break;
    }
    for (const Engine::TypeInfo* c : classes) {
        if (ScreenUI* owner = Find(*c)) {
            Engine::Log::Error(fmt::format(
                "MasterUI: screen class '{}' of template '{}' is already registered by '{}'; '{}' and the screens after it "
                "are not built",
                c->fullName(), screen.gameObject().name(), owner->gameObject().name(), screen.gameObject().name()));
            return false;
        }
    }
    for (const Engine::TypeInfo* c : classes) _screenLookup.push_back({c, Engine::Ref<ScreenUI>(screen)});
    return true;
}

void MasterUI::Start() {
    // The reveal is set going first: a first screen whose OnShow throws must not leave the
    // cover over the game. Both happen before this frame's tweens, so the order is not seen.
    if (Engine::CanvasGroup* layer = transition.get()) {
        layer->alpha = 1;
        layer->gameObject().SetActive(true);
        Uncover(*layer, kStartFadeSeconds, ++lastCover_);
    }
    if (_screens.empty() || _screenLookup.empty()) return;
    if (ScreenUI* first = _screenLookup.front().screen.get()) {
        first->gameObject().SetActive(true);
        if (!first->IsModal) _activeScreen = first;
        first->RunOnShow();
    }
}

// --- showing -----------------------------------------------------------------------------------

ScreenUI* MasterUI::Find(const Engine::TypeInfo& type) const {
    for (const Entry& e : _screenLookup)
        if (e.type == &type) return e.screen.get();
    return nullptr;
}

void MasterUI::Show(const Engine::TypeInfo& type) {
    ScreenUI* screen = Find(type);
    if (!screen) {
        ReportUnknownType(type);
        return;
    }
    ShowFound(*screen);
}

void MasterUI::Show(std::string_view screenName) {
    for (const Entry& e : _screenLookup) {
        if (e.type->name() != screenName) continue;
        if (ScreenUI* screen = e.screen.get()) {
            ShowFound(*screen);
            return;
        }
    }
    Engine::Log::Error(fmt::format("Show() - Screen name '{}' not found", screenName));
}

void MasterUI::ShowFound(ScreenUI& screen) {
    ScreenUI* active = _activeScreen.get();
    // A main screen that closed itself through HideScreen has had its OnHide already.
    if (!screen.IsModal && active && active != &screen && active->gameObject().activeSelf()) {
        active->Deactivate();
        active->OnHide();
    }
    // Also the main screen itself, should it have closed itself: shown means visible.
    if (!screen.gameObject().activeSelf()) screen.gameObject().SetActive(true);
    if (!screen.IsModal) _activeScreen = &screen;
    screen.RunOnShow();
}

ScreenUI* MasterUI::Get(const Engine::TypeInfo& type) {
    ScreenUI* screen = Find(type);
    if (!screen) ReportUnknownType(type);
    return screen;
}

// --- transitions -------------------------------------------------------------------------------

void MasterUI::ShowTransit(const Engine::TypeInfo& type) {
    // Type information is static, so the reference outlives the transition.
    Transit([this, &type] { Show(type); });
}

void MasterUI::Transit(std::function<void()> action) {
    Engine::CanvasGroup* layer = transition.get();
    if (!layer) {
        if (action) action();
        return;
    }
    layer->alpha = 0;
    layer->gameObject().SetActive(true);
    const int cover = ++lastCover_;
    Engine::Ref<MasterUI> self(this);
    Engine::Tweens::Fade(*layer, 1, kTransitFadeSeconds).OnComplete([self, cover, action = std::move(action)] {
        MasterUI* host = self.get();
        if (!host) return;
        // The cover must lift even when the switch fails, or it would hide the game for good.
        if (action) Engine::Guarded("MasterUI: transition action", action);
        if (Engine::CanvasGroup* group = host->transition.get()) host->Uncover(*group, kTransitFadeSeconds, cover);
    });
}

void MasterUI::Uncover(Engine::CanvasGroup& layer, float seconds, int cover) {
    Engine::Ref<MasterUI> self(this);
    Engine::Tweens::Fade(layer, 0, seconds).OnComplete([self, cover] {
        if (MasterUI* host = self.get()) host->CoverEnded(cover);
    });
}

void MasterUI::CoverEnded(int cover) {
    if (cover != lastCover_) return;
    if (Engine::CanvasGroup* layer = transition.get()) layer->gameObject().SetActive(false);
}

}  // namespace Game::UI
