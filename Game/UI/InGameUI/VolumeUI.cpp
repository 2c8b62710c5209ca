#include "Game/UI/InGameUI/VolumeUI.h"

#include "Engine/Core/AudioSource.h"
#include "Game/Manager/AudioControl.h"

namespace Game {

using Manager::AudioControl;

void VolumeUI::Setup(int volumeIndex, const Scriptable::MusicData& musicData) {
    // The index first: setting the slider raises its value-changed event, which then writes
    // the channel's own volume back to the same channel rather than to the last one shown.
    indexVol = volumeIndex;
    AudioControl* control = AudioControl::Global.get();
    Engine::AudioSource* channel = control ? control->Channel(volumeIndex, "VolumeUI.Setup") : nullptr;
    if (Engine::Slider* s = slider.get(); s && channel) s->SetValue(channel->volume());
    if (Engine::Image* picture = image.get()) picture->sprite = musicData.iconCharacter;
}

void VolumeUI::OnValueChanged(float volume) {
    AudioControl* control = AudioControl::Global.get();
    if (Engine::AudioSource* channel = control ? control->Channel(indexVol, "VolumeUI.OnValueChanged") : nullptr)
        channel->SetVolume(volume);
}

}  // namespace Game
