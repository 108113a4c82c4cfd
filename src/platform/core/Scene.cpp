/*
 * Holds a tree of scene objects and takes their components through create, show, first frame,
 * frame, hide and destroy. Parents own children and objects own components through unique_ptr,
 * while the callback loops outside the frame walk go over Refs, which read as absent once their
 * target is freed. Destroy just marks and queues; ProcessDestruction frees at the end of a frame
 * or around a load, so the component list cached by BeginFrame stays usable until EndFrame.
 * Templates share the tree code but are not woken.
 */
#include "platform/core/Scene.hpp"

#include "platform/core/Assert.hpp"
#include "platform/core/CloneScope.hpp"
#include "platform/core/LiveInstances.hpp"
#include "platform/core/Log.hpp"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace platform {
namespace {
// Pre-order list of an object's subtree.
void CollectSubtree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(root);
    Transform& transform = root.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        CollectSubtree(transform.GetChild(i).Object(), out);
    }
}

// A snapshot, because callbacks may add components to the object and make its own list reallocate.
std::vector<Ref<Component>> ComponentsOf(const SceneObject& object) {
    std::vector<Ref<Component>> components;
    components.reserve(object.ComponentCount());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        components.emplace_back(object.GetComponentAt(i));
    }
    return components;
}

// Calls visit on every component still there in root's subtree, listed before the first call.
template <typename Visit> void ForEachComponentIn(SceneObject& root, Visit visit) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(root, subtree);
    for (const auto& object : subtree) {
        if (!object) {
            continue;
        }
        for (const auto& component : ComponentsOf(*object)) {
            if (component) {
                visit(*component);
            }
        }
    }
}

// Active flags down a subtree after its root's own flag or parent changed.
void UpdateHierarchyFlags(SceneObject& object, bool parentActive, void (*set)(SceneObject&, bool)) {
    // An object counts as active when its own flag and those of its ancestors are set: under an
    // inactive parent, a child with its flag on still gets false.
    const bool active = parentActive && object.ActiveSelf();
    set(object, active);
    Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        UpdateHierarchyFlags(transform.GetChild(i).Object(), active, set);
    }
}
} // namespace

Scene::Scene() {
    LiveInstances<Scene>::Add(*this);
}

Scene::~Scene() {
    _phase = FramePhase::Idle;
    _pendingLoad = -1;
    for (const auto& root : _roots) {
        Destroy(*root);
    }
    ProcessDestruction();
    _templates.clear();
    LiveInstances<Scene>::Remove(*this);
}

Scene* Scene::Current() {
    return LiveInstances<Scene>::Latest();
}

std::unique_ptr<SceneObject> Scene::MakeObject(std::string name, bool isTemplate) {
    return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), isTemplate));
}

// Picks the list that owns the object: the parent's children, the templates or the roots. The
// object's _parent and template flag must be right before the call, or it is put in, or looked for
// in, the wrong list.
std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(const SceneObject& object) {
    if (Transform* parent = object.GetTransform().Parent()) {
        return parent->_children;
    }
    return object.IsTemplate() ? _templates : _roots;
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    PLATFORM_ASSERT(parent == nullptr || &parent->Object().GetScene() == this,
                    "'" << name << "' cannot be created under an object of another scene");
    const bool isTemplate = parent != nullptr && parent->Object().IsTemplate();
    auto created = MakeObject(std::move(name), isTemplate);
    SceneObject& object = *created;
    object._transform._parent = parent;
    object._activeInHierarchy = parent == nullptr || parent->Object().ActiveInHierarchy();
    SiblingsOf(object).push_back(std::move(created));
    TreeChanged();
    return object;
}

SceneObject& Scene::CreateTemplate(std::string name) {
    auto created = MakeObject(std::move(name), true);
    SceneObject& object = *created;
    _templates.push_back(std::move(created));
    return object;
}

