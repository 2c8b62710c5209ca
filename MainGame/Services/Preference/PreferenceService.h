// The frame's preferences on the engine's preference store. It holds no state: every read and
// write goes straight to the store, so any number of these objects agree.
//
// Encodings: a bool is an integer, 1 or 0, read as true only when it is 1; a 64-bit value is
// its decimal digits (with "-" for negatives) in a string.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "MainGame/Services/Preference/IPreferenceService.h"

namespace MainGame::Services {

class PreferenceService final : public Interfaces::IPreferenceService {
public:
    // A new object on every call; all of them reach the same store.
    static std::shared_ptr<Interfaces::IPreferenceService> Instance();

    bool IsFirstOpen() override;
    void UpdateFirstOpen() override;
    int64_t GetLastTimeShowInters() override;
    void SetLastTimeShowInters(int64_t lastTimeShowInters) override;
    void IncreaseInterShow() override;
    int GetCountInterShow() override;
    int GetLastGameFPS() override;
    void SetLastGameFPS(int lastGameFPS) override;
    bool IsEnableSound() override;
    void SetEnableSound(bool enableSound) override;
    bool IsEnableMMusic() override;
    void SetEnableMMusic(bool enableMMusic) override;
    bool IsEnableVibrate() override;
    void SetEnableVibrate(bool enableVibrate) override;
    void SetNeverShowRate(bool value) override;
    bool IsNeverShowRate() override;
    void SetShownNativeRate(bool value) override;
    bool IsShownNativeRate() override;
    void SetLastTimeShowRate(int64_t time) override;
    int64_t GetLastTimeShowRate() override;

private:
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetLong(std::string_view key, int64_t value);
    // A stored text that is not a decimal integer reads as the default, with an error line
    // naming the key; the stored text stays as it is.
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
};

}  // namespace MainGame::Services
