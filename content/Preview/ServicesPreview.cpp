/*
 * Builds a plain screen with a title and two empty text lines, then copies two service templates
 * through a loader that is woken last. A status component on the root keeps references to the two
 * lines and, at each update, reads the static instances of the services. The loader and the
 * display are not connected in any other way, so the lines follow the services whoever creates
 * them.
 */
#include "content/Preview/ServicesPreview.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"
#include "MainGame/Services/Utils/SingletonLoader.h"
#include "content/Services/ServiceTemplates.h"

namespace Content {
namespace {

using namespace Engine;

// `y` goes into the anchor, so it is a fraction of the parent's height: 0.55 puts the line a
// little above the middle. The centred pivot lays the box around that point.
Text& Line(GameObject& parent, const std::string& name, float y, std::string text, int fontSize) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    auto* rt = object.transformAs<RectTransform>();
    rt->AnchorAt({0.5f, y}, {Canvas::kReferenceWidth - 80, 120});
    rt->pivot = {0.5f, 0.5f};
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = Color::White();
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

void BuildServicesPreview() {
    auto& root = GameObject::CreateWith<RectTransform>("ServicesPreview");
    root.AddComponent<Canvas>();
    auto& background = GameObject::CreateWith<RectTransform>("Background", &root);
    background.transformAs<RectTransform>()->StretchToParent();
    auto& image = background.AddComponent<Image>();
    image.color = Color{0.08f, 0.05f, 0.16f, 1};
    image.raycastTarget = false;

    Line(root, "Title", 0.8f, "Analytics and attribution", 60);
    auto& status = root.AddComponent<ServicesStatus>();
    // Both lines start empty. The remembered states start at -1, which no real state equals, so
    // the first update fills them.
    status.remote = &Line(root, "Remote", 0.55f, "", 44);
    status.attribution = &Line(root, "Attribution", 0.45f, "", 44);

    // As the start-up scene does: the lists are set before the loader wakes and copies them.
    auto& loaderObject = GameObject::Create("SingletonLoader", &root, false);
    // The object was created inactive (the `false` above) so that adding the component does not
    // wake the loader while its list is still empty.
    auto& loader = loaderObject.AddComponent<MainGame::Services::Utils::SingletonLoader>();
    loader.coreSingleton = {Resources::Load<const TemplateDef>(ServiceTemplates::kAttributionService),
                            Resources::Load<const TemplateDef>(ServiceTemplates::kAnalyticsConfigService)};
    loaderObject.SetActive(true);
}

}  // namespace

void ServicesStatus::Update() {
    auto* analytics = MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance.get();
    auto* attributionService = MainGame::Services::AttributionService::AttributionService::instance.get();
    // 0 is no instance, 1 an instance that is not available yet, 2 an available one. The number is
    // also the index into the texts below, so their order must match: an analytics service still
    // waiting gives 1, "not fetched yet".
    const int remoteNow = analytics ? (analytics->IsAvailable() ? 2 : 1) : 0;
    const int attributionNow = attributionService ? (attributionService->IsAvailable() ? 2 : 1) : 0;
    if (remoteNow != remoteShown_) {
        remoteShown_ = remoteNow;
        static constexpr const char* kRemote[] = {"Remote values: no service", "Remote values: not fetched yet", "Remote values: fetched"};
        if (auto* text = remote.get()) text->text = kRemote[remoteNow];
    }
    if (attributionNow != attributionShown_) {
        attributionShown_ = attributionNow;
        static constexpr const char* kAttribution[] = {"Attribution: no service", "Attribution: starting", "Attribution: ready"};
        if (auto* text = attribution.get()) text->text = kAttribution[attributionNow];
    }
}

void RegisterServicesPreview(Engine::Runtime& runtime) {
    runtime.RegisterScene(kServicesPreviewScene, std::string("Scenes/") + kServicesPreviewScene, [](Engine::Scene&) { BuildServicesPreview(); });
}

}  // namespace Content