// Copies depth first and maps each copied object, transform and component to its copy, so that
// CloneScope can redirect references inside the tree afterwards. Anything marked as dying is left
// out. The top copy's parent and the hierarchy flags are left to Instantiate.
std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& original, bool isTemplate,
                                             CloneScope& scope) {
    auto copy = MakeObject(original.Name(), isTemplate);
    copy->_tag = original._tag;
    copy->_activeSelf = original._activeSelf;
    const Transform& from = original._transform;
    Transform& to = copy->_transform;
    to._localPosition = from._localPosition;
    to._localRotation = from._localRotation;
    to._localScale = from._localScale;
    scope.Map(original, *copy);
    scope.Map(from, to);
    for (const auto& component : original._components) {
        if (component->_dying) {
            continue;
        }
        std::unique_ptr<Component> clone = component->Clone();
        // The exact type is compared because a class that inherits Clone from its base would yield
        // a base object and lose its own part.
        PLATFORM_ASSERT(clone != nullptr && typeid(*clone) == typeid(*component),
                        component->TypeName() << " on '" << original.Name()
                                              << "' returned no copy of its own type from Clone");
        scope.Map(*component, *clone);
        clone->_object = copy.get();
        copy->_components.push_back(std::move(clone));
    }
    for (const auto& child : from._children) {
        if (child->_dying) {
            continue;
        }
        auto childCopy = CopyTree(*child, isTemplate, scope);
        childCopy->_transform._parent = &to;
        to._children.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Transform* parent) {
    PLATFORM_ASSERT(&original.GetScene() == this,
                    "'" << original.Name() << "' belongs to another scene");
    PLATFORM_ASSERT(parent == nullptr || &parent->Object().GetScene() == this,
                    "a copy of '" << original.Name() << "' cannot go under another scene");
    const bool isTemplate = parent != nullptr && parent->Object().IsTemplate();
    std::unique_ptr<SceneObject> copy;
    {
        // Closed before anything is woken: callbacks may instantiate again, and scopes cannot
        // nest.
        CloneScope scope;
        copy = CopyTree(original, isTemplate, scope);
        // Needs the finished tree, since a reference may point at an object copied later than the
        // component holding it.
        scope.Finish();
    }
    SceneObject& object = *copy;
    object._transform._parent = parent;
    SiblingsOf(object).push_back(std::move(copy));
    UpdateHierarchyFlags(object, parent == nullptr || parent->Object().ActiveInHierarchy(),
                         [](SceneObject& o, bool active) { o._activeInHierarchy = active; });
    TreeChanged();
    if (!isTemplate && !_building) {
        Wake(object);
    }
    return object;
}

// CopyTree skips dying components, so positions are counted without them: with a dying A before B
// and C, C has index 2 in the source but 1 in the copy. This holds as long as neither component
// list has changed since the copy was made.
Component& Scene::MatchingComponent(const Component& original, SceneObject& copy) const {
    const SceneObject& source = original.Object();
    std::size_t index = 0;
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        if (&source.GetComponentAt(i) == &original) {
            break;
        }
        if (!source.GetComponentAt(i).IsBeingDestroyed()) {
            ++index;
        }
    }
    return copy.GetComponentAt(index);
}

// Marks the whole subtree at once, so a later Destroy on a descendant returns early; one queued
// before keeps its own entry. Just the root is queued, as freeing it frees the rest.
void Scene::Destroy(SceneObject& object) {
    if (object._dying) {
        return;
    }
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    for (const auto& member : subtree) {
        member->_dying = true;
        for (const auto& component : member->_components) {
            component->_dying = true;
        }
    }
    _pendingObjects.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component._dying) {
        return;
    }
    component._dying = true;
    _pendingComponents.emplace_back(component);
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    if (object.IsTemplate()) {
        return;
    }
    // Load tests this flag on roots alone, so keeping a child means keeping the whole tree it
    // stands in.
    object.GetTransform().Root().Object()._keepAcrossLoads = true;
}

namespace {
SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& roots,
                    std::string_view nameOrPath, bool includeInactive) {
    const auto usable = [includeInactive](const SceneObject& object) {
        return !object.IsBeingDestroyed() && (includeInactive || object.ActiveInHierarchy());
    };
    if (nameOrPath.starts_with('/')) {
        nameOrPath.remove_prefix(1);
    }
    // With the leading slash dropped, "/House/Door" splits into head "House" and rest "Door"; if
    // one House has no usable Door, the next root of that name is tried. A name without a slash is
    // searched for at every depth.
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = nameOrPath.substr(0, slash);
        for (const auto& root : roots) {
            if (root->Name() != head) {
                continue;
            }
            Transform* found = root->GetTransform().Find(nameOrPath.substr(slash + 1));
            if (found != nullptr && usable(found->Object())) {
                return &found->Object();
            }
        }
        return nullptr;
    }
    SceneObject* result = nullptr;
    // Goes depth first, parent before children; returning false ends the search at every level, so
    // the first usable match wins.
    const std::function<bool(SceneObject&)> search = [&](SceneObject& object) {
        if (object.Name() == nameOrPath && usable(object)) {
            result = &object;
            return false;
        }
        Transform& transform = object.GetTransform();
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            if (!search(transform.GetChild(i).Object())) {
                return false;
            }
        }
        return true;
    };
    for (const auto& root : roots) {
        if (!search(*root)) {
            break;
        }
    }
    return result;
}
} // namespace

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    return FindIn(_roots, nameOrPath, false);
}

SceneObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindIn(_roots, nameOrPath, true);
}

void Scene::VisitComponents(bool includeInactive,
                            const std::function<bool(Component&)>& visit) const {
    for (const auto& root : _roots) {
        const bool goOn = root->VisitSubtree(includeInactive, [&visit](const SceneObject& object) {
            if (object.IsBeingDestroyed()) {
                return true;
            }
            for (const auto& component : object._components) {
                if (!component->IsBeingDestroyed() && !visit(*component)) {
                    return false;
                }
            }
            return true;
        });
        if (!goOn) {
            return;
        }
    }
}

void Scene::VisitShown(const std::function<bool(Component&)>& visit) const {
    // Collected first so that visit may change the tree or hide components, each being tested
    // again before its turn. The raw pointers rely on visit not flushing destruction; Destroy
    // itself frees nothing.
    std::vector<Component*> shown;
    VisitComponents(false, [&shown](Component& component) {
        if (component.IsShown()) {
            shown.push_back(&component);
        }
        return true;
    });
    for (Component* component : shown) {
        if (component->IsShown() && !visit(*component)) {
            return;
        }
    }
}

SceneObject& Scene::GetRoot(std::size_t index) const {
    PLATFORM_ASSERT(index < _roots.size(),
                    "root index " << index << " out of range (count " << _roots.size() << ")");
    return *_roots[index];
}

void Scene::SetBuildList(std::vector<SceneBuilder> builders) {
    _buildList = std::move(builders);
}

bool Scene::CheckBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= _buildList.size() ||
        !_buildList[static_cast<std::size_t>(buildIndex)]) {
        Log::Error("Scene build index ", buildIndex, " is out of range: the build list has ",
                   _buildList.size(), " scene(s)");
        return false;
    }
    return true;
}

void Scene::LoadScene(int buildIndex) {
    if (CheckBuildIndex(buildIndex)) {
        // Just remembered here; EndFrame does the load. A second valid call in the same frame
        // replaces the first.
        _pendingLoad = buildIndex;
    }
}

void Scene::LoadSceneNow(int buildIndex) {
    PLATFORM_ASSERT(_phase == FramePhase::Idle && _callbackDepth == 0 && !_building,
                    "LoadSceneNow(" << buildIndex
                                    << ") called during a frame or a callback; use LoadScene");
    if (CheckBuildIndex(buildIndex)) {
        Load(buildIndex);
    }
}

void Scene::Load(int buildIndex) {
    // Cleared first, so that a LoadScene made by a callback during this load is kept and carried
    // out by the next EndFrame.
    _pendingLoad = -1;
    for (const auto& root : _roots) {
        if (!root->_keepAcrossLoads) {
            Destroy(*root);
        }
    }
    ProcessDestruction();
    _templates.clear();
    _activeBuildIndex = buildIndex;
    // A copy: the builder may replace the build list.
    const SceneBuilder builder = _buildList[static_cast<std::size_t>(buildIndex)];
    // While this is set, objects and components come into being without callbacks, so that
    // OnCreate later finds the whole scene in place.
    _building = true;
    builder(*this);
    _building = false;
    TreeChanged();
    // Waking runs callbacks that may add roots, so the loop goes over a copy. Roots kept from the
    // previous scene pass through it too, but components already created and shown get no second
    // call.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : _roots) {
        roots.emplace_back(*root);
    }
    for (const auto& root : roots) {
        if (root) {
            Wake(*root);
        }
    }
    ProcessDestruction();
}

// Calls a component back, keeping count of callbacks under way.
#define PLATFORM_CALLBACK(component, call)                                                         \
    do {                                                                                           \
        ++_callbackDepth;                                                                          \
        (component).call;                                                                          \
        --_callbackDepth;                                                                          \
    } while (false)

