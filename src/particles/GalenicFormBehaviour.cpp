/*
 * Moves an object along its organ path by simulated time: each frame adds to a timer, and the
 * timer's share of the travel time gives the distance on the route.
 */
#include "particles/GalenicFormBehaviour.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "simulation/SimuManager.hpp"

void GalenicFormBehaviour::SetPath(Assets::Sandbox::OrganPath* path) {
    if (path == nullptr) {
        GetScene().Destroy(Object());
        return;
    }
    _path = path;
}

void GalenicFormBehaviour::OnFrame() {
    const auto& session = SimuManager::Instance();
    if (!session) {
        return;
    }
    // Counts even before a path is set, so a late path is joined partway: 4000 of 8000 seconds is
    // half its length.
    _timer += platform::Time::UnscaledDeltaTime() * session->timeMultiplier;
    if (!_path || !_path->path) {
        return;
    }
    const platform::WaypointPath& route = *_path->path;
    const float length = route.TotalLength();
    // Without a travel time the form is at the end at once.
    const float distance = _timeToTraval > 0.0f ? _timer / _timeToTraval * length : length;
    GetTransform().SetWorldPosition(route.Evaluate(distance).position);
}
