/*
 * Keeps the list of items on the simulated screen in the order they were added, and passes the
 * player's actions to their handlers. Adding an item, or removing one that exists, raises the
 * revision that tells a presenter to rebuild.
 */
#include "Platform/Device/Display.h"

#include <algorithm>

namespace Platform {

std::string_view ToString(ItemKind kind) {
    switch (kind) {
    case ItemKind::Interstitial: return "interstitial";
    case ItemKind::RewardedVideo: return "rewarded";
    case ItemKind::AppOpenAd: return "app-open";
    case ItemKind::Banner: return "banner";
    case ItemKind::MediumRectangle: return "mrec";
    case ItemKind::NativeAd: return "native";
    case ItemKind::ConsentForm: return "consent-form";
    case ItemKind::PermissionPrompt: return "permission-prompt";
    case ItemKind::ReviewSheet: return "review-sheet";
    case ItemKind::UpdateFlow: return "update-flow";
    case ItemKind::ShareSheet: return "share-sheet";
    case ItemKind::Notification: return "notification";
    }
    return "unknown";
}

int Display::Add(ScreenItem item) {
    // Any id the caller filled in is overwritten. Ids start at 1 and are not reused after a
    // removal, so an old id cannot reach a newer item.
    item.id = nextId_++;
    items_.push_back(std::move(item));
    ++revision_;
    return items_.back().id;
}

void Display::Remove(int id) {
    if (std::erase_if(items_, [id](const ScreenItem& i) { return i.id == id; }) > 0) ++revision_;
}

// The pointer goes into the vector, so it is valid only until the next Add or Remove. Changes made
// through it leave the revision as it was; Update counts them.
ScreenItem* Display::Find(int id) {
    for (auto& i : items_)
        if (i.id == id) return &i;
    return nullptr;
}

const ScreenItem* Display::Find(int id) const {
    for (const auto& i : items_)
        if (i.id == id) return &i;
    return nullptr;
}

const ScreenItem* Display::TopFullScreen() const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->fullScreen && it->visible) return &*it;
    return nullptr;
}

bool Display::ShowsFullScreenAd() const {
    // Unlike TopFullScreen, this goes by kind alone, so a hidden ad counts too.
    for (const auto& i : items_)
        if (i.kind == ItemKind::Interstitial || i.kind == ItemKind::RewardedVideo || i.kind == ItemKind::AppOpenAd)
            return true;
    return false;
}

const ScreenItem* Display::FirstVisible(ItemKind kind) const {
    for (const auto& i : items_)
        if (i.kind == kind && i.visible) return &i;
    return nullptr;
}

bool Display::Act(int id, std::string_view action) {
    ScreenItem* item = Find(id);
    if (!item || std::find(item->actions.begin(), item->actions.end(), action) == item->actions.end()) return false;
    // The handler may remove the item (and so move the vector): call a copy.
    auto act = item->act;
    if (act) act(action);
    // True means that the item offers the action, even if it has no handler. After the call `item`
    // may dangle and must not be used.
    return true;
}

}  // namespace Platform
