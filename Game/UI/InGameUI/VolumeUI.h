// The volume panel of one character: a slider on that character's channel and the character's
// picture. The stage opens it on a long press; the layout closes it by deactivating its object.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Game/Scriptable/MusicDataSO.h"

namespace Game {

class VolumeUI : public Engine::Behaviour {
    ENGINE_TYPE(VolumeUI, Engine::Behaviour, "Game::VolumeUI")

public:
    // Authored: the volume control, whose value-changed event the layout binds to
    // OnValueChanged; and the picture of the character whose volume is set.
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> image;
    // The channel being set (a slot's index).
    int indexVol = 0;

    // Points the panel at channel `volumeIndex`: the slider at its volume, the sound's picture.
    void Setup(int volumeIndex, const Scriptable::MusicData& musicData);
    // Sets the volume of channel indexVol.
    void OnValueChanged(float volume);
};

}  // namespace Game
