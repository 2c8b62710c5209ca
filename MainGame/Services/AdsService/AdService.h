// The ad facade as a process-wide service: initialises the mediation SDK, starts ad-revenue
// attribution and routes every request to its format manager.
#pragma once

#include "Engine/Core/Object.h"
#include "MainGame/Services/AdsService/IAdService.h"
#include "MainGame/Services/Utils/Singleton.h"

namespace MainGame::Services::AdsService {

class AdService : public Utils::Singleton<AdService>, public IAdService {
public:
    // The facade as every caller reaches it; none until the surviving instance is created.
    inline static Engine::Ref<IAdService> instance;
};

}  // namespace MainGame::Services::AdsService
