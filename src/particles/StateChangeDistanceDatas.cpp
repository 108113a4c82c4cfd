#include "particles/StateChangeDistanceDatas.hpp"

#include "platform/core/Scene.hpp"
#include "simulation/SimuManager.hpp"

using Quillon::Substance::GalenicForm;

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
    // Without a session there is no learner's form: like an unknown form, every distance is 0.
    const auto& session = SimuManager::Instance();
    const auto form =
        session ? session->userMainBoardParams.galenicForm : static_cast<GalenicForm>(-1);
    switch (form) {
    case GalenicForm::Tablet:
        return is2D
                   ? Row{TabletCompartimentalLiberatedDistance,
                         TabletCompartimentalAbsorbedDistance, TabletCompartimentalDegradedDistance,
                         TabletCompartimentalEliminatedByBladderDistance,
                         TabletCompartimentalEliminatedByRectumDistance}
                   : Row{TabletOrganLiberatedDistance, TabletOrganAbsorbedDistance,
                         TabletOrganDegradedDistance, TabletOrganEliminatedByBladderDistance,
                         TabletOrganEliminatedByRectumDistance};
    case GalenicForm::Gastro_Resistant_Tablet:
        return is2D ? Row{CapsuleCompartimentalLiberatedDistance,
                          CapsuleCompartimentalAbsorbedDistance,
                          CapsuleCompartimentalDegradedDistance,
                          CapsuleCompartimentalEliminatedByBladderDistance,
                          CapsuleCompartimentalEliminatedByRectumDistance}
                    : Row{CapsuleOrganLiberatedDistance, CapsuleOrganAbsorbedDistance,
                          CapsuleOrganDegradedDistance, CapsuleOrganEliminatedByBladderDistance,
                          CapsuleOrganEliminatedByRectumDistance};
    case GalenicForm::Suppository:
        return is2D ? Row{SuppositoryCompartimentalLiberatedDistance,
                          SuppositoryCompartimentalAbsorbedDistance,
                          SuppositoryCompartimentalDegradedDistance,
                          SuppositoryCompartimentalEliminatedByBladderDistance,
                          SuppositoryCompartimentalEliminatedByRectumDistance}
                    : Row{SuppositoryOrganLiberatedDistance, SuppositoryOrganAbsorbedDistance,
                          SuppositoryOrganDegradedDistance,
                          SuppositoryOrganEliminatedByBladderDistance,
                          SuppositoryOrganEliminatedByRectumDistance};
    case GalenicForm::Intravenous_Injection:
        return is2D ? Row{InjectionCompartimentalLiberatedDistance,
                          InjectionCompartimentalAbsorbedDistance,
                          InjectionCompartimentalDegradedDistance,
                          InjectionCompartimentalEliminatedByBladderDistance,
                          InjectionCompartimentalEliminatedByRectumDistance}
                    : Row{InjectionOrganLiberatedDistance, InjectionOrganAbsorbedDistance,
                          InjectionOrganDegradedDistance, InjectionOrganEliminatedByBladderDistance,
                          InjectionOrganEliminatedByRectumDistance};
    }
    return Row{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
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
