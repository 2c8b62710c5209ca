// A world for tests of the screen host: the test runtime on a phone-sized screen, a tiny set of
// screens that write their hooks into a shared journal, a host built from them, and a capture
// of the trace.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Trace.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/ScreenUI.h"
#include "Support/TestWorld.h"

namespace Testing::HostScreens {

using Journal = std::vector<std::string>;

// Writes "<object>:<hook>" for the host's hooks, and runs what a test hangs on them. It has no
// engine type of its own, so the host does not see it as a class between a screen and ScreenUI.
class RecordingScreen : public Game::UI::ScreenUI {
public:
    std::shared_ptr<Journal> journal;
    std::function<void(RecordingScreen&)> onInit;
    std::function<void(RecordingScreen&)> onShow;

    void Init() override {
        Note("Init");
        if (onInit) onInit(*this);
    }
    void OnShow() override {
        Note("OnShow");
        if (onShow) onShow(*this);
    }
    void OnHide() override { Note("OnHide"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(gameObject().name() + ":" + hook);
    }
};

class LobbyScreen : public RecordingScreen {
    ENGINE_TYPE(LobbyScreen, Game::UI::ScreenUI, "Testing::HostScreens::LobbyScreen")
};
class StageScreen : public RecordingScreen {
    ENGINE_TYPE(StageScreen, Game::UI::ScreenUI, "Testing::HostScreens::StageScreen")
};
class TutorialScreen : public RecordingScreen {
    ENGINE_TYPE(TutorialScreen, Game::UI::ScreenUI, "Testing::HostScreens::TutorialScreen")
};
class SettingsScreen : public RecordingScreen {
    ENGINE_TYPE(SettingsScreen, Game::UI::ScreenUI, "Testing::HostScreens::SettingsScreen")
};
// A shared intermediate class and two screens below it.
class PanelScreen : public RecordingScreen {
    ENGINE_TYPE(PanelScreen, Game::UI::ScreenUI, "Testing::HostScreens::PanelScreen")
};
class ShopScreen : public PanelScreen {
    ENGINE_TYPE(ShopScreen, PanelScreen, "Testing::HostScreens::ShopScreen")
};
class BadgeScreen : public PanelScreen {
    ENGINE_TYPE(BadgeScreen, PanelScreen, "Testing::HostScreens::BadgeScreen")
};
// Never put in a host.
class UnusedScreen : public RecordingScreen {
    ENGINE_TYPE(UnusedScreen, Game::UI::ScreenUI, "Testing::HostScreens::UnusedScreen")
};

// Every trace line written while it lives.
class TraceCapture {
public:
    struct Line {
        std::string kind;
        nlohmann::json fields;
    };
    TraceCapture() {
        Engine::Trace::SetWriter([this](std::string_view kind, nlohmann::json fields) {
            lines.push_back({std::string(kind), std::move(fields)});
        });
    }
    ~TraceCapture() { Engine::Trace::SetWriter(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<Line> lines;
};

class HostWorld : public TestWorld {
public:
    HostWorld() {
        runtime.app().screenWidth = 1080;
        runtime.app().screenHeight = 1920;
    }

    // Adds a screen of class T named `name`, recording into the journal.
    template <class T>
    HostWorld& Add(std::string name, bool isModal, std::function<void(T&)> extra = {}) {
        builder.AddScreen<T>(std::move(name), isModal, [journal = journal, extra](Engine::GameObject&, T& screen) {
            screen.journal = journal;
            if (extra) extra(screen);
        });
        return *this;
    }
    // The game's usual set: the first main screen, a second main screen, two overlays and a
    // main screen two classes below ScreenUI.
    HostWorld& AddUsualScreens() {
        Add<LobbyScreen>("Lobby", false);
        Add<StageScreen>("Stage", false);
        Add<TutorialScreen>("Tutorial", true);
        Add<SettingsScreen>("Settings", true);
        Add<ShopScreen>("Shop", false);
        return *this;
    }

    Game::UI::MasterUI& Build() {
        host = &builder.Build();
        return *host;
    }

    // A built screen's object by its name; none when it was not built.
    Engine::GameObject* Screen(std::string_view name) const {
        Engine::GameObject& parent = host->screenParent->gameObject();
        for (int i = 0; i < parent.childCount(); ++i)
            if (parent.GetChild(i).IsAlive() && parent.GetChild(i).name() == name) return &parent.GetChild(i);
        return nullptr;
    }
    bool Visible(std::string_view name) const {
        Engine::GameObject* o = Screen(name);
        return o && o->activeInHierarchy();
    }
    // The names of the visible screens, in build order.
    std::vector<std::string> VisibleScreens() const {
        std::vector<std::string> out;
        Engine::GameObject& parent = host->screenParent->gameObject();
        for (int i = 0; i < parent.childCount(); ++i)
            if (parent.GetChild(i).activeInHierarchy()) out.push_back(parent.GetChild(i).name());
        return out;
    }
    Engine::GameObject& Layer() const { return host->transition->gameObject(); }
    // Journal entries written since the last call.
    Journal TakeJournal() { return std::exchange(*journal, {}); }

    void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Game::UI::MasterUIBuilder builder;
    Game::UI::MasterUI* host = nullptr;
};

}  // namespace Testing::HostScreens
