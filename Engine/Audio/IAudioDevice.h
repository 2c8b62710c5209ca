// Where the mixed sound goes: the sound card, a recording, or nowhere. The engine makes one
// device per mixer and talks to it only through this interface.
#pragma once

#include <string_view>

namespace Engine {

enum class AudioDeviceKind { None, Offline, Sdl };

std::string_view ToString(AudioDeviceKind kind);

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Opens the output and starts pulling audio. False (with a logged reason) if it cannot.
    virtual bool Start() = 0;
    // Closes the output; after it returns the mixer is not rendered any more.
    virtual void Stop() = 0;
    // The application went to the background, or came back: the output holds, or goes on.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // Called by the engine after every frame step, with the step's length. The device
    // publishes the frame's commands (AudioMixer::EndFrame) at the moment that lines them up
    // with the game clock; the engine calls nothing else on the mixer per frame.
    virtual void OnFrameEnd(double frameSeconds) = 0;

    virtual AudioDeviceKind kind() const = 0;
};

}  // namespace Engine
