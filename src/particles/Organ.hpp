#pragma once

#include "particles/OrganPath.hpp"

#include <vector>

// The paths of one organ.
class Organ : public platform::Cloneable<Organ> {
public:
    Quillon::Substance::OrganType organ = Quillon::Substance::OrganType::None;
    std::vector<platform::Ref<Assets::Sandbox::OrganPath>> paths;

    // The organ's paths tagged with `targetedOrgan`, in order; absent entries are left out.
    std::vector<platform::Ref<Assets::Sandbox::OrganPath>>
    GetPathToOrgan(Quillon::Substance::OrganType targetedOrgan) const;
};
