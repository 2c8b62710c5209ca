#include "Engine/Audio/NullAudioDevice.h"

#include <stdexcept>

#include "Engine/Audio/AudioMixer.h"

namespace Engine {

NullAudioDevice::NullAudioDevice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    if (!mixer_) throw std::invalid_argument("NullAudioDevice: no mixer");
}

void NullAudioDevice::OnFrameEnd(double, double) {
    mixer_->EndFrame();
    // Plays the audio thread's part without mixing, so that batches are acknowledged and
    // clips and voices are let go as with a real device.
    mixer_->Render(nullptr, 0);
}

}  // namespace Engine
