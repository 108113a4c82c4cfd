#include "particles/OrganPath.hpp"

namespace Assets::Sandbox {

std::vector<platform::Ref<OrganPath>>
PathsTaggedWith(const std::vector<platform::Ref<OrganPath>>& paths,
                Quillon::Substance::OrganType organ) {
    std::vector<platform::Ref<OrganPath>> found;
    for (const auto& candidate : paths) {
        if (candidate && candidate->organ == organ) {
            found.push_back(candidate);
        }
    }
    return found;
}

std::vector<platform::Ref<OrganPath>>
OrganPath::AvailablePathsToOrgan(Quillon::Substance::OrganType target) const {
    return PathsTaggedWith(connectedPath, target);
}

} // namespace Assets::Sandbox
