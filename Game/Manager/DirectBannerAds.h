// The banner calls the game makes on the banner managers themselves, past the ad facade: the
// menu scene's holder loads the mediated banner at its creation, and the stage view hides the
// collapsible banner when it opens, shows the mediated banner a second later and hides it when
// it closes.
//
// The lobby reloads the collapsible banner at an interval and the stage view hides it: those
// two reach the collapsible banner's manager. The mediated banner's display and hide go
// through the facade's DisplayBanner and HideBanner, which reach the same manager whenever the
// collapsible banner is not the chosen one (the default settings); its load at the holder's
// creation has no facade call that does only that, and does nothing. Each call below names the
// manager call it stands for: wire each to it, and only here.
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
    // CollapsibleBannerAdManager.Instance.HideBanner(), while "show_collap_ad" is on (off,
    // nothing loads the view).
    static void HideCollapsibleBanner();
    // CollapsibleBannerAdManager.Instance.LoadAndShowBanner().
    static void LoadAndShowCollapsibleBanner();
};

}  // namespace Game::Manager
