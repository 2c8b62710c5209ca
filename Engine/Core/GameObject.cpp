/*
 * Keeps the ownership and order of the scene tree, where an object is held by its parent's
 * children_ or its scene's roots_, and moving it carries the owning pointer from one list to the
 * other. Changes that affect lifecycle hooks are stored here first and then reported to the
 * Runtime. Behaviours list the routines started on them so that they can be stopped together, and
 * Transform's hierarchy calls forward to the GameObject.
 */
#include "Engine/Core/GameObject.h"

#include <algorithm>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, std::string name, bool active)
    : runtime_(&runtime), name_(std::move(name)), activeSelf_(active) {}

GameObject::~GameObject() {
    // Children first, then components, each reading as none from here on.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent, bool active) {
    return Runtime::Current().CreateObject(std::move(name), parent, active, nullptr);
}

GameObject& CreateObjectWithTransform(std::string name, GameObject* parent, bool active, std::unique_ptr<Transform> transform) {
    return Runtime::Current().CreateObject(std::move(name), parent, active, std::move(transform));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the runtime hears of the component, because transform() and runtime() go through
    // this pointer.
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // A component added to an object already marked for destruction is dead from the start.
    if (markedForDestroy_) ref.MarkDead();
    runtime_->OnComponentAttached(ref);
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->OnActiveChanged(*this);
}

// Marks without freeing anything: the objects stay in their lists, but routines stop at once and
// the whole subtree reads as dead.
void GameObject::MarkSubtreeDead() {
    markedForDestroy_ = true;
    MarkDead();
    for (auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllCoroutines();
        c->MarkDead();
    }
    for (auto& child : children_) child->MarkSubtreeDead();
}

void GameObject::SetParent(GameObject* parent, int siblingIndex) {
    if (parent == parent_) {
        // Under the same parent a negative index leaves the order as it is.
        if (siblingIndex >= 0) SetSiblingIndex(siblingIndex);
        return;
    }
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    // A cycle would cut the subtree off from its scene and make walks up the parents endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant '" + parent->name_ + "'");
            return;
        }
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    // Without a parent the object becomes a root of the scene it is already in.
    Scene* scene = parent ? parent->scene_ : scene_;
    struct SetScene {
        static void Run(GameObject& o, Scene* s) {
            o.scene_ = s;
            for (auto& c : o.children_) Run(*c, s);
        }
    };
    // Every object stores its own scene pointer, so the whole subtree has to be updated.
    SetScene::Run(*this, scene);
    auto& to = parent ? parent->children_ : scene->roots_;
    // A negative index appends, and one past the end is clamped: 9 in a list of 3 inserts at 3.
    size_t at = siblingIndex < 0 ? to.size() : std::min(to.size(), static_cast<size_t>(siblingIndex));
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    // The new ancestors may be active where the old ones were not, or the reverse, even though
    // activeSelf_ is unchanged.
    runtime_->OnActiveChanged(*this);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. A
    // negative index means the front here, while in SetParent it means the end.
    size_t at = index < 0 ? 0 : std::min(list.size(), static_cast<size_t>(index));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // An empty part stays on the same object, so "a//b" finds the same as "a/b".
        if (part.empty()) {
            next = cur;
        } else {
            for (auto& c : cur->children_)
                if (c->IsAlive() && c->name_ == part) {
                    next = c.get();
                    break;
                }
        }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path or "/" never leaves this object and gives none.
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void Destroy(GameObject* object) {
    if (object) object->runtime().MarkForDestroy(*object);
}

void Destroy(Component* component) {
    if (component) component->runtime().MarkForDestroy(*component);
}

void DontDestroyOnLoad(GameObject& object) { object.runtime().MoveToPersistentScene(object); }

// --- Component, Behaviour, Transform -----------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Runtime& Component::runtime() const { return gameObject_->runtime(); }

Behaviour::~Behaviour() {
    // Coroutine handles may still share these states, so dropping the list alone would not stop
    // the routines.
    for (auto& r : routines_) RoutineState::Stop(r);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    runtime().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    auto state = std::exchange(routine.state_, nullptr);
    if (!state) return {};
    if (!IsAlive() || !gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject().name() + "' is inactive or destroyed");
        RoutineState::Stop(state);
        // The handle returned here refers to a routine that was stopped before it ran.
        return Coroutine(state);
    }
    // Drops finished routines on each start, which keeps the list from growing on a long-lived
    // behaviour.
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
    // Listed before it first runs, so StopAllCoroutines called from within the routine's first
    // stretch finds it too.
    routines_.push_back(state);
    RoutineState::Resume(state);
    return Coroutine(state);
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    auto& s = routine.state();
    if (!s) return;
    auto it = std::find(routines_.begin(), routines_.end(), s);
    // A routine that belongs to another behaviour, or was already removed from the list, is left
    // alone.
    if (it == routines_.end()) return;
    routines_.erase(it);
    RoutineState::Stop(s);
}

void Behaviour::StopAllCoroutines() {
    // Moved to a local list, so the loop stays valid even if stopping a routine leads to a change
    // in routines_.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) RoutineState::Stop(r);
}

Transform* Transform::parent() const {
    auto* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}
int Transform::childCount() const { return gameObject().childCount(); }
Transform& Transform::GetChild(int index) const { return gameObject().GetChild(index).transform(); }
Transform* Transform::Find(std::string_view path) const {
    auto* o = gameObject().Find(path);
    return o ? &o->transform() : nullptr;
}
void Transform::SetParent(Transform* parent) { gameObject().SetParent(parent ? &parent->gameObject() : nullptr); }
// The huge index is clamped to the end of the list by SetSiblingIndex.
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { gameObject().SetSiblingIndex(0); }
int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }

}  // namespace Engine
