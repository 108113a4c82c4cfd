/*
 * Holds two organ models and activates the mobile one on the first frame, so SetModels has to be
 * called before then.
 */
#include "particles/OrganSelectorController.hpp"

#include "platform/core/SceneObject.hpp"

void OrganSelectorController::SetModels(platform::SceneObject* windowsOrgan,
                                        platform::SceneObject* mobileOrgan) {
    _windowsOrgan = windowsOrgan;
    _mobileOrgan = mobileOrgan;
}

void OrganSelectorController::OnFirstFrame() {
    if (_mobileOrgan) {
        _mobileOrgan->SetActive(true);
    }
}
