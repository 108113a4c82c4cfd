/*
 * Maps a galenic form to a position and switches panels on or off by position. ShowPanelAt leaves
 * the other panels as they are, so a caller wanting one visible panel hides the rest first or uses
 * ShowOnlyPanelAt. Entries that are not set are skipped.
 */
#include "screens/entry/PanelList.hpp"

#include "platform/core/SceneObject.hpp"

using Quillon::Substance::GalenicForm;

std::optional<std::size_t> FormPanelPosition(GalenicForm galenicForm) {
    switch (galenicForm) {
    case GalenicForm::Tablet:
        return 0;
    case GalenicForm::Gastro_Resistant_Tablet:
        return 1;
    case GalenicForm::Intravenous_Injection:
        return 2;
    case GalenicForm::Suppository:
        return 3;
    }
    return std::nullopt;
}

void HidePanels(const PanelList& panels) {
    for (const auto& panel : panels) {
        if (platform::SceneObject* object = panel.Get()) {
            object->SetActive(false);
        }
    }
}

void ShowPanelAt(const PanelList& panels, std::optional<std::size_t> position) {
    if (!position || *position >= panels.size()) {
        return;
    }
    if (platform::SceneObject* panel = panels[*position].Get()) {
        panel->SetActive(true);
    }
}

void ShowOnlyPanelAt(const PanelList& panels, std::int32_t position) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (platform::SceneObject* panel = panels[i].Get()) {
            // Compared as signed numbers, so position -1 equals no index and every panel is
            // hidden.
            panel->SetActive(static_cast<std::int32_t>(i) == position);
        }
    }
}
