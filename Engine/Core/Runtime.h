// The runtime: owns the scenes and their objects, time, the scheduler, tweens, resources, the
// preference store, the application facts, the sound and the slots of the frame's other parts
// (RuntimeModules.h), and runs one step per Step(dt).
//
// A game frame, in this order (each part called by name, never in the order modules came):
//  1. Time: unscaledDeltaTime = dt (plus the time away, in the first frame after a pause);
//     deltaTime = min(that, 1/3 s) x timeScale; time, unscaledTime and frameCount advance, and
//     the clock (wall-clock time) moves on by dt.
//  2. Scenes: a scene whose activation is due replaces the active one.
//  3. Resume: the first frame after a pause gives every active behaviour
//     OnApplicationPause(false), and the mixer goes on.
//  4. Start of the behaviours enabled since the last frame, in the order they were enabled.
//  5. Input: the UI dispatches the queued pointer samples.
//  6. Update, in the order the behaviours were created.
//  7. Continuations: the device's own timers, then the game's (due delays and waits, routines,
//     platform callbacks), in the order they became due.
//  8. Tweens, then animators, then the stand-ins' screens are brought in step.
//  9. Drawing: OnGUI gives the labels, then the UI tree is drawn and the labels over it.
// 10. Deferred destruction; then the sound is told that the frame ended.
// Frame hooks (AddFrameHook, for tests and tools) run after the engine's work of their phase.
//
// Pause: NotifyApplicationPause(true) holds the application in the background until the same
// number of NotifyApplicationPause(false) let go of it (a stand-in's screen in front, the
// window without focus, a scenario's "background"). The next step gives every active behaviour
// OnApplicationPause(true), the game's last work, and pauses the mixer; from then on each step
// is a paused step, until the first game frame back. A paused step runs no game code: real time
// and the wall clock go on (the stand-ins time their screens on unscaledTime), frameCount and
// scaled time do not; only the device's own work runs: pointer input to the device's screens,
// the device's timers, the sync of its screens, the drawing (its screens over the frozen game
// picture) and the destruction of what that work let go. A callback a stand-in hands to the
// game waits in the game's continuations for the first frame back, after the resume.
//
// Lifecycle rules it keeps:
// - Creation: an active object's components get Awake then OnEnable (each component in turn,
//   parents before children) before the creating call returns; objects built by a template or a
//   scene builder get them once the whole tree is built. Inactive objects wait until they first
//   become active in the hierarchy. Awake runs once.
// - Start runs once, in the first frame step after the behaviour became enabled and active,
//   before any Update of that step, in the order the behaviours were enabled.
// - Update runs in the order the behaviours were created; behaviours created during a step run
//   from the next one.
// - Destroy marks at once (references read none, routines stop) and removes at the end of the
//   step, after OnDisable and OnDestroy of the whole subtree. Nothing that got Awake is freed
//   before its OnDestroy, nor after OnEnable before its OnDisable: a live object that a hook
//   moves under a dying tree joins it and gets its hooks too.
// - An object created under an object marked for destruction (or while the runtime shuts down)
//   is born destroyed: it reads as none at once and gets no hooks at all, like a component
//   added to a dying object.
// - A scene change makes the incoming scene active before the old scene's objects go: objects
//   their hooks create at the root, or under persistent objects, belong to the new scene (or
//   stay persistent) and live on. During those hooks the active scene is already the new one.
// One runtime exists at a time; static facades (Time, Application, Resources, ...) reach it, and
// the modules' services (UISystem::Current(), ...) live in its slots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/RuntimeModules.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TimeState.h"
#include "Engine/Core/Tween.h"

namespace Engine {

class PreferenceStore;
class AudioSystem;

namespace Detail {
struct TaskPromiseBase;
}

// Where frame hooks run in a game frame: after the input dispatch, after the animate step
// (tweens, animators, the stand-ins' screens), after the drawing, after the destruction. Paused
// steps run none.
enum class FramePhase { Input, Animate, Draw, EndOfFrame };

class Runtime {
public:
    explicit Runtime(std::unique_ptr<IClock> clock = std::make_unique<ManualClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime; throws std::logic_error when there is none.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // One step of `dt` real seconds: a game frame, or a paused step while the application is
    // paused (see above). A negative or non-finite dt is an error line and counts as 0.
    void Step(double dt);

    // --- time ---
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale);
    IClock& clock() { return *clock_; }

    // --- objects ---
    GameObject& CreateObject(std::string name, GameObject* parent, bool active, std::unique_ptr<Transform> transform);
    GameObject& Instantiate(const TemplateDef& tmpl, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr) { return Instantiate(*tmpl, parent); }
    void MarkForDestroy(GameObject& object);
    void MarkForDestroy(Component& component);
    void MoveToPersistentScene(GameObject& root);
    // The first object, in hierarchy order over the active then the persistent scene, whose
    // path ends with `path` ("a/b" matches ".../a/b"); inactive objects are included.
    GameObject* FindByPathSuffix(std::string_view path) const;
    // Every live root, active scene first.
    std::vector<GameObject*> Roots() const;

    // --- scenes ---
    void RegisterScene(std::string name, std::string path, std::function<void(Scene&)> build);
    // Replaces the active scene at the next step. False (and an error line) for an unknown scene.
    // A load still pending is superseded (see LoadSceneAsync).
    bool LoadScene(std::string_view nameOrPath);
    // Progress rises to 0.9 over frames and stays there while activation is held; once allowed,
    // the scene is activated at the next step and the operation is done with progress 1.
    // Another load (either kind) made before that supersedes it: its scene is never activated
    // and the operation is done at once, keeping the progress it had reached (below 1), so
    // whatever waits for it resumes. An unknown scene supersedes nothing.
    AsyncOperation LoadSceneAsync(std::string_view nameOrPath);
    Scene& activeScene() const { return *activeScene_; }
    Scene& persistentScene() const { return *persistentScene_; }

