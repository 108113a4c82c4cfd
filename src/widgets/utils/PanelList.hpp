#pragma once

#include "platform/core/Ref.hpp"
#include "substance/Types.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class SceneObject;
}

// Panels of which the summary screens show one at a time.
using PanelList = std::vector<platform::Ref<platform::SceneObject>>;

// The form's place in a list of one panel per form (tablet, gastro-resistant tablet, injection,
// suppository); none outside the enumeration.
std::optional<std::size_t> FormPanelPosition(Quillon::Substance::GalenicForm galenicForm);

void HidePanels(const PanelList& panels);

// Shows the panel at position; nothing for no position, one past the list or a panel not set.
void ShowPanelAt(const PanelList& panels, std::optional<std::size_t> position);

// Shows the panel at position and hides every other one; all hidden for a position outside.
void ShowOnlyPanelAt(const PanelList& panels, std::int32_t position);
