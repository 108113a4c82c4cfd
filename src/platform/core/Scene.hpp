#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/RoutineRunner.hpp"
#include "platform/core/SceneObject.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Lifecycle
// ---------
// - A scene is built by a builder function from the build list. While it runs no callback is
//   made; afterwards every new object active in the hierarchy is woken in tree order (parent
//   before children, components in order): for each component OnCreate, then OnShow if enabled.
// - Outside a build, AddComponent on an active live object wakes the component at once, and a
//   copy made by Instantiate is woken as soon as it is attached.
// - SetActive(true) on an object whose hierarchy becomes active wakes the subtree the same way
//   (OnCreate only the first time); SetActive(false) calls OnHide on every shown component of
//   the subtree, pre-order, and stops the routines of all its components. Showing what is shown
//   or hiding what is hidden calls nothing. Moving an object under an inactive parent hides it.
// - Component::SetEnabled calls OnShow / OnHide likewise but leaves its routines running.
// - Destroy marks the object (with its subtree) or the component: from then on it gets no
//   callback and its routines are not resumed, but it stays reachable until the end of the
//   frame, when OnHide (if shown) and then OnDestroy (if created) run, pre-order, its routines
//   stop, and it is freed: every Ref to it reads absent.
// - Object templates (CreateTemplate) are never called back, never found, never walked.
// - LoadScene takes effect at the end of the frame, after destruction: every object not kept
//   across loads is destroyed as above, the builder runs, the new objects are woken, and what
//   they destroyed while waking is destroyed at once.
// - Objects and components created during a frame join the walk of the next frame.

namespace platform {

class Scene;
class CloneScope;

using SceneBuilder = std::function<void(Scene&)>;

// Where the frame loop is; routines waiting for the end of the frame use it.
enum class FramePhase {
    Idle,
    Input,
    FirstFrame,
    Frame,
    FrameRoutines,
    LateFrame,
    Draw,
    EndOfFrameRoutines,
    Destruction,
};

// The objects of the loaded scene (and those kept across loads), their lifecycle, the frame
// walk and the routines.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running engine (the most recently made one still alive).
    static Scene* Current();

    // A new object, last child of parent or last root. Under a template it is part of the
    // template.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new template root: copied by Instantiate, otherwise dormant.
    SceneObject& CreateTemplate(std::string name);
    // A deep copy of original's tree (names, tags, flags, local poses, components with their
    // configured fields) as the last child of parent (nullptr: a root). Refs inside the copy that
    // pointed into original's tree point at the matching copies. The copy is live even when
    // original is a template.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    // Copies the object of a component and returns the copy's matching component.
    template <class T> T& Instantiate(const T& original, Transform* parent = nullptr) {
        SceneObject& copy = Instantiate(original.Object(), parent);
        return static_cast<T&>(MatchingComponent(original, copy));
    }

    // Deferred to the end of the frame; see Lifecycle.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Keeps object's root (and so its tree) across scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // The first object active in the hierarchy with this name, in tree order; a name with '/'
    // is a path from a root ("Canvas/Panel/Button"). Objects being destroyed are skipped.
    SceneObject* Find(std::string_view nameOrPath) const;
    // The same, inactive objects included.
    SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;
    // The first component of type T in tree order, on objects active in the hierarchy unless
    // includeInactive. Objects being destroyed are skipped.
    template <class T> T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents(includeInactive, [&found](Component& component) {
            found = dynamic_cast<T*>(&component);
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitComponents(includeInactive, [&found](Component& component) {
            if (auto* typed = dynamic_cast<T*>(&component)) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }
    // Every shown component in tree order (for the drawing hooks); the visitor returns false to
    // stop.
    void VisitShown(const std::function<bool(Component&)>& visit) const;

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& GetRoot(std::size_t index) const;

    // The build list: scene builders by build position.
    void SetBuildList(std::vector<SceneBuilder> builders);
    std::size_t BuildCount() const { return _buildList.size(); }
    // The build position of the loaded scene; -1 before the first load.
    int ActiveBuildIndex() const { return _activeBuildIndex; }
    // Loads the scene at buildIndex at the end of the frame (the next one when called between
    // frames). An index outside the build list is logged as an error and ignored.
    void LoadScene(int buildIndex);
    // Loads at once; only between frames and outside callbacks (test hosts, start-up).
    void LoadSceneNow(int buildIndex);

    RoutineRunner& Routines() { return _routines; }
    FramePhase Phase() const { return _phase; }

    // The frame walk, run in this order by the Engine (see Engine.hpp).
    void BeginFrame();
    void RunFirstFrame();
    void RunFrame();
    void RunFrameRoutines();
    void RunLateFrame();
    void BeginDraw();
    void RunEndOfFrameRoutines();
    void EndFrame(); // deferred destruction, then a requested scene load
    // Between frames: destroys what is pending now (test hosts and shutdown).
    void FlushDestruction();
    // Whether the next frame has work that no routine waits for: objects made, moved or
    // destroyed, a scene loaded, or shown components that have not had their first frame.
    bool HasPendingWork() const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    // Enters phase and calls callback on every component of the walk past its first frame.
    void CallStarted(FramePhase phase, void (Component::*callback)());
    Component& MatchingComponent(const Component& original, SceneObject& copy) const;

    std::unique_ptr<SceneObject> MakeObject(std::string name, bool isTemplate);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(const SceneObject& object);
    void OnAttached(Component& component);
    void ActiveChanged(SceneObject& object);
    void EnabledChanged(Component& component);
    void Wake(SceneObject& root);
    void Sleep(SceneObject& root);
    // One component's steps of waking, sleeping and destruction.
    void ShowIfDue(Component& component);
    void Hide(Component& component);
    void CallDestroy(Component& component);
    void TreeChanged() { _walkDirty = true; }
    bool Building() const { return _building; }
    void ProcessDestruction();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    bool CheckBuildIndex(int buildIndex) const;
    void Load(int buildIndex);
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, bool isTemplate,
                                          CloneScope& scope);

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<std::unique_ptr<SceneObject>> _templates;
    std::vector<SceneBuilder> _buildList;
    int _activeBuildIndex = -1;
    int _pendingLoad = -1;
    bool _building = false;
    int _callbackDepth = 0;
    FramePhase _phase = FramePhase::Idle;
    bool _walkDirty = true;
    std::vector<Component*> _walk;
    std::vector<Ref<SceneObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    RoutineRunner _routines;
};

} // namespace platform