// A component attached during a build or to an inactive object is passed over here and left for
// Wake to create.
void Scene::OnAttached(Component& component) {
    TreeChanged();
    SceneObject& object = component.Object();
    if (_building || object.IsTemplate() || !object.ActiveInHierarchy() || object._dying) {
        return;
    }
    Ref<Component> alive(component);
    // Set before the call, so that waking the object from inside OnCreate does not create the
    // component twice.
    component._created = true;
    PLATFORM_CALLBACK(component, OnCreate());
    if (alive) {
        ShowIfDue(component);
    }
}

// Goes parent first and calls a component's OnCreate and OnShow before moving to the next, so an
// earlier component that is due is already shown when a later one is created.
void Scene::Wake(SceneObject& root) {
    if (_building || root.IsTemplate()) {
        return;
    }
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(root, subtree);
    for (const auto& object : subtree) {
        if (!object || !object->ActiveInHierarchy() || object->_dying) {
            continue;
        }
        for (const auto& component : ComponentsOf(*object)) {
            // Tested again for each component, as an earlier one's callback may have deactivated
            // or destroyed the object.
            if (!component || component->_dying || !object->ActiveInHierarchy()) {
                continue;
            }
            if (!component->_created) {
                component->_created = true;
                PLATFORM_CALLBACK(*component, OnCreate());
            }
            if (component) {
                ShowIfDue(*component);
            }
        }
    }
}

void Scene::Sleep(SceneObject& root) {
    ForEachComponentIn(root, [this](Component& component) { Hide(component); });
}

// The conditions are read afresh because an OnCreate just before may have disabled, deactivated or
// destroyed the component. Setting _shown before the callback keeps a nested call from showing it
// twice.
void Scene::ShowIfDue(Component& component) {
    if (component._enabled && !component._shown && !component._dying &&
        component.Object().ActiveInHierarchy()) {
        component._shown = true;
        PLATFORM_CALLBACK(component, OnShow());
    }
}

void Scene::Hide(Component& component) {
    // Routines are stopped even for a component that is not shown, because a disabled one may
    // still have some running.
    _routines.StopAll(component);
    if (component._shown) {
        component._shown = false;
        PLATFORM_CALLBACK(component, OnHide());
    }
}

void Scene::CallDestroy(Component& component) {
    // OnDestroy answers OnCreate: a component that was never woken, such as one whose object
    // stayed inactive, gets neither.
    if (component._created) {
        component._created = false;
        PLATFORM_CALLBACK(component, OnDestroy());
    }
    // OnDestroy may have started a routine; it must not outlive the component.
    _routines.StopAll(component);
}

void Scene::ActiveChanged(SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    const bool parentActive = parent == nullptr || parent->Object().ActiveInHierarchy();
    const bool active = parentActive && object._activeSelf;
    // Switching a child under an inactive parent changes its own flag alone, so nothing is woken
    // or put to sleep.
    if (active == object._activeInHierarchy) {
        return;
    }
    // The whole subtree gets its new flags before the first callback, so callbacks see the final
    // state.
    UpdateHierarchyFlags(object, parentActive,
                         [](SceneObject& o, bool isActive) { o._activeInHierarchy = isActive; });
    if (object.IsTemplate() || _building) {
        return;
    }
    if (active) {
        Wake(object);
    } else {
        Sleep(object);
    }
}

void Scene::EnabledChanged(Component& component) {
    SceneObject& object = component.Object();
    if (_building || object.IsTemplate()) {
        return;
    }
    if (component._enabled) {
        if (component._created) {
            ShowIfDue(component);
        }
    } else if (component._shown) {
        // Unlike Hide, disabling leaves the component's routines running.
        component._shown = false;
        PLATFORM_CALLBACK(component, OnHide());
    }
}

// OnHide and OnDestroy may queue more, so the loop repeats until both queues are empty, and
// swapping keeps the list being walked apart from the one being filled. A component already freed
// along with its object reads as absent and is skipped.
void Scene::ProcessDestruction() {
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_pendingObjects);
        for (const auto& object : objects) {
            if (object) {
                DestroyNow(*object);
            }
        }
        std::vector<Ref<Component>> components;
        components.swap(_pendingComponents);
        for (const auto& component : components) {
            if (component) {
                DestroyNow(*component);
            }
        }
    }
}

