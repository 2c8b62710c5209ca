#include "Engine/Core/Object.h"

namespace Engine {

Object::Object() : token_(std::make_shared<ObjectToken>()) { token_->object = this; }

Object::~Object() {
    token_->alive = false;
    token_->object = nullptr;
}

}  // namespace Engine
