#include "particles/StateChangeDistanceDatas.hpp"

#include "platform/core/Scene.hpp"
#include "simulation/SimuManager.hpp"

platform::Ref<StateChangeDistanceDatas>& StateChangeDistanceDatas::Instance() {
    static platform::Ref<StateChangeDistanceDatas> instance;
    return instance;
}

void StateChangeDistanceDatas::OnFirstFrame() {
    if (Instance()) {
        GetScene().Destroy(Object());
    } else {
        Instance() = this;
        GetScene().KeepAcrossLoads(Object());
    }
}

StateChangeDistanceDatas::Row StateChangeDistanceDatas::Distances(bool is2D) const {
    using S = StateChangeDistanceDatas;
    // The five fields of each form (in enumeration order) for each view, in event order.
    static constexpr float S::*Fields[2][4][5] = {
        {{&S::TabletOrganLiberatedDistance, &S::TabletOrganAbsorbedDistance,
          &S::TabletOrganDegradedDistance, &S::TabletOrganEliminatedByBladderDistance,
          &S::TabletOrganEliminatedByRectumDistance},
         {&S::CapsuleOrganLiberatedDistance, &S::CapsuleOrganAbsorbedDistance,
          &S::CapsuleOrganDegradedDistance, &S::CapsuleOrganEliminatedByBladderDistance,
          &S::CapsuleOrganEliminatedByRectumDistance},
         {&S::SuppositoryOrganLiberatedDistance, &S::SuppositoryOrganAbsorbedDistance,
          &S::SuppositoryOrganDegradedDistance, &S::SuppositoryOrganEliminatedByBladderDistance,
          &S::SuppositoryOrganEliminatedByRectumDistance},
         {&S::InjectionOrganLiberatedDistance, &S::InjectionOrganAbsorbedDistance,
          &S::InjectionOrganDegradedDistance, &S::InjectionOrganEliminatedByBladderDistance,
          &S::InjectionOrganEliminatedByRectumDistance}},
        {{&S::TabletCompartimentalLiberatedDistance, &S::TabletCompartimentalAbsorbedDistance,
          &S::TabletCompartimentalDegradedDistance,
          &S::TabletCompartimentalEliminatedByBladderDistance,
          &S::TabletCompartimentalEliminatedByRectumDistance},
         {&S::CapsuleCompartimentalLiberatedDistance, &S::CapsuleCompartimentalAbsorbedDistance,
          &S::CapsuleCompartimentalDegradedDistance,
          &S::CapsuleCompartimentalEliminatedByBladderDistance,
          &S::CapsuleCompartimentalEliminatedByRectumDistance},
         {&S::SuppositoryCompartimentalLiberatedDistance,
          &S::SuppositoryCompartimentalAbsorbedDistance,
          &S::SuppositoryCompartimentalDegradedDistance,
          &S::SuppositoryCompartimentalEliminatedByBladderDistance,
          &S::SuppositoryCompartimentalEliminatedByRectumDistance},
         {&S::InjectionCompartimentalLiberatedDistance, &S::InjectionCompartimentalAbsorbedDistance,
          &S::InjectionCompartimentalDegradedDistance,
          &S::InjectionCompartimentalEliminatedByBladderDistance,
          &S::InjectionCompartimentalEliminatedByRectumDistance}},
    };
    // Without a session there is no learner's form: like an unknown form, every distance is 0.
    const auto& session = SimuManager::Instance();
    const int form = session ? static_cast<int>(session->userMainBoardParams.galenicForm) : -1;
    if (form < 0 || form > 3) {
        return Row{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    const auto& fields = Fields[is2D ? 1 : 0][form];
    return Row{this->*fields[0], this->*fields[1], this->*fields[2], this->*fields[3],
               this->*fields[4]};
}

float StateChangeDistanceDatas::GetLiberatedDistance(bool is2D) const {
    return Distances(is2D).liberated;
}

float StateChangeDistanceDatas::GetAbsorbedDistance(bool is2D) const {
    return Distances(is2D).absorbed;
}

float StateChangeDistanceDatas::GetDegradedDistance(bool is2D) const {
    return Distances(is2D).degraded;
}

float StateChangeDistanceDatas::GetEliminatedByBladderDistance(bool is2D) const {
    return Distances(is2D).byBladder;
}

float StateChangeDistanceDatas::GetEliminatedByColonDistance(bool is2D) const {
    return Distances(is2D).byRectum;
}
