/*
 * Answers each pointer query from the current event system; the press and release queries also
 * hand it the runtime's frame count, so their answer concerns that one frame, while the held state
 * needs no frame number.
 */
#include "Engine/UI/Input.h"

#include "Engine/Core/Runtime.h"
#include "Engine/UI/UISystem.h"

namespace Engine {
namespace {

std::int64_t Frame() { return Runtime::Current().time().frameCount; }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && EventSystem::current().pressedInFrame(Frame()); }

bool Input::GetMouseButton(int button) { return button == 0 && EventSystem::current().pressed(); }

bool Input::GetMouseButtonUp(int button) { return button == 0 && EventSystem::current().releasedInFrame(Frame()); }

Vec2 Input::mousePosition() { return EventSystem::current().position(); }

int Input::touchCount() { return EventSystem::current().pressed() ? 1 : 0; }

}  // namespace Engine
