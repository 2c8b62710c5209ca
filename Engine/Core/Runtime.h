// The runtime: owns the scenes and their objects, time, the scheduler, tweens, resources, the
// preference store and the application facts, and runs one frame per Step(dt).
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
// One runtime exists at a time; static facades (Time, Application, Resources, ...) reach it.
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

// Places in the frame step where other engine modules plug in their work.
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

    // One frame of `dt` real seconds.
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

    // Queues an application pause (true) or resume (false) notification for the next step.
    void NotifyApplicationPause(bool paused);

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

    void ActivateDueScene();
    void DeliverPauseNotifications();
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
    Scheduler scheduler_;
    TweenManager tweens_;
    Resources resources_;
    ApplicationState app_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AudioSystem> audio_;

    std::vector<std::unique_ptr<SceneDefinition>> sceneDefinitions_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    PendingScene pendingScene_;

    std::vector<std::shared_ptr<ObjectToken>> behaviours_;  // in creation order
    std::vector<std::shared_ptr<ObjectToken>> startQueue_;  // in enable order
    std::vector<std::shared_ptr<ObjectToken>> pendingDestroy_;
    std::vector<BuildContext> builds_;
    std::vector<bool> pauseNotifications_;
    std::vector<FrameHook> hooks_;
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
