#include "particles/OrganPath.hpp"

namespace Assets::Sandbox {

std::vector<platform::Ref<OrganPath>>
OrganPath::AvailablePathsToOrgan(Quillon::Substance::OrganType target) const {
    std::vector<platform::Ref<OrganPath>> paths;
    for (const auto& candidate : connectedPath) {
        if (candidate && candidate->organ == target) {
            paths.push_back(candidate);
        }
    }
    return paths;
}

} // namespace Assets::Sandbox
