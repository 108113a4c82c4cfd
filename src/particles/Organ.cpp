#include "particles/Organ.hpp"

std::vector<platform::Ref<Assets::Sandbox::OrganPath>>
Organ::GetPathToOrgan(Quillon::Substance::OrganType targetedOrgan) const {
    std::vector<platform::Ref<Assets::Sandbox::OrganPath>> found;
    for (const auto& candidate : paths) {
        if (candidate && candidate->organ == targetedOrgan) {
            found.push_back(candidate);
        }
    }
    return found;
}
