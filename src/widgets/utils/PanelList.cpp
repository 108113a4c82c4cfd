/*
 * Switches summary panels by activating and deactivating their scene objects, skipping empty
 * references; a form's position comes from its substance record and can go straight to
 * ShowPanelAt, even when there is none.
 */
#include "widgets/utils/PanelList.hpp"

#include "platform/core/SceneObject.hpp"
#include "substance/FormsAndDrugs.hpp"

using Quillon::Substance::GalenicForm;

std::optional<std::size_t> FormPanelPosition(GalenicForm galenicForm) {
    if (const auto* record = Quillon::Substance::FindRecord(galenicForm)) {
        return record->panel;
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

// Leaves the other panels as they are, so HidePanels has to run first if only this one should
// show.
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
            // Compared as signed numbers, so -1 matches no index and hides every panel.
            panel->SetActive(static_cast<std::int32_t>(i) == position);
        }
    }
}
