#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Task.h"
#include "Engine/Log/Log.h"
#include "Engine/Prefs/PreferenceStore.h"

namespace Engine {
namespace {

Runtime* g_current = nullptr;

// A hook that throws is reported and the frame goes on, as players expect of a shipped game.
template <class F>
void Invoke(Behaviour& b, const char* hook, F&& f) {
    Guarded([&] { return fmt::format("{} of {} on '{}'", hook, b.GetType().fullName(), b.gameObject().name()); },
            std::forward<F>(f));
}

// A load replaced by another before its scene became active ends there, so that whatever
// waits for it resumes: done, with the progress it had reached. Only a load whose scene became
// active reaches 1.
void SettleSuperseded(const std::shared_ptr<AsyncOperationState>& operation) {
    if (operation) operation->isDone = true;
}

const char* PhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::Input: return "Frame hook (input)";
    case FramePhase::Animate: return "Frame hook (animate)";
    case FramePhase::Draw: return "Frame hook (draw)";
    case FramePhase::EndOfFrame: return "Frame hook (end of frame)";
    }
    return "Frame hook";
}

Behaviour* AsBehaviour(const ObjectToken* token) {
    return token && token->object ? static_cast<Behaviour*>(token->object) : nullptr;
}

}  // namespace

// --- construction ------------------------------------------------------------------------------

Runtime::Runtime(std::unique_ptr<IClock> clock)
    : clock_(std::move(clock)), scheduler_(time_), deviceTimers_(deviceTime_), tweens_(time_), resources_(*this) {
    if (g_current) throw std::logic_error("Engine: a runtime already exists; only one may live at a time");
    g_current = this;
    prefs_ = PreferenceStore::OpenInMemory();
    resources_.RegisterLoader<AudioClip>({".wav", ".flac", ".ogg"}, [](const std::filesystem::path& f) { return AudioClip::LoadFile(f); });
    activeScene_ = std::make_unique<Scene>("Empty", "");
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", "");
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    scheduler_.Clear();
    deviceTimers_.Clear();
    tweens_.Clear();
    // Every object goes with its hooks, so that services can let go of what they hold.
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
        for (auto& root : scene->roots_) MarkForDestroy(*root);
    FlushDestroyed();
    scheduler_.Clear();
    ShutdownTasks();
    scheduler_.Clear();
    deviceTimers_.Clear();
    drawing_ = nullptr;
    deviceScreen_ = nullptr;
    audio_.reset();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("Engine: no runtime is running");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

PreferenceStore& Runtime::prefs() { return *prefs_; }

void Runtime::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    if (store) prefs_ = std::move(store);
}

AudioSystem& Runtime::audio() {
    if (!audio_) SetAudio(AudioSystem::Create(AudioDeviceKind::None));
    return *audio_;
}

void Runtime::SetAudio(std::unique_ptr<AudioSystem> audio) {
    audio_ = std::move(audio);
    // Sound that comes while the application is away holds with the rest.
    if (audio_ && inBackground_) audio_->device().Pause();
}

void Runtime::SetUiModule(std::unique_ptr<UiModule> ui) { ui_ = std::move(ui); }

void Runtime::SetAnimationModule(std::unique_ptr<AnimationModule> animation) { animation_ = std::move(animation); }

void Runtime::DetachDrawing(const DrawModule& drawing) {
    if (drawing_ == &drawing) drawing_ = nullptr;
}

void Runtime::DetachDeviceScreen(const DeviceScreenModule& screen) {
    if (deviceScreen_ == &screen) deviceScreen_ = nullptr;
}

void Runtime::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

// --- the frame step ----------------------------------------------------------------------------

