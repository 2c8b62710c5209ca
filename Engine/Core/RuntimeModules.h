// What the frame step asks of the parts of the frame that live outside Core: the UI and its
// pointer events, the drawing, the animators, and the screens of the platform stand-ins.
//
// Core links none of them. Each is a named slot of the runtime that Runtime::Step calls in its
// own place (Runtime.h has the order), so the order of the frame never depends on which module
// happened to register first. The UI and the animators live in the runtime (their module makes
// them in the slot on first use and the runtime destroys them after its objects); the drawing
// and the stand-ins' screens are bound to things their owner holds (a renderer, a device), so
// the owner attaches them and detaches them before it lets go.
#pragma once

namespace Engine {

// The runtime's UI (Engine/UI's UISystem).
class UiModule {
public:
    virtual ~UiModule() = default;
    // The pointer samples queued since the last step, as events. While the application is
    // paused (`deviceScreensOnly`) only the device's own screens take them: the game is not
    // running, and the player can only be tapping what is in front of it.
    virtual void DispatchPointer(bool deviceScreensOnly) = 0;
    // The application leaves the screen: a press held on it ends where the pointer is, with
    // no click, as a phone cancels the touches of an activity that goes to the background.
    virtual void CancelPointer() = 0;
};

// The enabled animators (Engine/Anim).
class AnimationModule {
public:
    virtual ~AnimationModule() = default;
    // One frame of `deltaTime` scaled seconds.
    virtual void Advance(double deltaTime) = 0;
};

// What the platform stand-ins show over the game (Platform/Presentation).
class DeviceScreenModule {
public:
    virtual ~DeviceScreenModule() = default;
    // Brings the overlay in step with the device's screen; in every step, paused ones too.
    virtual void Sync() = 0;
};

// Where the frame is drawn (Engine/UI's UIRenderer on the host's renderer).
class DrawModule {
public:
    virtual ~DrawModule() = default;
    // The whole picture of the step: the UI tree, then the immediate-mode labels over it.
    virtual void DrawFrame() = 0;
};

}  // namespace Engine
