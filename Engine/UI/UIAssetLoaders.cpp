#include "Engine/UI/UIAssetLoaders.h"

#include <string>

#include "Engine/UI/UISystem.h"

namespace Engine {
namespace {

// The resource path of a file under one of the roots: relative, without its extension.
std::string ResourceName(const Resources& resources, const std::filesystem::path& file) {
    for (const auto& root : resources.roots()) {
        const auto relative = file.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..")
            return (relative.parent_path() / relative.stem()).generic_string();
    }
    return file.stem().string();
}

}  // namespace

std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file, std::string name) {
    // Read through the UI's texture cache: the size comes from the picture itself, and the
    // first draw finds it decoded already.
    const auto texture = UISystem::Current().textures().Get(file.string());
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->file = file;
    sprite->width = static_cast<float>(texture->width());
    sprite->height = static_cast<float>(texture->height());
    return sprite;
}

void RegisterUIAssetLoaders(Resources& resources) {
    resources.RegisterLoader<Sprite>({".png", ".svg"}, [&resources](const std::filesystem::path& file) {
        return LoadSprite(file, ResourceName(resources, file));
    });
}

}  // namespace Engine