void Runtime::Step(double dt) {
    if (!std::isfinite(dt) || dt < 0) {
        Log::Error(fmt::format("Runtime: a step of {} s counts as 0", dt));
        dt = 0;
    }

    // 0. Leaving the screen. The pause notification is the game's last work; this step and
    //    every one after it are paused steps until the last hold lets go (a hold that came and
    //    went since the last step still takes the game away for this one step).
    const bool leaving = !inBackground_ && (pauseHolds_ > 0 || pauseRequested_);
    pauseRequested_ = false;
    if (leaving) LeaveForeground();

    // 1. Time. Real time and the wall clock go on in every step, so that the stand-ins' screens
    //    count down while the game is held; the game's own times only in its frames. The first
    //    frame back takes the time away as one long frame: whole in unscaled time, clamped in
    //    scaled time, so that a long hitch or a long pause cannot fling the game forward.
    clock_->Advance(dt);
    time_.unscaledTime += dt;
    deviceTime_.unscaledDeltaTime = deviceTime_.deltaTime = static_cast<float>(dt);
    deviceTime_.deltaTimeExact = dt;
    deviceTime_.time = deviceTime_.unscaledTime = time_.unscaledTime;
    ++deviceTime_.frameCount;
    if (inBackground_ && (leaving || pauseHolds_ > 0)) {
        awayTime_ += dt;
        StepWhilePaused();
        return;
    }
    const double frame = awayTime_ + dt;
    awayTime_ = 0;
    time_.unscaledDeltaTime = static_cast<float>(frame);
    time_.deltaTimeExact = std::min(frame, TimeState::kMaximumDeltaTime) * time_.timeScale;
    time_.deltaTime = static_cast<float>(time_.deltaTimeExact);
    time_.time += time_.deltaTimeExact;
    ++time_.frameCount;

    // 2. A due scene swap comes before any hook runs, so the whole frame runs in one scene and
    //    the new scene's objects are ready for the first-frame pass of the next step.
    ActivateDueScene();

    // 3. Back from a pause: the resume notification before Start and Update, so the first frame
    //    back already knows; the callbacks the stand-ins kept for the game follow in step 7.
    if (inBackground_) ReturnToForeground();

    // 4. First-frame hooks before any per-frame hook, so Update always follows Start.
    RunStarts();

    // 5. Pointer input, after Start so handlers find started objects, and before Update so
    //    per-frame code sees the presses of this frame.
    if (ui_) Guarded("UI input", [this] { ui_->DispatchPointer(false); });
    RunHooks(FramePhase::Input);

    // 6. Per-frame hooks, in creation order.
    RunUpdates();

    // 7. Continuations after Update: a wait queued in Update never ends in the same frame, and
    //    platform callbacks see this frame's state. The device's timers first: what they hand
    //    to the game waits for the next frame, as it does when queued anywhere else.
    deviceTimers_.RunDue();
    scheduler_.RunDue();

    // 8. Tweens, then animators: they write the frame's final values after all logic. Then the
    //    stand-ins' screens, which follow the game's objects (a native ad's marks).
    tweens_.Update();
    if (animation_) Guarded("Animators", [this] { animation_->Advance(time_.deltaTimeExact); });
    if (deviceScreen_) Guarded("Device screens", [this] { deviceScreen_->Sync(); });
    RunHooks(FramePhase::Animate);

    // 9. Drawing sees the final state: OnGUI gives this frame's labels, then the UI tree is
    //    drawn and the labels over it.
    RunOnGUI();
    if (drawing_) Guarded("Drawing", [this] { drawing_->DrawFrame(); });
    RunHooks(FramePhase::Draw);

    // 10. Destruction last: every reference taken during the frame stayed valid until now.
    FlushDestroyed();
    RunHooks(FramePhase::EndOfFrame);
    // Sound: after destruction, so the frame's commands include the voices of destroyed
    // sources. The device lines the frame's commands up with the game clock (the offline
    // device renders exactly the samples this step covers). The mixer held while the game was
    // away, so the first frame back covers only its own dt.
    if (audio_) audio_->OnFrameEnd(dt, frame);
}

void Runtime::StepWhilePaused() {
    // The game is held: no Start, Update, game continuation, tween, animator, OnGUI or sound.
    // Only the device's own work runs, in the places it has in a game frame: the player's taps
    // on its screens, its timers, the sync of its screens, and the drawing of them over the
    // frozen game picture (with the last frame's labels). What that work let go is destroyed.
    if (ui_) Guarded("UI input", [this] { ui_->DispatchPointer(true); });
    deviceTimers_.RunDue();
    if (deviceScreen_) Guarded("Device screens", [this] { deviceScreen_->Sync(); });
    if (drawing_) Guarded("Drawing", [this] { drawing_->DrawFrame(); });
    FlushDestroyed();
}

