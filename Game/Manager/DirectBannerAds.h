// The banner calls the game makes on the banner managers themselves, past the ad facade: the
// menu scene's holder loads the mediated banner at its creation, and the stage view hides the
// collapsible banner when it opens, shows the mediated banner a second later and hides it when
// it closes.
//
// The banner managers are not in this build yet. Until they are, the mediated banner's
// display and hide go through the facade's DisplayBanner and HideBanner, which reach the same
// manager whenever the collapsible banner is not the chosen one (the default settings); the
// load of the mediated banner and the hide of the collapsible view have no facade call that
// does only that, and do nothing. Each call below names the manager call it stands for: wire
// each to it, and only here, once the managers exist.
#pragma once

namespace Game::Manager {

class DirectBannerAds {
public:
    DirectBannerAds() = delete;

    // BannerAdManager.Instance.LoadAndShowBanner(). Not wired: does nothing.
    static void LoadAndShowBanner();
    // BannerAdManager.Instance.DisplayBanner(), through IAdService.DisplayBanner().
    static void DisplayBanner();
    // BannerAdManager.Instance.HideBanner(), through IAdService.HideBanner().
    static void HideBanner();
    // CollapsibleBannerAdManager.Instance.HideBanner(). Not wired: does nothing.
    static void HideCollapsibleBanner();
};

}  // namespace Game::Manager
