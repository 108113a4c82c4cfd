// Comparing forms on the end screen: the session's earlier runs (up to three, the most recent
// first, each with its run title) drawn faded under the current one, for one amount at a time.
// The runs are kept while the app stays open ("Nouveau choix" keeps them; "Recommencer", which
// starts the whole app again, forgets them). A run is never compared with itself: running the
// same drug, form and dose again, or replaying it, leaves it out of its own comparison.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "simulation/Amounts.hpp"
#include "substance/GalenicScenario.hpp"
#include "substance/Objective.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
class PolylineShape;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppBuild;
struct ReportContent;

class RunComparison : public platform::Cloneable<RunComparison> {
public:
    static constexpr std::size_t MaxCompared = 3;

    struct PastRun {
        Quillon::Substance::Objective choice;
        std::string title;
        std::shared_ptr<const Quillon::Substance::GalenicScenario> scenario;
        int duration = 0;
    };
    struct Elements {
        // The plotting area's curve units (those of the simulation's graph).
        platform::Vector2 units;
        std::array<platform::Ref<platform::PolylineShape>, MaxCompared> curves;
        std::array<platform::Ref<platform::TextLabel>, MaxCompared> titles;
        platform::Ref<platform::SceneObject> legend;
        platform::Ref<platform::SceneObject> chooser;
        PerAmount<platform::Ref<platform::Image>> choices;
        // The learner's texts, for the runs' titles.
        TextTable texts;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }
    // Called once the chooser has been shown or hidden (there are earlier runs to compare or
    // none), for the screen to lay itself out around it.
    std::function<void()> chooserChanged;

    // Draws the compared runs' curves of this amount.
    void Compare(Quillon::Substance::ParticleState amount);
    Quillon::Substance::ParticleState Compared() const { return _amount; }
    // The runs drawn under the current one, the most recent first.
    const std::vector<PastRun>& ComparedRuns() const { return _compared; }
    // The amount chooser, which the screen's layout places.
    platform::SceneObject* Chooser() const { return _e.chooser.Get(); }
    // The report's content with the compared runs added.
    ReportContent AddTo(ReportContent content) const;

protected:
    void OnShow() override;

private:
    void Redraw();

    Elements _e;
    // Every run ended this session, the most recent last, each choice once.
    std::vector<PastRun> _history;
    std::vector<PastRun> _compared;
    Quillon::Substance::ParticleState _amount = Quillon::Substance::ParticleState::Absorbed;
    int _duration = 0;
};

// On the end screen's plotting area (of the given size in canvas units, curves in `units`): the
// faded curves and, in the area, the compared runs' legend "Compared"; under chooserParent the
// amount chooser "CompareChooser", which lays its buttons out in a row across the rectangle its
// parent's layout gives it. The comparison itself goes on the screen.
RunComparison& AddRunComparison(AppBuild& app, platform::SceneObject& screen,
                                platform::SceneObject& area, platform::Vector2 size,
                                platform::Vector2 units, platform::SceneObject& chooserParent);
