// Distances along a path, in scene units, at which a particle changes state, for every galenic
// form in both views. One instance for the whole run, kept across scene loads.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "substance/Types.hpp"

class StateChangeDistanceDatas : public platform::Cloneable<StateChangeDistanceDatas> {
public:
    // Set on the first frame of the first instance; absent before.
    static platform::Ref<StateChangeDistanceDatas>& Instance();

    // Compartmental (2D) view.
    float TabletCompartimentalLiberatedDistance = 0.0f;
    float TabletCompartimentalAbsorbedDistance = 0.0f;
    float TabletCompartimentalDegradedDistance = 0.0f;
    float TabletCompartimentalEliminatedByBladderDistance = 0.0f;
    float TabletCompartimentalEliminatedByRectumDistance = 0.0f;
    float CapsuleCompartimentalLiberatedDistance = 0.0f;
    float CapsuleCompartimentalAbsorbedDistance = 0.0f;
    float CapsuleCompartimentalDegradedDistance = 0.0f;
    float CapsuleCompartimentalEliminatedByBladderDistance = 0.0f;
    float CapsuleCompartimentalEliminatedByRectumDistance = 0.0f;
    float InjectionCompartimentalLiberatedDistance = 0.0f;
    float InjectionCompartimentalAbsorbedDistance = 0.0f;
    float InjectionCompartimentalDegradedDistance = 0.0f;
    float InjectionCompartimentalEliminatedByBladderDistance = 0.0f;
    float InjectionCompartimentalEliminatedByRectumDistance = 0.0f;
    float SuppositoryCompartimentalLiberatedDistance = 0.0f;
    float SuppositoryCompartimentalAbsorbedDistance = 0.0f;
    float SuppositoryCompartimentalDegradedDistance = 0.0f;
    float SuppositoryCompartimentalEliminatedByBladderDistance = 0.0f;
    float SuppositoryCompartimentalEliminatedByRectumDistance = 0.0f;
    // Organic (3D) view.
    float TabletOrganLiberatedDistance = 0.0f;
    float TabletOrganAbsorbedDistance = 0.0f;
    float TabletOrganDegradedDistance = 0.0f;
    float TabletOrganEliminatedByBladderDistance = 0.0f;
    float TabletOrganEliminatedByRectumDistance = 0.0f;
    float CapsuleOrganLiberatedDistance = 0.0f;
    float CapsuleOrganAbsorbedDistance = 0.0f;
    float CapsuleOrganDegradedDistance = 0.0f;
    float CapsuleOrganEliminatedByBladderDistance = 0.0f;
    float CapsuleOrganEliminatedByRectumDistance = 0.0f;
    float InjectionOrganLiberatedDistance = 0.0f;
    float InjectionOrganAbsorbedDistance = 0.0f;
    float InjectionOrganDegradedDistance = 0.0f;
    float InjectionOrganEliminatedByBladderDistance = 0.0f;
    float InjectionOrganEliminatedByRectumDistance = 0.0f;
    float SuppositoryOrganLiberatedDistance = 0.0f;
    float SuppositoryOrganAbsorbedDistance = 0.0f;
    float SuppositoryOrganDegradedDistance = 0.0f;
    float SuppositoryOrganEliminatedByBladderDistance = 0.0f;
    float SuppositoryOrganEliminatedByRectumDistance = 0.0f;

    // The distances for the learner's galenic form; 0 for a form outside the enumeration.
    float GetLiberatedDistance(bool is2D) const;
    float GetAbsorbedDistance(bool is2D) const;
    float GetDegradedDistance(bool is2D) const;
    float GetEliminatedByBladderDistance(bool is2D) const;
    // Reads the rectum distances: faecal elimination ends in the rectum.
    float GetEliminatedByColonDistance(bool is2D) const;

    // The five distances of one form in one view, in event order.
    struct Row {
        float liberated, absorbed, degraded, byBladder, byRectum;
    };
    // Sets the five fields of form in a view; a form outside the enumeration is left alone.
    void SetDistances(bool is2D, Quillon::Substance::GalenicForm form, const Row& row);

protected:
    void OnFirstFrame() override;

private:
    using Fields = float StateChangeDistanceDatas::*[5];
    // The five fields of form in a view, or null for a form outside the enumeration.
    static const Fields* FieldsOf(bool is2D, Quillon::Substance::GalenicForm form);
    Row Distances(bool is2D) const;
};
