// A stored reference to an asset in the engine's resource folders, with load, asynchronous load
// and unload. The resource path is the part of the project path below its last folder named
// "Resources" (in any letter case), without the extension:
//   "Assets/Resources/Screens/GameWinScreen.ext" loads "Screens/GameWinScreen".
//
// For a component kind (a screen class, say) the asset is the template whose root carries it;
// for any other kind it is the asset itself. A missing asset fails the load with
//   "Failed To Load Asset <file>, Make Sure Asset Is Located At <color=green>Assets/Resources</color>"
// (the colour tag is for the console).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Task.h"
#include "MainGame/Library/ScreenManager/ScreenManagerError.h"
#include "MainGame/Library/ScreenManager/Tools/ObjectPathFromEditor.h"

namespace ScreenMgr {

namespace Detail {

// Group 1 of ".+/Resources/(.+)\." matched without regard to case; empty without a match.
std::string ResourcesPathOf(std::string_view objectPath);
std::string FailedToLoadMessage(const std::optional<std::string>& fileName);

template <class T>
constexpr bool kIsComponentKind = std::is_base_of_v<Engine::Component, T>;

// What the engine loads for a kind: the template for components, the asset otherwise.
template <class T>
using LoadedKind = std::conditional_t<kIsComponentKind<T>, const Engine::TemplateDef, T>;

}  // namespace Detail

template <class T>
class ObjectResourcesLoader : public ObjectPathFromEditor<T> {
public:
    using AssetType = std::shared_ptr<Detail::LoadedKind<T>>;

    ObjectResourcesLoader() = default;
    ObjectResourcesLoader(std::string guid, std::string path, std::string type)
        : ObjectPathFromEditor<T>{std::move(guid), std::move(path), std::move(type)} {}
    // A copy is a reference of its own: it shares the loaded asset but not later loads.
    ObjectResourcesLoader(const ObjectResourcesLoader& other)
        : ObjectPathFromEditor<T>(other), slot_(std::make_shared<Slot>(*other.slot_)) {}
    ObjectResourcesLoader& operator=(const ObjectResourcesLoader& other) {
        if (this != &other) {
            ObjectPathFromEditor<T>::operator=(other);
            slot_ = std::make_shared<Slot>(*other.slot_);
        }
        return *this;
    }

    // The loaded asset; none before a load and after an unload.
    const AssetType& Asset() const { return slot_->asset; }

    std::string ResourcesPath() const { return Detail::ResourcesPathOf(this->objectPath); }

    // Loads the asset and keeps it in Asset; throws ScreenManagerError when nothing is there.
    const AssetType& LoadObjectFromResources() {
        const std::string path = ResourcesPath();
        slot_->asset = path.empty() ? nullptr : Engine::Resources::Load<Detail::LoadedKind<T>>(path);
        if (!slot_->asset) throw ScreenManagerError(Detail::FailedToLoadMessage(this->GetFileName(false)));
        return slot_->asset;
    }

    // Loads in a later frame step; then keeps the asset and calls onComplete with it. A missing
    // asset raises the load's error there, where it reaches the exception log, not the caller.
    // Nothing is called once this reference is gone.
    void LoadObjectFromResourcesAsync(std::function<void(const AssetType&)> onComplete = {}) {
        CompleteLoad(Engine::Resources::LoadAsync<Detail::LoadedKind<T>>(ResourcesPath()), slot_,
                     Detail::FailedToLoadMessage(this->GetFileName(false)), std::move(onComplete))
            .Forget();
    }

    // Lets go of the asset: the engine drops it from its cache, and its memory goes once
    // nobody else holds it. Templates are code and stay registered.
    void UnloadObject() {
        if (slot_->asset) {
            if constexpr (!Detail::kIsComponentKind<T>) Engine::Resources::UnloadAsset<T>(ResourcesPath());
        }
        slot_->asset = nullptr;
    }

private:
    struct Slot {
        AssetType asset;
    };

    static Engine::Task<> CompleteLoad(Engine::ResourceRequest<Detail::LoadedKind<T>> request, std::weak_ptr<Slot> slot,
                                       std::string failure, std::function<void(const AssetType&)> onComplete) {
        co_await request;
        std::shared_ptr<Slot> live = slot.lock();
        if (!live) co_return;
        if (!request.asset()) throw ScreenManagerError(failure);
        live->asset = request.asset();
        if (onComplete) onComplete(live->asset);
    }

    std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
};

}  // namespace ScreenMgr
