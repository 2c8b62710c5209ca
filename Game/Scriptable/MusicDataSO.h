// The sounds of one theme: each sound's looping clip, the character picture that plays it and
// the character's dance. A data asset, read-only once loaded; the stage's tray takes its
// entries in list order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Sprite.h"

namespace Game::Scriptable {

// One sound of a theme. The clip's length is the loop period of the loop clock, and the
// controller's state "Anim" on layer 0 is as long, so that the dance restarted at the clip's
// phase moves with the sound.
struct MusicData {
    std::string id;
    std::shared_ptr<Engine::AudioClip> audioClip;
    std::shared_ptr<Engine::Sprite> iconCharacter;
    std::shared_ptr<Engine::AnimatorController> animatorController;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("audioClip", audioClip);
        v("iconCharacter", iconCharacter);
        v("animatorController", animatorController);
    }
};

struct MusicDataSO {
    // In tray order: entry i goes to the i-th sound item of the stage.
    std::vector<MusicData> listMusicData;

    // The first entry, in list order, whose id is exactly `idMusic` (case counts); none when
    // no entry has it. The entry lives as long as this catalogue.
    const MusicData* GetMusicData(std::string_view idMusic) const;

    template <class V>
    void Visit(V& v) {
        v("listMusicData", listMusicData);
    }
};

}  // namespace Game::Scriptable
