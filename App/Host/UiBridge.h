// What the host needs of the UI: feeding the pointer, finding where an object is on screen
// and what a text shows, and drawing the UI tree.
#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"

namespace Engine::Render {
class Renderer;
}

namespace Host {

enum class PointerPhase { Down, Move, Up };

// Registers the UI's asset loaders with the runtime's resources.
void InstallUi(Engine::Runtime& runtime);
// Queues a pointer sample at screen pixels (origin bottom left, y up) for the next frame.
void QueuePointer(PointerPhase phase, Engine::Vec2 screen);
// Where the object's rectangle has its centre on screen, when it is a UI object.
std::optional<Engine::Vec2> ScreenCenter(const Engine::GameObject& object);
// The text it shows, when it (or its first descendant with a text) shows one.
std::optional<std::string> TextOf(const Engine::GameObject& object);
// Draws the whole UI into the renderer's frame (begun and ended by the caller).
void DrawUi(Engine::Runtime& runtime, Engine::Render::Renderer& renderer);

}  // namespace Host
