// One of the fifty moving dots that stand for the drug in a simulation view. It follows its
// precomputed itinerary (lifeSteps) against the session's simulated clock along the graph of
// organ paths, wobbles around its path, changes its look with the distance travelled on some
// paths, and removes itself some time after it has entered the organ of its last step.
//
// Sections: configuration; operations called by the initializer and the controller; read-outs;
// the movement step and its helpers; the three routines (show, main loop, final countdown).
#pragma once

#include "particles/OrganPath.hpp"
#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/core/WaypointPath.hpp"
#include "substance/LifeStep.hpp"
#include "substance/Types.hpp"

#include <memory>
#include <vector>

namespace platform {
class Camera;
class Material;
class Mesh;
class Renderer;
} // namespace platform

class ParticleInitializer;

class Particle : public platform::Cloneable<Particle>, public Quillon::Substance::Itinerary {
public:
    // The material and mesh of one state.
    struct Look {
        std::shared_ptr<platform::Material> material;
        std::shared_ptr<platform::Mesh> mesh;
    };

    // Follow factor once on a main-organ path, per frame and per unit of speed multiplier.
    static constexpr float MainOrganSpeed = 0.05f;
    // A step is due when its minute is less than this many simulated seconds ahead.
    static constexpr float DueWithinSeconds = 480.0f;

    // Configuration (the particle template's). The engine's renderer holds the mesh it draws,
    // so it is also the mesh holder.
    void SetRenderer(platform::Renderer* renderer);
    void SetTimeBeforeDestroy(float minutes) { _timeBeforeDestroy = minutes; }
    void SetLooks(const Look& liberated, const Look& absorbed, const Look& degraded,
                  const Look& eliminated);

    Quillon::Substance::ParticleState ParticleState() const { return _particleState; }

    // Makes path the current path and, when present, draws a new wobble.
    void InitWithNewSection(Assets::Sandbox::OrganPath* path);
    // Starts the particle on the current path; an empty itinerary destroys it at once.
    void Init(ParticleInitializer* initializer, platform::Camera* targetToFace);
    void SetIs2D(bool is2D) { _is2D = is2D; }
    // Which of a main-organ path's places is this particle's (see OrganPath::Placed).
    void SetPlace(std::size_t place) { _place = place; }

    // Shows a released particle whose renderer is off.
    void ShowParticle();
    void HideParticle();
    void ShowOnlyIfState(Quillon::Substance::ParticleState state);
    // Look and state of Liberated, Absorbed, Degraded, Eliminated; other values change nothing.
    void ChangeState(Quillon::Substance::ParticleState stateToApply);
    // On a main-organ path: heads for the next step, or starts the final countdown after the last.
    void UpdateLifeStep();

    // Read-outs of the movement state.
    Assets::Sandbox::OrganPath* CurrentPath() const { return _currentPath.Get(); }
    const Quillon::Substance::LifeStep& CurLifeStep() const { return _curLifeStep; }
    bool IsLiberated() const { return _isLiberated; }
    bool Is2D() const { return _is2D; }
    std::size_t Place() const { return _place; }
    float InitSpeed() const { return _initSpeed; }
    float MoveSpeed() const { return _moveSpeed; }
    float TimeToTravel() const { return _timeToTravel; }
    float TimeOnThisSection() const { return _timeOnThisSection; }
    float DistanceOnCurrentPath() const { return _distanceOnCurrentPath; }
    float Amplitude() const { return _amplitude; }
    float PeriodY() const { return _periodY; }
    float PeriodZ() const { return _periodZ; }
    platform::Vector3 Offset() const { return _offset; }
    const platform::PathSample& RPoint() const { return _rPoint; }
    ParticleInitializer* Initializer() const;
    platform::Renderer* GetRenderer() const;

protected:
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void Move();
    void MoveToNextPath();
    bool NextStepIsDue() const;
    // One of the current path's connections toward the current step's organ, drawn at random.
    Assets::Sandbox::OrganPath* GetNearestPathToTarget() const;
    void ChangeStateFromDistance2D();
    bool IsReleased() const;
    // The position in lifeSteps of the first entry equal to the current step.
    std::size_t CurrentStepIndex() const;

    platform::Routine ShowRoutine();
    platform::Routine MainLoop();
    platform::Routine KilParticleAfterSeconds();

    platform::Ref<platform::Renderer> _renderer;
    float _timeBeforeDestroy = 30.0f;
    Look _liberated, _absordeb, _degraded, _eliminated;
    platform::Ref<platform::Camera> _targetToFace;
    platform::Ref<Assets::Sandbox::OrganPath> _currentPath;
    bool _isLiberated = false;
    float _periodY = 8.0f, _periodZ = 8.0f;
    float _degPerSecY = 0.0f, _degPerSecZ = 0.0f;
    float _degreesY = 0.0f, _degreesZ = 0.0f;
    float _amplitude = 0.0f;
    float _moveSpeed = 0.0f;
    float _initSpeed = 0.0f;
    float _timeToTravel = 0.0f;
    float _timeOnThisSection = 0.0f;
    platform::PathSample _rPoint;
    float _distanceOnCurrentPath = 0.0f;
    float _yRad = 0.0f, _zRad = 0.0f;
    platform::Vector3 _offset;
    bool _is2D = false;
    std::size_t _place = 0;
    Quillon::Substance::LifeStep _curLifeStep;
    Quillon::Substance::ParticleState _particleState = Quillon::Substance::ParticleState::Liberated;
    platform::Ref<ParticleInitializer> _initializer;
    bool _distancesFaultReported = false;
};
