/*
 * Keeps five organ renderers and switches them together, so the model's parts never differ through
 * this class. Calling ShowOrHideOrgan before SetRenderers changes nothing.
 */
#include "particles/OrganView.hpp"

#include "platform/gfx/Renderer.hpp"

void OrganView::SetRenderers(platform::Renderer* circulation, platform::Renderer* leftKidney,
                             platform::Renderer* rightKidney, platform::Renderer* urinarySystem,
                             platform::Renderer* digestiveSystem) {
    _circuMeshRenderer = circulation;
    _leftKidneyRenderer = leftKidney;
    _rightKidneyRenderer = rightKidney;
    _urinarySystemRenderer = urinarySystem;
    _digestiveSystemRenderer = digestiveSystem;
}

void OrganView::ShowOrHideOrgan(bool show) {
    // The list holds the addresses of the members, so no reference is copied; a renderer added to
    // the class must be added here too.
    for (const auto* renderer : {&_circuMeshRenderer, &_leftKidneyRenderer, &_rightKidneyRenderer,
                                 &_urinarySystemRenderer, &_digestiveSystemRenderer}) {
        if (*renderer) {
            (*renderer)->SetEnabled(show);
        }
    }
}
