// Where the mixed sound goes: the sound card, a simulated card, a recording, or nowhere. The
// engine makes one device per mixer and talks to it only through this interface.
//
// What each device guarantees (T: the sum of the frame steps told to OnFrameEnd; a frame's
// commands are those published by the OnFrameEnd at its end):
//   offline    renders on the calling thread exactly llround(T × rate) frames; a frame's
//              commands take effect at output frame llround(T × rate), bit-exact and the same
//              on every run.
//   sdl        the sound card, through SDL's callback. With the frame step taken from
//              FrameTime, a frame's commands take effect at output frame origin + llround(T ×
//              rate), where the card will be scheduleAhead() frames after the moment
//              FrameTime was asked; the card's own clock drives T, so the two never drift
//              apart, whatever the frame jitter, the long frames or the card's rate against
//              the system clock. latency() is an estimate: SDL does not report the output's.
//   simulated  the same as sdl, on a modelled card whose callbacks run on the calling
//              thread: for tests of everything above, with an exact model of what is heard.
//   none       renders nothing; commands take effect at once and no voice advances.
// Looped channels that play when a frame skips time (skippedSeconds) move back by it, or on by
// it when it is negative (the game's clock counted time the sound held), so that
// they stay where a clock that did not count that time puts them.
#pragma once

#include <string_view>

namespace Engine {

enum class AudioDeviceKind { None, Offline, Sdl, Simulated };

std::string_view ToString(AudioDeviceKind kind);

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Opens the output and starts pulling audio. False (with a logged reason) if it cannot.
    virtual bool Start() = 0;
    // Closes the output; after it returns the mixer is not rendered any more.
    virtual void Stop() = 0;
    // The application went to the background, or came back: the output holds, or goes on.
    // The first frame step after Resume is 0.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // The length of the frame step that begins at `systemSeconds` (the steady clock, in
    // seconds): on a sound card, the card's time since the previous frame, held on the card's
    // clock; otherwise the system clock's. 0 for the first frame.
    virtual double FrameTime(double systemSeconds) = 0;

    // Called by the engine after every frame step, with the step's length and the part of it
    // that the game's clock did not count (a step longer than the engine allows). The device
    // publishes the frame's commands (AudioMixer::EndFrame) stamped with the output frame that
    // lines them up with the game clock; the engine calls nothing else on the mixer per frame.
    virtual void OnFrameEnd(double frameSeconds, double skippedSeconds) = 0;
    void OnFrameEnd(double frameSeconds) { OnFrameEnd(frameSeconds, 0.0); }

    // How long after the frame FrameTime last began the sound of that frame's commands is
    // heard: what a picture drawn now must be behind the frame's clock to match what is
    // heard now. 0 where nothing is played out.
    virtual double latency() const = 0;

    virtual AudioDeviceKind kind() const = 0;
};

}  // namespace Engine