void Scene::DestroyNow(SceneObject& root) {
    // Hidden first, the whole subtree, as when it is deactivated.
    Sleep(root);
    ForEachComponentIn(root, [this](Component& component) { CallDestroy(component); });
    // Looked up after the callbacks, which may have changed the tree.
    auto& siblings = SiblingsOf(root);
    const auto found = std::find_if(siblings.begin(), siblings.end(), [&root](const auto& sibling) {
        return sibling.get() == &root;
    });
    PLATFORM_ASSERT(found != siblings.end(), "'" << root.Name() << "' is missing from its parent");
    std::unique_ptr<SceneObject> freed = std::move(*found);
    siblings.erase(found);
    TreeChanged();
    freed.reset();
}

void Scene::DestroyNow(Component& component) {
    SceneObject& object = component.Object();
    Hide(component);
    CallDestroy(component);
    auto& components = object._components;
    const auto found =
        std::find_if(components.begin(), components.end(),
                     [&component](const auto& held) { return held.get() == &component; });
    if (found != components.end()) {
        std::unique_ptr<Component> freed = std::move(*found);
        components.erase(found);
        TreeChanged();
    }
}

void Scene::FlushDestruction() {
    PLATFORM_ASSERT(_phase == FramePhase::Idle && _callbackDepth == 0,
                    "FlushDestruction called during a frame or a callback");
    ProcessDestruction();
}

namespace {
void CollectWalk(const SceneObject& object, std::vector<Component*>& walk) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        walk.push_back(&object.GetComponentAt(i));
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        CollectWalk(transform.GetChild(i).Object(), walk);
    }
}
} // namespace

void Scene::BeginFrame() {
    _phase = FramePhase::Input;
    _routines.SetEndOfFrameStillAhead(true);
    // The walk is rebuilt nowhere else. A component attached later in the frame may get OnCreate
    // and OnShow at once, but OnFirstFrame and OnFrame no earlier than the next frame.
    if (_walkDirty) {
        _walk.clear();
        for (const auto& root : _roots) {
            CollectWalk(*root, _walk);
        }
        _walkDirty = false;
    }
}

bool Scene::HasPendingWork() const {
    // The dirty test must come first: a stale walk may hold pointers to freed components, and
    // short-circuiting keeps it from being read.
    return _walkDirty || _pendingLoad >= 0 ||
           std::any_of(_walk.begin(), _walk.end(), [](const Component* component) {
               return component->_shown && !component->_started && !component->_dying;
           });
}

void Scene::RunFirstFrame() {
    _phase = FramePhase::FirstFrame;
    for (Component* component : _walk) {
        // A hidden component is left for a later frame. Once _started is set, hiding and showing
        // it again brings no second OnFirstFrame.
        if (component->_shown && !component->_started && !component->_dying) {
            component->_started = true;
            PLATFORM_CALLBACK(*component, OnFirstFrame());
        }
    }
}

void Scene::CallStarted(FramePhase phase, void (Component::*callback)()) {
    _phase = phase;
    for (Component* component : _walk) {
        // Tested at each component's turn, so one hidden or destroyed by an earlier callback in
        // this walk is skipped. One first shown after RunFirstFrame is not started yet and waits
        // for the next frame.
        if (component->_shown && component->_started && !component->_dying) {
            ++_callbackDepth;
            ((*component).*callback)();
            --_callbackDepth;
        }
    }
}

void Scene::RunFrame() {
    CallStarted(FramePhase::Frame, &Component::OnFrame);
}

void Scene::RunFrameRoutines() {
    _phase = FramePhase::FrameRoutines;
    // Routine code counts as a callback, so LoadSceneNow and FlushDestruction trip their
    // assertions inside it.
    ++_callbackDepth;
    _routines.ResumeFrameWaits();
    --_callbackDepth;
}

void Scene::RunLateFrame() {
    CallStarted(FramePhase::LateFrame, &Component::OnLateFrame);
}

void Scene::BeginDraw() {
    _phase = FramePhase::Draw;
}

void Scene::RunEndOfFrameRoutines() {
    _phase = FramePhase::EndOfFrameRoutines;
    // Lowered before resuming, so that an EndOfFrame awaited from here on is due in the next
    // frame.
    _routines.SetEndOfFrameStillAhead(false);
    ++_callbackDepth;
    _routines.ResumeEndOfFrameWaits();
    --_callbackDepth;
}

void Scene::EndFrame() {
    _phase = FramePhase::Destruction;
    ProcessDestruction();
    if (_pendingLoad >= 0) {
        // The index is passed by value, as Load resets _pendingLoad at once.
        Load(_pendingLoad);
    }
    _phase = FramePhase::Idle;
}

#undef PLATFORM_CALLBACK

} // namespace platform
