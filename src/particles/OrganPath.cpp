/*
 * Answers which connected paths carry a wanted organ's tag and where a place number puts a
 * particle. The listing and the yes-or-no query share one tag test, so they cannot disagree.
 */
#include "particles/OrganPath.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"

#include <algorithm>

namespace Assets::Sandbox {

namespace {

// An absent entry matches no organ, not even None.
bool IsTaggedWith(const platform::Ref<OrganPath>& path, Quillon::Substance::OrganType organ) {
    return path && path->organ == organ;
}

} // namespace

std::vector<platform::Ref<OrganPath>>
PathsTaggedWith(const std::vector<platform::Ref<OrganPath>>& paths,
                Quillon::Substance::OrganType organ) {
    std::vector<platform::Ref<OrganPath>> found;
    for (const auto& candidate : paths) {
        if (IsTaggedWith(candidate, organ)) {
            found.push_back(candidate);
        }
    }
    return found;
}

std::vector<platform::Ref<OrganPath>>
OrganPath::AvailablePathsToOrgan(Quillon::Substance::OrganType target) const {
    return PathsTaggedWith(connectedPath, target);
}

bool OrganPath::LeadsTo(Quillon::Substance::OrganType target) const {
    return std::any_of(connectedPath.begin(), connectedPath.end(),
                       [target](const platform::Ref<OrganPath>& candidate) {
                           return IsTaggedWith(candidate, target);
                       });
}

platform::Vector3 OrganPath::Placed(std::size_t place, platform::Vector3 onPath) const {
    if (!isMainOrgan || places.empty()) {
        return onPath;
    }
    // Numbers past the end wrap round: with 5 places, number 7 shares the spot of number 2. The
    // transform carries the spot along when the path's object moves.
    return GetTransform().TransformPoint(places[place % places.size()]);
}

} // namespace Assets::Sandbox
