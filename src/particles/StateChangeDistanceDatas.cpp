/*
 * Stores the travel distances at which particles change state, for each view and galenic form, and
 * looks them up for the learner's current form. FieldsOf maps a view and a form to five members;
 * SetDistances writes through that mapping and Distances reads through it, so the two cannot
 * disagree on which member is meant. The getters each pick one value from the row Distances
 * builds. One instance is shared and survives scene loads.
 */
#include "particles/StateChangeDistanceDatas.hpp"

#include "platform/core/Scene.hpp"
#include "simulation/SimuManager.hpp"

// Returned as a modifiable reference so that OnFirstFrame can register the object; it is empty
// until then.
platform::Ref<StateChangeDistanceDatas>& StateChangeDistanceDatas::Instance() {
    static platform::Ref<StateChangeDistanceDatas> instance;
    return instance;
}

void StateChangeDistanceDatas::OnFirstFrame() {
    // The first object to get here registers itself. A later one, such as a second copy brought in
    // by a scene load, destroys itself and its distances go unused.
    if (Instance()) {
        GetScene().Destroy(Object());
    } else {
        Instance() = this;
        GetScene().KeepAcrossLoads(Object());
    }
}

// The result points into a static table, so it stays valid after the call. It is null for an
// unknown form, which callers must test.
const StateChangeDistanceDatas::Fields*
StateChangeDistanceDatas::FieldsOf(bool is2D, Quillon::Substance::GalenicForm form) {
    using S = StateChangeDistanceDatas;
    // The five fields of each form (in enumeration order) for each view, in event order.
    static constexpr float S::*Table[2][4][5] = {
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
    // The enumerator's value is the row number, so a change in the order of GalenicForm needs the
    // same change in the table. With is2D true and value 2 the result is Table[1][2], the
    // suppository's compartmental fields.
    const int index = static_cast<int>(form);
    if (index < 0 || index > 3) {
        return nullptr;
    }
    return &Table[is2D ? 1 : 0][index];
}

void StateChangeDistanceDatas::SetDistances(bool is2D, Quillon::Substance::GalenicForm form,
                                            const Row& row) {
    if (const Fields* fields = FieldsOf(is2D, form)) {
        // The values must stand in the table's column order, as they are paired by position: event
        // 3 stores byBladder in the fourth member of the row.
        const float values[5] = {row.liberated, row.absorbed, row.degraded, row.byBladder,
                                 row.byRectum};
        for (std::size_t event = 0; event < 5; ++event) {
            this->*(*fields)[event] = values[event];
        }
    }
}

// The form is read from the session at each call, so a new choice counts from the next call on.
StateChangeDistanceDatas::Row StateChangeDistanceDatas::Distances(bool is2D) const {
    // Without a session there is no learner's form: like an unknown form, every distance is 0.
    const auto& session = SimuManager::Instance();
    const Fields* found =
        session ? FieldsOf(is2D, session->userMainBoardParams.galenicForm) : nullptr;
    if (found == nullptr) {
        return Row{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    const Fields& fields = *found;
    // Row is filled by position too, so its members must keep the same event order.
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

// The colon distance is the one stored in the EliminatedByRectum members, the table's last column.
float StateChangeDistanceDatas::GetEliminatedByColonDistance(bool is2D) const {
    return Distances(is2D).byRectum;
}