void Runtime::LeaveForeground() {
    inBackground_ = true;
    // The touches of an activity that leaves the screen are cancelled before it is told.
    if (ui_) Guarded("UI pointer cancel", [this] { ui_->CancelPointer(); });
    DeliverApplicationPause(true);
    if (audio_) audio_->device().Pause();
}

void Runtime::ReturnToForeground() {
    inBackground_ = false;
    if (audio_) audio_->device().Resume();
    DeliverApplicationPause(false);
}

void Runtime::RunHooks(FramePhase phase) {
    if (hooks_.empty()) return;
    // Hooks added meanwhile wait for the next pass; removed ones are only marked while this
    // loop runs (a hook may remove itself) and swept afterwards. Each hook is boxed, so adding
    // one never moves a hook that is running, and none is copied.
    ++runningHooks_;
    for (size_t i = 0, n = hooks_.size(); i < n; ++i) {
        FrameHook& h = *hooks_[i];
        if (h.phase != phase || h.removed) continue;
        Guarded(PhaseName(phase), h.hook);
    }
    if (--runningHooks_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

int Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back(std::make_unique<FrameHook>(FrameHook{id, phase, !hook, std::move(hook)}));
    return id;
}

void Runtime::RemoveFrameHook(int id) {
    for (auto& h : hooks_)
        if (h->id == id) h->removed = true;
    if (runningHooks_ == 0) std::erase_if(hooks_, [](const auto& h) { return h->removed; });
}

void Runtime::RunStarts() {
    if (startQueue_.empty()) return;
    // Start hooks may enable more behaviours: those queue afresh and start next frame.
    std::vector<std::shared_ptr<ObjectToken>> batch;
    batch.swap(startQueue_);
    std::vector<std::shared_ptr<ObjectToken>> later;
    for (auto& token : batch) {
        Behaviour* b = AsBehaviour(token.get());
        if (!b || !b->IsAlive()) continue;
        if (b->startFrame_ > time_.frameCount) {
            later.push_back(token);
            continue;
        }
        b->startQueued_ = false;
        if (b->started_ || !b->enableNotified_) continue;
        b->started_ = true;
        Invoke(*b, "Start", [b] { b->Start(); });
    }
    startQueue_.insert(startQueue_.begin(), later.begin(), later.end());
}

void Runtime::RunUpdates() {
    // Walk up to the tail seen now: behaviours created by these hooks run from the next step.
    // Tokens stay put until the end of the step, so raw pointers to them are safe here.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = AsBehaviour(behaviours_[i].get());
        if (!b || !b->IsAlive() || !b->started_ || !b->enableNotified_) continue;
        Invoke(*b, "Update", [b] { b->Update(); });
    }
}

void Runtime::RunOnGUI() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = AsBehaviour(behaviours_[i].get());
        if (!b || !b->IsAlive() || !b->enableNotified_) continue;
        Invoke(*b, "OnGUI", [b] { b->OnGUI(); });
    }
}

void Runtime::NotifyApplicationPause(bool paused) {
    if (paused) {
        if (pauseHolds_++ == 0) pauseRequested_ = true;
    } else if (pauseHolds_ > 0) {
        --pauseHolds_;
    }
}

void Runtime::DeliverApplicationPause(bool paused) {
    app_.isPaused = paused;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = AsBehaviour(behaviours_[i].get());
        if (!b || !b->IsAlive() || !b->enableNotified_) continue;
        Invoke(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    }
}

// --- objects and their hooks -------------------------------------------------------------------

GameObject& Runtime::CreateObject(std::string name, GameObject* parent, bool active, std::unique_ptr<Transform> transform) {
    if (!transform) transform = std::make_unique<Transform>();
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), active));
    GameObject& go = *owned;
    go.parent_ = parent;
    go.scene_ = parent ? parent->scene_ : activeScene_.get();
    go.activeInHierarchy_ = active && (!parent || parent->activeInHierarchy_);
    // An object made under a dying parent belongs to the dying tree, and one made while the
    // runtime shuts down has no frame left to live in: both are born destroyed. They read as
    // none and never wake, so they never owe a destruction hook; queueing them frees them even
    // if moved out of the dying tree.
    if (shuttingDown_ || (parent && parent->markedForDestroy_)) {
        go.markedForDestroy_ = true;
        go.MarkDead();
        pendingDestroy_.push_back(go.token());
    }
    go.pendingBuild_ = !builds_.empty() || (parent && parent->pendingBuild_);
    if (!builds_.empty() && !(parent && parent->pendingBuild_)) builds_.back().roots.push_back(go.token());
    (parent ? parent->children_ : go.scene_->roots_).push_back(std::move(owned));
    go.transform_ = transform.get();
    go.Attach(std::move(transform));
    return go;
}

