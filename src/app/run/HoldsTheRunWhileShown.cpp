/*
 * Ties a hold on the session to a popup's showing and hiding, remembering in between whether one
 * was taken.
 */
#include "app/run/HoldsTheRunWhileShown.hpp"

#include "platform/core/SceneObject.hpp"

void HoldsTheRunWhileShown::OnShow() {
    SimuManager* session = SimuManager::Instance().Get();
    const platform::SceneObject* screen = run.Get();
    if (session == nullptr || screen == nullptr || !screen->ActiveInHierarchy() ||
        session->SimuHasEnded()) {
        return;
    }
    session->Hold(reason);
    _holding = true;
}

void HoldsTheRunWhileShown::OnHide() {
    // OnShow may have taken no hold, and the run may have ended or its screen closed since, so the
    // flag decides here, not those conditions.
    if (!_holding) {
        return;
    }
    _holding = false;
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->Release(reason);
    }
}

void HoldTheRunWhileShown(platform::SceneObject& popup, platform::SceneObject& run,
                          SimuManager::PauseReason reason) {
    auto& hold = popup.AddComponent<HoldsTheRunWhileShown>();
    hold.run = platform::Ref<platform::SceneObject>(run);
    hold.reason = reason;
}
