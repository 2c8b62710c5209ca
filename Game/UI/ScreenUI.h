// The base of every game screen shown by the screen host (MasterUI): the hooks the host runs
// when it builds, shows and hides a screen, and the way a screen closes itself.
//
// A screen class declares its engine type with its real base, so that the host can register it
// under every class between it and ScreenUI:
//   class LobbyUI : public ScreenUI { ENGINE_TYPE(LobbyUI, ScreenUI, "Game::UI::LobbyUI::LobbyUI") ... };
#pragma once

#include <string_view>
#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game::UI {

class MasterUI;

class ScreenUI : public Engine::Behaviour {
    ENGINE_TYPE(ScreenUI, Engine::Behaviour, "Game::UI::ScreenUI")

public:
    // The host that built this screen; set when it is built, after its creation hooks.
    Engine::Ref<MasterUI> Controller;
    // Shown above the main screen without hiding it; never the host's main screen.
    bool IsModal = false;

    // Once, after every screen of the host is registered: other screens can be looked up here.
    virtual void Init() {}
    // Each time the host shows the screen (also when it is already visible).
    virtual void OnShow() {}
    // When the host hides the screen for another main screen, and from HideScreen.
    virtual void OnHide() {}
    // Hides this screen only; the host's main screen stays what it was.
    virtual void HideScreen();
    // MasterUI::Global->Show(scr), for buttons of a layout.
    virtual void ShowScreenByName(std::string_view scr);

private:
    friend class MasterUI;
    // The host's show and hide, shared with HideScreen so that every change is traced alike.
    void RunOnShow();
    void Deactivate();
};

namespace Detail {

// True when T and every class between it and ScreenUI declare their own engine type with
// their real base class: what the host's lookup by class and by base relies on.
template <class T>
constexpr bool DeclaresScreenChain() {
    if constexpr (std::is_same_v<T, ScreenUI>) {
        return true;
    } else if constexpr (!std::is_base_of_v<ScreenUI, T>) {
        return false;
    } else {
        return std::is_same_v<decltype(&T::GetType), const Engine::TypeInfo& (T::*)() const> &&
               std::is_base_of_v<typename T::Base, T> && DeclaresScreenChain<typename T::Base>();
    }
}

}  // namespace Detail

// A screen class the host can find: ScreenUI or a class whose declared chain leads to it.
template <class T>
concept ScreenClass = Detail::DeclaresScreenChain<T>();

}  // namespace Game::UI