void Runtime::OnComponentAttached(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    behaviours_.push_back(b->token());
    Refresh(*b);
}

void Runtime::Refresh(Behaviour& b) {
    GameObject& go = b.gameObject();
    if (go.pendingBuild_ || !b.IsAlive()) return;
    if (go.activeInHierarchy_ && !b.awoken_) {
        b.awoken_ = true;
        Invoke(b, "Awake", [&b] { b.Awake(); });
        if (!b.IsAlive()) return;
    }
    bool want = b.awoken_ && b.enabled_ && go.activeInHierarchy_;
    if (want && !b.enableNotified_) {
        b.enableNotified_ = true;
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            b.startFrame_ = time_.frameCount + 1;
            startQueue_.push_back(b.token());
        }
        Invoke(b, "OnEnable", [&b] { b.OnEnable(); });
    } else if (!want && b.enableNotified_) {
        b.enableNotified_ = false;
        Invoke(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void Runtime::OnBehaviourEnabledChanged(Behaviour& behaviour) { Refresh(behaviour); }

void Runtime::UpdateActiveInHierarchy(GameObject& object, std::vector<GameObject*>& changed) {
    bool active = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    changed.push_back(&object);
    for (auto& child : object.children_) UpdateActiveInHierarchy(*child, changed);
}

void Runtime::OnActiveChanged(GameObject& object) {
    // Settle the whole subtree's flags first, so hooks see a consistent hierarchy; then run
    // hooks parent before children. Hooks may change activity again: Refresh works from the
    // current state, so whatever they did wins and nothing runs twice.
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(object, changed);
    std::vector<std::shared_ptr<ObjectToken>> tokens;
    tokens.reserve(changed.size());
    for (GameObject* o : changed) tokens.push_back(o->token());
    for (auto& t : tokens) {
        auto* o = static_cast<GameObject*>(t->object);
        if (!o || !t->alive) continue;
        RefreshObject(*o, !o->activeInHierarchy_);
    }
}

void Runtime::RefreshObject(GameObject& object, bool becameInactive) {
    if (object.pendingBuild_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!b) continue;
        if (becameInactive && !object.activeInHierarchy_) b->StopAllCoroutines();
        Refresh(*b);
    }
}

void Runtime::BeginBuild() { builds_.emplace_back(); }

void Runtime::EndBuild() {
    BuildContext context = std::move(builds_.back());
    builds_.pop_back();
    if (!builds_.empty()) {
        // An inner build inside an outer one: the outermost wakes everything once it is whole.
        auto& outer = builds_.back().roots;
        outer.insert(outer.end(), context.roots.begin(), context.roots.end());
        return;
    }
    for (auto& t : context.roots)
        if (t->object && t->alive) AwakenTree(*static_cast<GameObject*>(t->object));
}

void Runtime::AwakenTree(GameObject& root) {
    struct Clear {
        static void Run(GameObject& o) {
            o.pendingBuild_ = false;
            for (auto& c : o.children_) Run(*c);
        }
    };
    Clear::Run(root);
    // Preorder over a snapshot of tokens: hooks may add, move or destroy objects.
    std::vector<std::shared_ptr<ObjectToken>> order;
    struct Collect {
        static void Run(GameObject& o, std::vector<std::shared_ptr<ObjectToken>>& out) {
            out.push_back(o.token());
            for (auto& c : o.children_) Run(*c, out);
        }
    };
    Collect::Run(root, order);
    for (auto& t : order) {
        auto* o = static_cast<GameObject*>(t->object);
        if (o && t->alive) RefreshObject(*o, false);
    }
}

GameObject& Runtime::Instantiate(const TemplateDef& tmpl, GameObject* parent) {
    BeginBuild();
    struct EndGuard {
        Runtime& r;
        ~EndGuard() { r.EndBuild(); }
    } guard{*this};
    GameObject& root = CreateObject(tmpl.rootName, parent, true, tmpl.makeTransform ? tmpl.makeTransform() : nullptr);
    if (tmpl.build) tmpl.build(root);
    return root;
}

GameObject& Instantiate(const Template& tmpl, GameObject* parent) {
    if (!tmpl) throw std::invalid_argument("Instantiate: the template is none");
    return Runtime::Current().Instantiate(*tmpl, parent);
}

void Runtime::MarkForDestroy(GameObject& object) {
    if (!object.IsAlive()) return;
    object.MarkSubtreeDead();
    pendingDestroy_.push_back(object.token());
}

void Runtime::MarkForDestroy(Component& component) {
    if (!component.IsAlive()) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroy: the Transform of '" + component.gameObject().name() + "' cannot be destroyed; destroy the object");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component)) b->StopAllCoroutines();
    component.MarkDead();
    pendingDestroy_.push_back(component.token());
}

bool Runtime::RunDestroyHooks(GameObject& object) {
    std::vector<std::shared_ptr<ObjectToken>> behaviours;
    struct Collect {
        static void Run(GameObject& o, std::vector<std::shared_ptr<ObjectToken>>& out) {
            for (auto& c : o.components_)
                if (dynamic_cast<Behaviour*>(c.get())) out.push_back(c->token());
            for (auto& ch : o.children_) Run(*ch, out);
        }
    };
    Collect::Run(object, behaviours);
    bool ran = false;
    for (auto& t : behaviours) {
        Behaviour* b = AsBehaviour(t.get());
        if (b && b->enableNotified_) {
            b->enableNotified_ = false;
            ran = true;
            Invoke(*b, "OnDisable", [b] { b->OnDisable(); });
        }
    }
    for (auto& t : behaviours) {
        Behaviour* b = AsBehaviour(t.get());
        if (b && b->awoken_ && !b->destroyNotified_) {
            b->destroyNotified_ = true;
            ran = true;
            Invoke(*b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    return ran;
}

void Runtime::DestroyNow(GameObject& object) {
    auto token = object.token();
    // A hook may move a live object under the dying tree: it joins the tree and gets its hooks
    // too, before anything is freed. So the tree is marked again and its hooks run again until
    // a pass finds nobody left who is owed one.
    for (bool ran = true; ran;) {
        auto* o = static_cast<GameObject*>(token->object);
        if (!o) return;  // a hook freed it already
        o->MarkSubtreeDead();
        ran = RunDestroyHooks(*o);
    }
    auto* o = static_cast<GameObject*>(token->object);
    if (!o) return;
    auto& owner = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [o](const auto& p) { return p.get() == o; });
    if (it == owner.end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner.erase(it);
    doomed.reset();
}

void Runtime::FlushDestroyed() {
    // Hooks run here may destroy more: those are handled in the same flush.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        auto token = pendingDestroy_[i];
        Object* obj = token->object;
        if (!obj) continue;
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            DestroyNow(*go);
            continue;
        }
        auto* component = static_cast<Component*>(obj);
        if (auto* b = dynamic_cast<Behaviour*>(component)) {
            if (b->enableNotified_) {
                b->enableNotified_ = false;
                Invoke(*b, "OnDisable", [b] { b->OnDisable(); });
            }
            if (b->awoken_ && !b->destroyNotified_) {
                b->destroyNotified_ = true;
                Invoke(*b, "OnDestroy", [b] { b->OnDestroy(); });
            }
        }
        if (!token->object) continue;
        auto& list = component->gameObject_->components_;
        std::erase_if(list, [component](const auto& p) { return p.get() == component; });
    }
    bool freed = !pendingDestroy_.empty();
    pendingDestroy_.clear();
    if (freed) Compact();
}

void Runtime::Compact() {
    auto gone = [](const std::shared_ptr<ObjectToken>& t) { return !t->object; };
    std::erase_if(behaviours_, gone);
    std::erase_if(startQueue_, gone);
}

void Runtime::MoveToPersistentScene(GameObject& root) {
    if (root.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + root.name() + "' has a parent");
        return;
    }
    if (root.scene_ == persistentScene_.get()) return;
    auto& from = root.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == from.end()) return;
    persistentScene_->roots_.push_back(std::move(*it));
    from.erase(it);
    struct SetScene {
        static void Run(GameObject& o, Scene* s) {
            o.scene_ = s;
            for (auto& c : o.children_) Run(*c, s);
        }
    };
    SetScene::Run(root, persistentScene_.get());
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> out;
    for (Scene* s : {activeScene_.get(), persistentScene_.get()})
        for (auto& r : s->roots_)
            if (r->IsAlive()) out.push_back(r.get());
    return out;
}

