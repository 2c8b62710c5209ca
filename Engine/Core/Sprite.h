// A picture asset: an image file (PNG or SVG) and its size in pixels. The drawing layer turns
// it into a texture of its own when it is first drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/Math.h"

namespace Engine {

struct Sprite {
    std::string name;              // resource path it was loaded from
    std::filesystem::path file;
    float width = 0;               // natural size in pixels
    float height = 0;
    Vec2 pivot{0.5f, 0.5f};
};

// A component that shows a sprite and lets an animator swap it (an image, for example).
class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;
    virtual void SetAnimatedSprite(std::shared_ptr<Sprite> sprite) = 0;
};

}  // namespace Engine
