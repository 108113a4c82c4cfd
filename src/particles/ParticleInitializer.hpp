// Owns the particles of one simulation view. When its object is shown it spawns one particle per
// particle of the current scenario, has the scenario precompute their itineraries over the run,
// puts them on the view's start path, starts them and publishes its list in the session; every
// frame it then enforces their visibility (and its galenic form's) unless a state is being
// highlighted. When its object is hidden it destroys them.
#pragma once

#include "particles/GalenicFormFollowPath.hpp"
#include "particles/OrganPath.hpp"
#include "particles/Particle.hpp"
#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

#include <memory>
#include <vector>

namespace platform {
class Camera;
class SceneObject;
} // namespace platform

class ParticleInitializer : public platform::Cloneable<ParticleInitializer> {
public:
    // Live particles in creation order. The one list object lives as long as its initializer
    // and is shared with the session; a destroyed particle reads as absent until it leaves it.
    using List = std::vector<platform::Ref<Particle>>;

    ParticleInitializer() = default;
    // A copy has the configuration and a list of its own.
    ParticleInitializer(const ParticleInitializer& other);

    // Configuration.
    void SetParticlePrefab(Particle* prefab) { _particlePrefab = prefab; }
    void SetParticleContainer(platform::SceneObject* container);
    void SetGalenicFormObject(GalenicFormFollowPath* galenicForm) {
        _galenicFormObject = galenicForm;
    }
    void SetStartPaths(Assets::Sandbox::OrganPath* startPath) { _startPaths = startPath; }
    void SetShouldHideParticle(bool hide) { _shouldHideParticle = hide; }
    void SetIs2D(bool is2D) { _is2D = is2D; }
    // Absent: the scene's main camera is taken at start-up.
    void SetParticleTargetToFace(platform::Camera* camera);
    // True while a state is highlighted: the visibility routine then leaves visibility alone.
    void SetForceHide(bool forceHide) { _forceHide = forceHide; }

    const std::shared_ptr<List>& Particles() const { return _particles; }
    bool ShouldHideParticle() const { return _shouldHideParticle; }
    bool ForceHide() const { return _forceHide; }
    bool Is2D() const { return _is2D; }
    platform::Camera* ParticleTargetToFace() const;

    // Spawns, precomputes, places and starts a new set of particles and publishes the list.
    void InitProcess();
    // Every listed particle and the galenic form shown (released particles only) or hidden.
    void ShowOrHideParticles(bool show);
    // Drops p from the list; the particle destroys itself.
    void KillParticle(Particle* p);
    // Flags back to the scene's values, list emptied; nothing is destroyed.
    void ResetDatas();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    platform::Routine ForceParticleState();

    platform::Ref<Particle> _particlePrefab;
    platform::Ref<platform::SceneObject> _particleContainer;
    platform::Ref<GalenicFormFollowPath> _galenicFormObject;
    std::shared_ptr<List> _particles = std::make_shared<List>();
    platform::Ref<Assets::Sandbox::OrganPath> _startPaths;
    bool _shouldHideParticle = false;
    bool _is2D = false;
    platform::Ref<platform::Camera> _particleTargetToFace;
    bool _forceHide = false;
    bool _defaultShouldHideParticle = false;
    bool _defaultForceHide = false;
};

// The initializers of one drug and galenic form: the compartmental view's, and the organic
// view's for the two versions of the anatomical model (only the new model's is used).
struct InitPathPair {
    platform::Ref<ParticleInitializer> TwoDInit;
    platform::Ref<ParticleInitializer> ThreeDInitOldModel;
    platform::Ref<ParticleInitializer> ThreeDInitNewModel;
};
