// The custom button family's templates, built in code: a delayed-click button with its label
// and round-rect look, and the same button breathing. Content registers them (Register); a
// screen's builder can also instantiate them under its layout.
#pragma once

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/Resources.h"

namespace CustomBtn::Scripts {

class ButtonTemplates {
public:
    static constexpr const char* kCustomButtonPath = "UI/Buttons/CustomButton";
    static constexpr const char* kZoomButtonPath = "UI/Buttons/ZoomButton";
    static constexpr float kWidth = 460;
    static constexpr float kHeight = 150;

    // A CustomButton of kWidth × kHeight canvas units with a RoundRectUI look whose button
    // colour fills its image, and a centred label "Text" reading `label`.
    static Engine::Template CustomButtonTemplate(std::string resourcePath = kCustomButtonPath, std::string label = "Play");
    // The same with a ZoomButton breathing the button itself.
    static Engine::Template ZoomButtonTemplate(std::string resourcePath = kZoomButtonPath, std::string label = "Play");

    static void Register(Engine::Resources& resources);
};

}  // namespace CustomBtn::Scripts
