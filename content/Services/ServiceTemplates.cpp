/*
 * Registers three templates under the names in the header, each with a function that adds one
 * service component to the root object it is given. Registering makes no service. Loading by name
 * needs the template, so this must run before a scene that lists these services is opened.
 */
#include "content/Services/ServiceTemplates.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"

namespace Content {

void RegisterServiceTemplates(Engine::Runtime& runtime) {
    auto& resources = runtime.resources();
    resources.RegisterTemplate(ServiceTemplates::kAnalyticsConfigService, [](Engine::GameObject& root) {
        root.AddComponent<MainGame::Services::AnalyticsConfigService::AnalyticsConfigService>();
    });
    resources.RegisterTemplate(ServiceTemplates::kAttributionService, [](Engine::GameObject& root) {
        root.AddComponent<MainGame::Services::AttributionService::AttributionService>();
    });
    resources.RegisterTemplate(ServiceTemplates::kAdService, [](Engine::GameObject& root) {
        root.AddComponent<MainGame::Services::AdsService::AdService>();
    });
}

}  // namespace Content