GameObject* Runtime::FindByPathSuffix(std::string_view path) const {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    if (parts.empty()) return nullptr;
    auto matches = [&](const GameObject& o) {
        const GameObject* cur = &o;
        for (size_t i = parts.size(); i-- > 0;) {
            if (!cur || cur->name() != parts[i]) return false;
            cur = cur->parent();
        }
        return true;
    };
    struct Walk {
        static GameObject* Run(GameObject& o, const decltype(matches)& m) {
            if (o.IsAlive() && m(o)) return &o;
            for (auto& c : o.children_)
                if (auto* f = Run(*c, m)) return f;
            return nullptr;
        }
    };
    for (Scene* s : {activeScene_.get(), persistentScene_.get()})
        for (auto& r : s->roots_)
            if (auto* f = Walk::Run(*r, matches)) return f;
    return nullptr;
}

// --- scenes ------------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, std::string path, std::function<void(Scene&)> build) {
    for (auto& d : sceneDefinitions_)
        if (d->name == name) {
            d->path = std::move(path);
            d->build = std::move(build);
            return;
        }
    sceneDefinitions_.push_back(std::make_unique<SceneDefinition>(SceneDefinition{std::move(name), std::move(path), std::move(build)}));
}

const SceneDefinition* Runtime::FindScene(std::string_view nameOrPath) const {
    for (auto& d : sceneDefinitions_)
        if (d->name == nameOrPath || d->path == nameOrPath) return d.get();
    return nullptr;
}

