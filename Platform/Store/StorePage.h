// The store's page of an app: what the review and update stand-ins open when the game sends
// the player to the store, and what the device recognises among the addresses the game opens
// with Application::OpenURL. Opening it takes the player out of the game: the game pauses at
// the next step and resumes when they come back, the profile's awayAfterClick seconds later.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

class DeviceContext;

// "market://details?id=PACKAGE": the store app's page of the package.
std::string StorePageUrl(std::string_view packageId);
// An address the store app opens: the "market:" scheme, in any case.
bool IsStoreAddress(std::string_view url);
// Journals `sdk`.OpenStorePage with the address of this app's page and, unless the stand-in is
// absent (then nothing opens), takes the player there and back. Returns whether it opened.
bool OpenStorePage(DeviceContext& context, std::string_view sdk, bool absent);

}  // namespace Platform
