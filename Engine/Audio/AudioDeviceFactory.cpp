/*
 * Builds the requested device and tries to start it, then puts the null device in its place if
 * there is none or Start() returns false, so the caller never gets a null pointer.
 */
#include "Engine/Audio/AudioDeviceFactory.h"

#include <string>

#include "Engine/Audio/NullAudioDevice.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Audio/SdlAudioDevice.h"
#include "Engine/Audio/SimulatedAudioDevice.h"
#include "Engine/Log/Log.h"

namespace Engine {

std::string_view ToString(AudioDeviceKind kind) {
    switch (kind) {
    case AudioDeviceKind::None: return "none";
    case AudioDeviceKind::Offline: return "offline";
    case AudioDeviceKind::Sdl: return "sdl";
    case AudioDeviceKind::Simulated: return "simulated";
    }
    return "?";
}

std::unique_ptr<IAudioDevice> CreateAudioDevice(AudioDeviceKind kind, std::shared_ptr<AudioMixer> mixer) {
    std::unique_ptr<IAudioDevice> device;
    switch (kind) {
    // The cases copy `mixer` rather than move it, because the fallback below still needs it when
    // Start() fails.
    case AudioDeviceKind::Sdl: device = std::make_unique<SdlAudioDevice>(mixer); break;
    case AudioDeviceKind::Offline: device = std::make_unique<OfflineAudioDevice>(mixer); break;
    case AudioDeviceKind::Simulated: device = std::make_unique<SimulatedAudioDevice>(mixer, SimulatedCard{}); break;
    // `device` stays empty, which skips both checks below: None gets the null device with no error
    // logged.
    case AudioDeviceKind::None: break;
    }
    if (device && device->Start()) return device;
    // The sound card's device says in its one line why it did not open, and that play goes on.
    if (device && kind != AudioDeviceKind::Sdl)
        Log::Error("Audio: the " + std::string(ToString(kind)) + " audio device did not start; continuing without sound");
    // A device that failed to start is destroyed by this assignment, after the null device has
    // been built.
    device = std::make_unique<NullAudioDevice>(std::move(mixer));
    device->Start();
    return device;
}

}  // namespace Engine
