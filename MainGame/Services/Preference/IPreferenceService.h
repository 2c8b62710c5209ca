// The frame's persistent settings, ad counters and rating memory. Time stamps are Unix seconds.
#pragma once

#include <cstdint>

namespace MainGame::Services::Interfaces {

// Reads and writes a small set of persistent values, mostly as getter and setter pairs that
// callers use without knowing how they are stored. Two values move one way only through this
// interface: the first-open mark can be cleared but not set again, and the interstitial count can
// only be raised.
class IPreferenceService {
public:
    virtual ~IPreferenceService() = default;

    virtual bool IsFirstOpen() = 0;
    // Ends the first-open state, so callers must read IsFirstOpen before calling this.
    virtual void UpdateFirstOpen() = 0;
    virtual int64_t GetLastTimeShowInters() = 0;
    virtual void SetLastTimeShowInters(int64_t lastTimeShowInters) = 0;
    virtual void IncreaseInterShow() = 0;
    virtual int GetCountInterShow() = 0;
    virtual int GetLastGameFPS() = 0;
    virtual void SetLastGameFPS(int lastGameFPS) = 0;
    virtual bool IsEnableSound() = 0;
    virtual void SetEnableSound(bool enableSound) = 0;
    virtual bool IsEnableMMusic() = 0;
    virtual void SetEnableMMusic(bool enableMMusic) = 0;
    virtual bool IsEnableVibrate() = 0;
    virtual void SetEnableVibrate(bool enableVibrate) = 0;
    virtual void SetNeverShowRate(bool value) = 0;
    virtual bool IsNeverShowRate() = 0;
    virtual void SetShownNativeRate(bool value) = 0;
    virtual bool IsShownNativeRate() = 0;
    virtual void SetLastTimeShowRate(int64_t time) = 0;
    virtual int64_t GetLastTimeShowRate() = 0;
};

}  // namespace MainGame::Services::Interfaces