    // --- services of the frame ---
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Resources& resources() { return resources_; }
    ApplicationState& app() { return app_; }
    PreferenceStore& prefs();
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
    // The sound; without one set, a mixer that plays nowhere is made on first use.
    AudioSystem& audio();
    void SetAudio(std::unique_ptr<AudioSystem> audio);

    // Holds the application in the background (true) or lets go of one hold (false); the
    // notifications follow at the next step (see above). A resume without a hold is ignored.
    void NotifyApplicationPause(bool paused);
    // The application is in the background: steps are paused steps until the first frame back.
    bool applicationPaused() const { return inBackground_; }

    // --- the frame's other parts (RuntimeModules.h) ---
    // The UI and the animators: made by their module on first use, destroyed after the objects.
    UiModule* uiModule() const { return ui_.get(); }
    void SetUiModule(std::unique_ptr<UiModule> ui);
    AnimationModule* animationModule() const { return animation_.get(); }
    void SetAnimationModule(std::unique_ptr<AnimationModule> animation);
    // The drawing and the stand-ins' screens, attached by their owner, who detaches them before
    // they go. Attaching replaces what was attached; detaching something else changes nothing.
    void AttachDrawing(DrawModule& drawing) { drawing_ = &drawing; }
    void DetachDrawing(const DrawModule& drawing);
    DrawModule* drawing() const { return drawing_; }
    void AttachDeviceScreen(DeviceScreenModule& screen) { deviceScreen_ = &screen; }
    void DetachDeviceScreen(const DeviceScreenModule& screen);
    DeviceScreenModule* deviceScreen() const { return deviceScreen_; }
    // The platform stand-ins' own timers: real time, in every step, paused ones too, so that
    // their screens count down and close while the game is held. Work for the game goes to
    // scheduler() instead, which waits for the game's frames.
    Scheduler& deviceTimers() { return deviceTimers_; }

    // Runs `hook` in every game frame at `phase`, after the engine's own work there.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Internal: lifecycle plumbing used by GameObject and Behaviour.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void RegisterTask(Detail::TaskPromiseBase* task);
    void UnregisterTask(Detail::TaskPromiseBase* task);

private:
    struct BuildContext {
        std::vector<std::shared_ptr<ObjectToken>> roots;
    };
    struct FrameHook {
        int id;
        FramePhase phase;
        bool removed = false;  // removed while hooks ran: swept once they are done
        std::function<void()> hook;
    };
    struct PendingScene {
        const SceneDefinition* definition = nullptr;
        std::shared_ptr<AsyncOperationState> operation;  // none for LoadScene
    };

    void BeginBuild();
    void EndBuild();
    void AwakenTree(GameObject& root);
    void Refresh(Behaviour& b);
    void RefreshObject(GameObject& object, bool becameInactive);
    void UpdateActiveInHierarchy(GameObject& object, std::vector<GameObject*>& changed);

    void StepWhilePaused();
    void LeaveForeground();
    void ReturnToForeground();
    void DeliverApplicationPause(bool paused);
    void ActivateDueScene();
    void RunStarts();
    void RunUpdates();
    void RunOnGUI();
    void RunHooks(FramePhase phase);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    bool RunDestroyHooks(GameObject& object);  // whether any hook ran
    void Compact();
    void SwapScene(const SceneDefinition& def);
    const SceneDefinition* FindScene(std::string_view nameOrPath) const;
    void ShutdownTasks();

    std::unique_ptr<IClock> clock_;
    TimeState time_;
    TimeState deviceTime_;  // real time and steps of every kind, for the device's timers
    Scheduler scheduler_;
    Scheduler deviceTimers_;
    TweenManager tweens_;
    Resources resources_;
    ApplicationState app_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AudioSystem> audio_;
    // Before the scenes, so that they go after the objects that use them.
    std::unique_ptr<UiModule> ui_;
    std::unique_ptr<AnimationModule> animation_;
    DrawModule* drawing_ = nullptr;
    DeviceScreenModule* deviceScreen_ = nullptr;

    std::vector<std::unique_ptr<SceneDefinition>> sceneDefinitions_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    PendingScene pendingScene_;

    std::vector<std::shared_ptr<ObjectToken>> behaviours_;  // in creation order
    std::vector<std::shared_ptr<ObjectToken>> startQueue_;  // in enable order
    std::vector<std::shared_ptr<ObjectToken>> pendingDestroy_;
    std::vector<BuildContext> builds_;
    int pauseHolds_ = 0;
    bool pauseRequested_ = false;  // a hold came since the last step, even if it went again
    bool inBackground_ = false;
    double awayTime_ = 0;          // real seconds of the paused steps since the last game frame
    std::vector<std::unique_ptr<FrameHook>> hooks_;  // boxed: a running hook stays put when others are added
    int nextHookId_ = 1;
    int runningHooks_ = 0;
    Detail::TaskPromiseBase* tasks_ = nullptr;
    bool shuttingDown_ = false;
};

// Static access to the current runtime's time, as game code expects it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
};

// Static access to scene loading.
class SceneManager {
public:
    static bool LoadScene(std::string_view nameOrPath);
    static AsyncOperation LoadSceneAsync(std::string_view nameOrPath);
    static const std::string& ActiveSceneName();
};

GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);

}  // namespace Engine
