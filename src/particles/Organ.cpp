/*
 * Answers path queries for one organ through the shared tag filter.
 */
#include "particles/Organ.hpp"

std::vector<platform::Ref<Assets::Sandbox::OrganPath>>
Organ::GetPathToOrgan(Quillon::Substance::OrganType targetedOrgan) const {
    return Assets::Sandbox::PathsTaggedWith(paths, targetedOrgan);
}
