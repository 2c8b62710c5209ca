// The templates of the process-wide services, for the start-up scene's SingletonLoader to
// copy: each is one object holding its service, which publishes itself and starts its work
// when the copy is made.
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

namespace ServiceTemplates {
inline constexpr const char* kAnalyticsConfigService = "Services/AnalyticsConfigService";
inline constexpr const char* kAttributionService = "Services/AttributionService";
inline constexpr const char* kAdService = "Services/AdService";
}  // namespace ServiceTemplates

void RegisterServiceTemplates(Engine::Runtime& runtime);

}  // namespace Content
