/*
 * Runs the steps of showing and hiding one screen: a traced show followed by OnShow, and a traced
 * switch-off that HideScreen follows with OnHide. Requests for another screen go through the
 * global host.
 */
#include "Game/UI/ScreenUI.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "Game/UI/MasterUI.h"

namespace Game::UI {
namespace {

// One trace line per screen shown or hidden, named by its class without namespace.
void TraceScreen(const ScreenUI& screen, const char* action) {
    if (!Engine::Trace::enabled()) return;
    Engine::Trace::Write("screen", {{"screen", std::string(screen.GetType().name())}, {"action", action}});
}

}  // namespace

void ScreenUI::HideScreen() {
    Deactivate();
    OnHide();
}

void ScreenUI::ShowScreenByName(std::string_view scr) {
    // Controller is not used, so this also works on a screen whose Controller is not set.
    MasterUI* host = MasterUI::Global.get();
    if (!host) {
        Engine::Log::Error(fmt::format("ShowScreenByName() - no screen host to show '{}'", scr));
        return;
    }
    host->Show(scr);
}

void ScreenUI::RunOnShow() {
    TraceScreen(*this, "show");
    OnShow();
}

void ScreenUI::Deactivate() {
    gameObject().SetActive(false);
    // Written after the switch-off, so the line stands for a screen already inactive.
    TraceScreen(*this, "hide");
}

}  // namespace Game::UI
