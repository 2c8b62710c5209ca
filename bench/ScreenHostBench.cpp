// The screen host of the game's eight screens: switching main screens, showing an overlay that
// is already up, and looking a screen up by class, by base class and by name. Screens are
// looked up every frame by the idle guards and the lobby view, so a lookup must stay cheap.
#include <benchmark/benchmark.h>

#include "Engine/Core/Runtime.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/ScreenUI.h"

namespace {

using Game::UI::MasterUI;
using Game::UI::ScreenUI;

class BenchLobby : public ScreenUI {
    ENGINE_TYPE(BenchLobby, ScreenUI, "Bench::Screens::BenchLobby")
};
class BenchStage : public ScreenUI {
    ENGINE_TYPE(BenchStage, ScreenUI, "Bench::Screens::BenchStage")
};
class BenchTutorial : public ScreenUI {
    ENGINE_TYPE(BenchTutorial, ScreenUI, "Bench::Screens::BenchTutorial")
};
class BenchSetting : public ScreenUI {
    ENGINE_TYPE(BenchSetting, ScreenUI, "Bench::Screens::BenchSetting")
};
class BenchRateMe : public ScreenUI {
    ENGINE_TYPE(BenchRateMe, ScreenUI, "Bench::Screens::BenchRateMe")
};
class BenchNetwork : public ScreenUI {
    ENGINE_TYPE(BenchNetwork, ScreenUI, "Bench::Screens::BenchNetwork")
};
class BenchLoadingWait : public ScreenUI {
    ENGINE_TYPE(BenchLoadingWait, ScreenUI, "Bench::Screens::BenchLoadingWait")
};
// The last screen registered sits two classes below ScreenUI: the longest lookup.
class BenchCountdown : public ScreenUI {
    ENGINE_TYPE(BenchCountdown, ScreenUI, "Bench::Screens::BenchCountdown")
};
class BenchAfk : public BenchCountdown {
    ENGINE_TYPE(BenchAfk, BenchCountdown, "Bench::Screens::BenchAfk")
};

// A host of eight screens, past its first frame and its reveal.
struct Host {
    Host() {
        Game::UI::MasterUIBuilder builder;
        builder.AddScreen<BenchLobby>("LobbyUI", false)
            .AddScreen<BenchStage>("InGameUI", false)
            .AddScreen<BenchTutorial>("TutorialUI", true)
            .AddScreen<BenchSetting>("SettingUI", true)
            .AddScreen<BenchRateMe>("RateMeUI", true)
            .AddScreen<BenchNetwork>("NetworkUI", true)
            .AddScreen<BenchLoadingWait>("LoadingWaitUI", true)
            .AddScreen<BenchAfk>("AfkUI", true);
        host = &builder.Build();
        for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60);
    }
    Engine::Runtime runtime;
    MasterUI* host = nullptr;
};

void BM_ShowSwitchesMainScreens(benchmark::State& state) {
    Host h;
    bool stage = false;
    for (auto _ : state) {
        stage = !stage;
        if (stage)
            h.host->Show<BenchStage>();
        else
            h.host->Show<BenchLobby>();
    }
}
BENCHMARK(BM_ShowSwitchesMainScreens);

void BM_ShowOverlayAlreadyUp(benchmark::State& state) {
    Host h;
    h.host->Show<BenchAfk>();
    for (auto _ : state) h.host->Show<BenchAfk>();
}
BENCHMARK(BM_ShowOverlayAlreadyUp);

void BM_GetLastScreen(benchmark::State& state) {
    Host h;
    for (auto _ : state) benchmark::DoNotOptimize(h.host->Get<BenchAfk>());
}
BENCHMARK(BM_GetLastScreen);

void BM_GetByBaseClass(benchmark::State& state) {
    Host h;
    for (auto _ : state) benchmark::DoNotOptimize(h.host->Get<BenchCountdown>());
}
BENCHMARK(BM_GetByBaseClass);

void BM_ShowByName(benchmark::State& state) {
    Host h;
    h.host->Show<BenchAfk>();
    for (auto _ : state) h.host->Show("BenchAfk");
}
BENCHMARK(BM_ShowByName);

}  // namespace
