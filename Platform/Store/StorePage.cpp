/*
 * Builds and recognises store addresses, and sends the player to this app's page by journalling
 * the call, even for an absent store, before leaving the game.
 */
#include "Platform/Store/StorePage.h"

#include <algorithm>
#include <cctype>

#include "Engine/Core/Runtime.h"
#include "Platform/Device/DeviceContext.h"

namespace Platform {

std::string StorePageUrl(std::string_view packageId) { return "market://details?id=" + std::string(packageId); }

bool IsStoreAddress(std::string_view url) {
    constexpr std::string_view kScheme = "market:";
    // The size check keeps the comparison inside url and refuses a bare "market:"; "MARKET:x"
    // passes.
    return url.size() > kScheme.size() && std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool OpenStorePage(DeviceContext& context, std::string_view sdk, bool absent) {
    std::string url = StorePageUrl(context.runtime().app().identifier);
    context.journal().Call(sdk, "OpenStorePage", {{"url", url}}, absent);
    if (absent) return false;
    context.LeaveFor(context.profile().awayAfterClick);
    return true;
}

}  // namespace Platform
