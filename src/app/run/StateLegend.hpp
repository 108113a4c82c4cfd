// The simulation screen's legend of states, in place: what the particles' colours and shapes and
// the curves' line styles mean, each row's mark (its particles' shape and colour), and a tap on an
// amount's row to show only its particles, as the pointer resting on it does (a finger does not
// rest). A second tap, or a tap on another row, lets go.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiEventTarget.hpp"

#include <vector>

namespace platform {
class SceneObject;
}

struct AppBuild;
class ShowOnlyParticleOfState;

class HighlightByTap : public platform::Cloneable<HighlightByTap>, public platform::UiEventTarget {
public:
    platform::Ref<ShowOnlyParticleOfState> entry;
    // The other rows, which a tap here lets go of.
    std::vector<platform::Ref<HighlightByTap>> others;

    bool Pinned() const { return _pinned; }

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;

protected:
    void OnHide() override;

private:
    // Shows this row's particles afresh, whatever another row's exit undid.
    void Reapply(platform::PointerEventData& eventData);
    void LetGo(platform::PointerEventData& eventData);

    bool _pinned = false;
};

// Under panel, the colour and line-style legend ("StateLegend"), for the panel's layout to place:
// the colours' sentence along its top, the line styles one per line below at its right; on
// each row, at the right of its name, its particles' mark ("LiberatedMark"...); and a tap on
// each row pins its highlight.
platform::SceneObject& AddStateLegend(AppBuild& app, platform::SceneObject& panel,
                                      const std::vector<ShowOnlyParticleOfState*>& rows);
// The legend's height at a width: its sentence on one line or two, and a line per style.
float StateLegendHeight(float width);
