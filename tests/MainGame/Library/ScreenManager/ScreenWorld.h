// A world for the screen manager's tests: the test runtime on a portrait screen, screen
// templates registered under "Screens/<name>", a manager built from its template, and small
// screen kinds that write what happens to them into a journal.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"
#include "Support/TestWorld.h"

namespace Testing {

using Journal = std::vector<std::string>;
using ScreenLoader = ScreenMgr::ScreenManager::ScreenLoader;

// Writes "<name>:<hook>" for its hooks and events; OnShow also notes the transition data it
// sees when that is a string ("<name>:OnShow data=<text>").
class ProbeScreen : public ScreenMgr::BaseScreen {
    ENGINE_TYPE(ProbeScreen, ScreenMgr::BaseScreen, "Testing::ProbeScreen")

public:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::string seenAtShow;  // a field the caller may set after Show
    std::function<void()> onShowHook;

    void Note(const std::string& what) { journal->push_back(gameObject().name() + ":" + what); }

protected:
    void Awake() override {
        onShow.AddListener([this](BaseScreen&) { Note("onShow"); });
        onHide.AddListener([this](BaseScreen&) { Note("onHide"); });
    }
    void OnShow() override {
        const auto* data = std::any_cast<std::string>(&transitionData);
        Note("OnShow data=" + (data ? *data : std::string("none")) + " field=" + seenAtShow);
        if (onShowHook) onShowHook();
    }
    void OnHide() override { Note("OnHide"); }
};

// A probe whose transitions take real time: `inSeconds` in, `outSeconds` out (0: at once).
class SlowScreen : public ProbeScreen {
    ENGINE_TYPE(SlowScreen, ProbeScreen, "Testing::SlowScreen")

public:
    float inSeconds = 0.5f;
    float outSeconds = 0;

protected:
    void OnAnimationIn() override {
        if (inSeconds <= 0) return BaseScreen::OnAnimationIn();
        StartCoroutine(After(inSeconds, [this] { BaseScreen::OnAnimationIn(); }));
    }
    void OnAnimationOut() override {
        if (outSeconds <= 0) return BaseScreen::OnAnimationOut();
        StartCoroutine(After(outSeconds, [this] { BaseScreen::OnAnimationOut(); }));
    }

private:
    Engine::Routine After(float seconds, std::function<void()> then) {
        co_await Engine::WaitForSecondsRealtime(seconds);
        then();
    }
};

// A screen class that no template carries.
class UnregisteredScreen : public ScreenMgr::BaseScreen {
    ENGINE_TYPE(UnregisteredScreen, ScreenMgr::BaseScreen, "Testing::UnregisteredScreen")
};

class ScreenWorld : public TestWorld {
public:
    ScreenWorld() {
        runtime.app().screenWidth = 1080;
        runtime.app().screenHeight = 1920;
    }

    // Registers a screen template of class T at "Screens/<name>" and returns its entry.
    template <ScreenMgr::ScreenType T>
    ScreenLoader Add(const std::string& name, std::function<void(Engine::GameObject&, T&)> build = {}) {
        return Register(ScreenMgr::ScreenTemplates::ScreenTemplate<T>("Screens/" + name, std::move(build)), ScreenMgr::ScreenTemplates::Entry<T>("Screens/" + name));
    }
    ScreenLoader Register(const Engine::Template& t, ScreenLoader entry) {
        runtime.resources().RegisterTemplate(t->path, t->build, t->makeTransform);
        return entry;
    }

    ScreenMgr::ScreenManager& MakeManager(std::vector<ScreenLoader> entries, std::string defaultScreen = {}, bool dontDestroyOnLoad = false) {
        Engine::GameObject& root = Engine::Instantiate(ScreenMgr::ScreenTemplates::ManagerTemplate(std::move(entries), std::move(defaultScreen), dontDestroyOnLoad));
        return *root.GetComponent<ScreenMgr::ScreenManager>();
    }

    // Frames until the manager's queue is empty and nothing of it runs (at most `frames`).
    void Settle(ScreenMgr::ScreenManager& manager, int frames = 600) {
        for (int i = 0; i < frames && (manager.queuedCount() > 0 || manager.isRunningRoutine()); ++i) Step();
        Step();
    }

    static std::vector<std::string> ShownNames(const ScreenMgr::ScreenManager& manager) {
        std::vector<std::string> names;
        for (const auto& s : manager.showingScreens)
            if (s) names.push_back(s->gameObject().name());
        return names;
    }
    // The manager's children from the bottom of the drawing up.
    static std::vector<std::string> DrawOrder(const ScreenMgr::ScreenManager& manager) {
        std::vector<std::string> names;
        for (int i = 0; i < manager.gameObject().childCount(); ++i) names.push_back(manager.gameObject().GetChild(i).name());
        return names;
    }
};

}  // namespace Testing
