// Builds the settings screen from code, for content and tests: a card above the room of the
// medium rectangle ad with the rate and share buttons, each with a line saying what it does,
// and a close button. docs/objects.md lists the paths.
#pragma once

#include <string>

#include "Engine/Core/Resources.h"

namespace Game::UI::SettingUI {

struct SettingTexts {
    // The game's name and store link for the share text; the screen's placeholders when empty.
    std::string gameName;
    std::string gameLink;
};

class SettingUIBuilder {
public:
    // The settings as a template named "SettingUI" (a modal screen of the host).
    static Engine::Template MakeTemplate(SettingTexts texts);
};

}  // namespace Game::UI::SettingUI
