// Loaders that let Resources give the UI's assets: sprites from ".png" and ".svg" files, with
// their natural size in pixels.
#pragma once

#include <filesystem>
#include <memory>

#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"

namespace Engine {

void RegisterUIAssetLoaders(Resources& resources);

// The sprite in `file`, named `name`; none, with an error line naming the file, when the file
// is missing or is not a picture.
std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file, std::string name);

}  // namespace Engine
