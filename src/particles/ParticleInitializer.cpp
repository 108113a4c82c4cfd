/*
 * Spawns a view's particles, gets their itineraries computed and keeps their visibility in line
 * with one flag. OnShow restores the flags saved by OnCreate and runs InitProcess, whose order
 * matters: particles are hidden, then given itineraries, then a path, and only then started. From
 * there ForceParticleState applies the flag once per frame, until a highlight suspends it through
 * _forceHide. The list is shared with the session by pointer, so particles that drop out through
 * KillParticle disappear for both.
 */
#include "particles/ParticleInitializer.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Camera.hpp"
#include "simulation/SimuManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Listed and not being destroyed; tested in place, as the visibility routine walks the list
// every frame.
bool IsLive(const platform::Ref<Particle>& particle) {
    return particle && !particle->IsBeingDestroyed();
}

} // namespace

// _particles is left out of the initializers, so the copy gets a new list from the member's
// default; a copied pointer would mix the particles of two views. The saved defaults are left out
// too, as OnCreate fills them in.
ParticleInitializer::ParticleInitializer(const ParticleInitializer& other)
    : Cloneable(other), _particlePrefab(other._particlePrefab),
      _particleContainer(other._particleContainer), _galenicFormObject(other._galenicFormObject),
      _startPaths(other._startPaths), _shouldHideParticle(other._shouldHideParticle),
      _is2D(other._is2D), _particleTargetToFace(other._particleTargetToFace),
      _forceHide(other._forceHide) {}

void ParticleInitializer::SetParticleContainer(platform::SceneObject* container) {
    _particleContainer = container;
}

void ParticleInitializer::SetParticleTargetToFace(platform::Camera* camera) {
    _particleTargetToFace = camera;
}

platform::Camera* ParticleInitializer::ParticleTargetToFace() const {
    return _particleTargetToFace.Get();
}

void ParticleInitializer::OnCreate() {
    // Saved before a run can change the flags, since ShowOrHideParticles and a highlight both
    // overwrite them.
    _defaultShouldHideParticle = _shouldHideParticle;
    _defaultForceHide = _forceHide;
}

void ParticleInitializer::OnShow() {
    _shouldHideParticle = _defaultShouldHideParticle;
    _forceHide = _defaultForceHide;
    InitProcess();
}

void ParticleInitializer::OnHide() {
    // Taken out first: the particles leave the list themselves when they are freed.
    const List doomed = std::move(*_particles);
    // The list object itself stays in place, because the session may hold the same pointer.
    _particles->clear();
    for (const auto& particle : doomed) {
        if (particle) {
            GetScene().Destroy(particle->Object());
        }
    }
}

void ParticleInitializer::InitProcess() {
    if (!_particleTargetToFace) {
        _particleTargetToFace = platform::Camera::Main();
    }

    const auto& session = SimuManager::Instance();
    if (!session || !session->currentScenario) {
        platform::Log::Error("Particle initializer ", Object().Name(),
                             ": no current scenario in the session, no particle spawned");
        return;
    }
    if (!_particlePrefab || !_particleContainer) {
        platform::Log::Error("Particle initializer ", Object().Name(),
                             ": the particle template or its container is missing, no particle "
                             "spawned");
        return;
    }
    const auto& scenario = *session->currentScenario;

    // New particles go into both lists: the shared one can shrink during start-up, while this one
    // keeps the whole set in creation order for the steps below.
    List spawned;
    for (int i = 0; i < scenario.particleCount(); ++i) {
        Particle& particle =
            GetScene().Instantiate(*_particlePrefab, &_particleContainer->GetTransform());
        particle.Object().SetName("Particle" + std::to_string(i));
        _particles->emplace_back(particle);
        spawned.emplace_back(particle);
        // Each particle starts hidden because its ShowRoutine waits for the release time only
        // while the renderer is off.
        particle.HideParticle();
        particle.SetIs2D(_is2D);
        particle.SetPlace(static_cast<std::size_t>(i));
    }

    Quillon::Substance::ParticleList itineraries;
    for (const auto& particle : spawned) {
        itineraries.push_back(particle.Get());
    }
    // Whole minutes only: a run of 90.7 is computed as 90. The itineraries must be complete before
    // Init, which destroys a particle that has none.
    const int duration = static_cast<int>(std::trunc(session->maxDuration));
    scenario.PrecomputeParticlesLife(itineraries, duration, session->currentScenario.get(),
                                     [](const std::string& line) { platform::Log::Info(line); });

    // Init reads the length of the current path to set the speed, so each particle is placed
    // first.
    for (const auto& particle : spawned) {
        particle->InitWithNewSection(_startPaths.Get());
    }
    // A particle with an empty itinerary leaves the list while this walks its own copy.
    for (const auto& particle : spawned) {
        if (particle) {
            particle->Init(this, _particleTargetToFace.Get());
        }
    }

    (_is2D ? session->TwoDParticleList : session->ThreeDParticleList) = _particles;
    StartRoutine(ForceParticleState());
}

void ParticleInitializer::ShowOrHideParticles(bool show) {
    for (const auto& particle : *_particles) {
        if (!IsLive(particle)) {
            continue;
        }
        if (show) {
            particle->ShowParticle();
        } else {
            particle->HideParticle();
        }
        // Remembering the request makes it last: ForceParticleState reapplies this flag on the
        // next frame, so hiding a view once keeps it hidden.
        _shouldHideParticle = !show;
    }
    if (_galenicFormObject) {
        if (show) {
            _galenicFormObject->Show();
        } else {
            _galenicFormObject->Hide();
        }
    }
}

void ParticleInitializer::KillParticle(Particle* p) {
    // Entries whose particle is already gone are dropped along with p. The list changes in place,
    // so a loop that can lead here must walk a copy.
    std::erase_if(*_particles, [p](const platform::Ref<Particle>& particle) {
        return !particle || particle.Get() == p;
    });
}

void ParticleInitializer::ResetDatas() {
    _shouldHideParticle = _defaultShouldHideParticle;
    _forceHide = _defaultForceHide;
    // Empties the shared list object, so a session that holds it sees no particles either.
    _particles->clear();
}

platform::Routine ParticleInitializer::ForceParticleState() {
    for (;;) {
        // With no live particle listed, the galenic form is left alone as well.
        if (!_forceHide && std::any_of(_particles->begin(), _particles->end(), IsLive)) {
            ShowOrHideParticles(!_shouldHideParticle);
        }
        co_await platform::EndOfFrame{};
    }
}
