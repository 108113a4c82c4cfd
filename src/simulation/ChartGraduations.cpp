/*
 * Shows as many hour marks on the chart's time axis as the session's duration needs. Each showing
 * gathers, hides and shows in that order: gathering fills the list the other two steps work on,
 * and hiding clears the marks a longer run left active. With no session or a duration that is not
 * finite, the marks therefore stay hidden.
 */
#include "simulation/ChartGraduations.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "simulation/SimuManager.hpp"
#include "simulation/SimulatedTime.hpp"

#include <algorithm>
#include <cmath>

void ChartGraduations::OnShow() {
    GatherMarks();
    HideAllDash();
    ShowRequiredDash();
}

void ChartGraduations::GatherMarks() {
    // Marks gathered at earlier showings keep their positions; only new ones are appended.
    const platform::Transform& transform = GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        platform::SceneObject& child = transform.GetChild(i).Object();
        if (child.Tag() != Object().Tag()) {
            continue;
        }
        const platform::Ref<platform::SceneObject> mark(child);
        if (std::find(_children.begin(), _children.end(), mark) == _children.end()) {
            _children.push_back(mark);
        }
    }
}

void ChartGraduations::HideAllDash() {
    for (const auto& mark : _children) {
        // A mark destroyed since it was gathered reads absent. Its entry stays in the list, so the
        // marks after it keep their hour.
        if (mark) {
            mark->SetActive(false);
        }
    }
}

void ChartGraduations::ShowRequiredDash() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        platform::Log::Error("ChartGraduations: no session (SimuManager) to read the duration");
        return;
    }
    const float maxDuration = session->maxDuration;
    if (!std::isfinite(maxDuration)) {
        platform::Log::Error("ChartGraduations: the duration ", maxDuration,
                             " min is not a number of minutes; no mark is shown");
        return;
    }
    // The duration read as a time of day: its hours part (0-23).
    const double ms = SimulatedTime::WholeMilliseconds(static_cast<double>(maxDuration) * 60.0);
    const long long hours = SimulatedTime::PartOf(ms, SimulatedTime::MsPerHour, 24.0);
    // One more than the hours because hour 0 has its own mark: 840 min gives 14 hours and so 15
    // marks, at indices 0 to 14.
    const long long needed = hours + 1;
    const long long available = static_cast<long long>(_children.size());
    if (needed > available) {
        platform::Log::Error("ChartGraduations: ", needed, " marks needed for ", maxDuration,
                             " min, only ", available, " tagged children");
    }
    for (long long i = 0; i < std::min(needed, available); ++i) {
        if (const auto& mark = _children[static_cast<std::size_t>(i)]) {
            mark->SetActive(true);
        }
    }
}