bool Runtime::LoadScene(std::string_view nameOrPath) {
    const SceneDefinition* def = FindScene(nameOrPath);
    if (!def) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", nameOrPath));
        return false;
    }
    SettleSuperseded(pendingScene_.operation);
    pendingScene_ = {def, nullptr};
    return true;
}

AsyncOperation Runtime::LoadSceneAsync(std::string_view nameOrPath) {
    const SceneDefinition* def = FindScene(nameOrPath);
    if (!def) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", nameOrPath));
        return AsyncOperation();
    }
    auto op = std::make_shared<AsyncOperationState>();
    SettleSuperseded(pendingScene_.operation);
    pendingScene_ = {def, op};
    return AsyncOperation(op);
}

void Runtime::ActivateDueScene() {
    if (!pendingScene_.definition) return;
    auto op = pendingScene_.operation;
    if (op && !(op->progress >= 0.9f && op->allowSceneActivation)) {
        // Loading takes a few frames; a held load waits at 0.9 until it is allowed.
        op->progress = std::min(0.9f, op->progress + 0.3f);
        return;
    }
    const SceneDefinition* def = pendingScene_.definition;
    pendingScene_ = {};
    SwapScene(*def);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void Runtime::SwapScene(const SceneDefinition& def) {
    // The incoming scene is the active one from the start: what the old scene's hooks make at
    // the root belongs to it and lives on (what they make under a dying object is born
    // destroyed). The old scene's objects then go, with their hooks, before the new scene is
    // built, so its builder never meets them.
    std::unique_ptr<Scene> old = std::exchange(activeScene_, std::make_unique<Scene>(def.name, def.path));
    std::vector<GameObject*> roots;
    for (auto& r : old->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) MarkForDestroy(*r);
    FlushDestroyed();
    old.reset();
    BeginBuild();
    struct EndGuard {
        Runtime& r;
        ~EndGuard() { r.EndBuild(); }
    } guard{*this};
    if (def.build) def.build(*activeScene_);
}

// --- tasks -------------------------------------------------------------------------------------

void Runtime::RegisterTask(Detail::TaskPromiseBase* task) {
    task->nextLive = tasks_;
    task->prevLive = nullptr;
    if (tasks_) tasks_->prevLive = task;
    tasks_ = task;
}

void Runtime::UnregisterTask(Detail::TaskPromiseBase* task) {
    if (task->prevLive) task->prevLive->nextLive = task->nextLive;
    else if (tasks_ == task) tasks_ = task->nextLive;
    if (task->nextLive) task->nextLive->prevLive = task->prevLive;
    task->prevLive = task->nextLive = nullptr;
    task->registry = nullptr;
}

void Runtime::ShutdownTasks() {
    // Every frame still suspended goes now, while the runtime that its locals may reach still
    // exists, whether a Task holds it or not: nothing would ever resume it. A holding Task is
    // emptied first, so it cannot reach the freed frame. Destroying one frame may release or
    // free others (the tasks it was awaiting), so the list is searched afresh each time.
    for (;;) {
        Detail::TaskPromiseBase* suspended = nullptr;
        for (auto* t = tasks_; t; t = t->nextLive)
            if (!t->done) {
                suspended = t;
                break;
            }
        if (!suspended) break;
        if (auto* holder = std::exchange(suspended->holder, nullptr)) *holder = nullptr;
        suspended->self.destroy();
    }
    // What is left ran to its end and waits for its Task to let go; that frees it.
    for (auto* t = tasks_; t;) {
        auto* next = t->nextLive;
        t->registry = nullptr;
        t->prevLive = t->nextLive = nullptr;
        t = next;
    }
    tasks_ = nullptr;
}

// --- static facades ----------------------------------------------------------------------------

float Time::deltaTime() { return Runtime::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Runtime::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Runtime::Current().time().unscaledTime); }
double Time::timeAsDouble() { return Runtime::Current().time().time; }
double Time::unscaledTimeAsDouble() { return Runtime::Current().time().unscaledTime; }
float Time::timeScale() { return Runtime::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
int64_t Time::frameCount() { return Runtime::Current().time().frameCount; }

bool SceneManager::LoadScene(std::string_view nameOrPath) { return Runtime::Current().LoadScene(nameOrPath); }
AsyncOperation SceneManager::LoadSceneAsync(std::string_view nameOrPath) { return Runtime::Current().LoadSceneAsync(nameOrPath); }
const std::string& SceneManager::ActiveSceneName() { return Runtime::Current().activeScene().name(); }

WaitSpec AsyncOperation::spec() const {
    auto s = state_;
    return {WaitSpec::Kind::Condition, 0, [s] { return !s || s->isDone; }};
}

Scene::~Scene() = default;

const std::string& Application::identifier() { return Runtime::Current().app().identifier; }
RuntimePlatform Application::platform() { return Runtime::Current().app().platform; }
bool Application::isEditor() { return Runtime::Current().app().isEditor; }
NetworkReachability Application::internetReachability() { return Runtime::Current().app().internetReachability; }
void Application::SetInternetReachability(NetworkReachability r) { Runtime::Current().app().internetReachability = r; }
int Application::targetFrameRate() { return Runtime::Current().app().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Runtime::Current().app().targetFrameRate = fps; }
void Application::OpenURL(const std::string& url) {
    Runtime::Current().app().openedUrls.push_back(url);
    Log::Debug("Application.OpenURL: " + url);
}
bool Application::isPaused() { return Runtime::Current().app().isPaused; }
const std::string& Application::persistentDataPath() { return Runtime::Current().app().persistentDataPath; }

bool Clipboard::SetText(const std::string& text) {
    ApplicationState& app = Runtime::Current().app();
    app.clipboardText = text;
    return app.clipboardWriter ? app.clipboardWriter(text) : true;
}
const std::string& Clipboard::text() { return Runtime::Current().app().clipboardText; }

int Screen::width() { return Runtime::Current().app().screenWidth; }
int Screen::height() { return Runtime::Current().app().screenHeight; }
float Screen::dpi() { return Runtime::Current().app().screenDpi; }

}  // namespace Engine
