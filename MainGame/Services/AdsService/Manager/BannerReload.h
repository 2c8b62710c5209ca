// The banner managers' rule for reloading after a failed load: at most four reloads in a row,
// two seconds apart; a successful load starts the count again.
#pragma once

namespace MainGame::Services::AdsService::Manager {

struct BannerReload {
    static constexpr int kDelayMs = 2000;
    static constexpr int kMaxReloads = 4;

    // Counts one more failure; whether it may still be reloaded.
    static bool ShouldRetry(int& retryLoadBanner) { return ++retryLoadBanner <= kMaxReloads; }
};

}  // namespace MainGame::Services::AdsService::Manager
