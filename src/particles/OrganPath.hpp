#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/WaypointPath.hpp"
#include "substance/Types.hpp"

#include <vector>

namespace Assets::Sandbox {

// One path of the particles' graph: inside an organ (a main-organ path, where particles
// circulate) or between organs, with the paths a particle may take when it leaves it.
class OrganPath : public platform::Cloneable<OrganPath> {
public:
    // For a main-organ path the organ it lies in; for a connecting path the organ it leads into.
    Quillon::Substance::OrganType organ = Quillon::Substance::OrganType::None;
    platform::Ref<platform::WaypointPath> path;
    std::vector<platform::Ref<OrganPath>> connectedPath;
    bool isMainOrgan = false;

    // Where each particle rests on a main-organ path, by its place number: a spot of its own,
    // so that particles in one organ never cover one another. In the frame of the path's object;
    // without places every particle follows the path itself.
    std::vector<platform::Vector3> places;

    // Where a particle with place number `place` goes when its sample of the path is `onPath`.
    platform::Vector3 Placed(std::size_t place, platform::Vector3 onPath) const;

    // The connected paths tagged with `organ`, in order, duplicates kept; absent entries are
    // left out.
    std::vector<platform::Ref<OrganPath>>
    AvailablePathsToOrgan(Quillon::Substance::OrganType target) const;
    // Whether AvailablePathsToOrgan(target) would hold any path, without building it: particles
    // ask this on every movement step.
    bool LeadsTo(Quillon::Substance::OrganType target) const;
};

// The entries of `paths` tagged with `organ`, in order, duplicates kept; absent entries are
// left out.
std::vector<platform::Ref<OrganPath>>
PathsTaggedWith(const std::vector<platform::Ref<OrganPath>>& paths,
                Quillon::Substance::OrganType organ);

} // namespace Assets::Sandbox
