// The drug in the blood on the run's graphs: the session's run read as a concentration for its
// patient, the concentration curve over the therapeutic window and the toxic line, and the
// switch between the graph's two readings, "% de la dose" and "Dans le sang (mg/L)".
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/DrugBlood.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class LayoutRect;
class PolylineShape;
class SceneObject;
class TextLabel;
} // namespace platform

class SimuManager;
struct AppBuild;

// The session's run as the blood sees it.
struct SessionBlood {
    const Quillon::Substance::GalenicScenario* scenario = nullptr;
    float doseMg = 0;
    Quillon::Substance::DrugBlood drug;
    float weightKg = 0;
    int duration = 0;
};

// The concentration curve's colour, which the cursor's reading takes.
extern const platform::Color BloodCurveColor;

// The patient's weight: the case's in class entry, the one set on the free access's board
// otherwise.
float PatientWeightKg(const SimuManager& session);
// The session's run, or none before a scenario is chosen.
std::optional<SessionBlood> CurrentBlood();
Quillon::Substance::BloodFigures FiguresFor(const SessionBlood& blood);
// The top of the graph's mg/L scale: a round value above the run's peak, the window's foot and
// the peak of the earlier runs drawn with it, whose quarters read in two digits at most.
float BloodScaleTop(const SessionBlood& blood);
// The highest peak, in mg/L, of the earlier runs drawn on the session's run's graphs (0 for none).
void SetComparedBloodPeak(float mgPerL);
// A concentration in French writing: two significant digits, trailing zeros dropped, decimal
// comma ("3,2", "0,18", "16", "3").
std::string MgPerLText(float mgPerL);

// On the plotting area's blood layer: the curve of the session's run up to the minute the graph
// has reached (the whole run on the end screen), over the window and the toxic line.
class BloodGraph : public platform::Cloneable<BloodGraph> {
public:
    struct Elements {
        platform::Vector2 areaSize;
        platform::Ref<platform::PolylineShape> curve;
        platform::Ref<platform::LayoutRect> window;
        platform::Ref<platform::LayoutRect> toxic;
        // "Marge thérapeutique : {0} à {1} mg/L · seuil toxique : {2} mg/L".
        platform::Ref<platform::TextLabel> legend;
        std::string legendFormat;
        bool wholeRun = false;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }

protected:
    void OnShow() override;
    void OnLateFrame() override;

private:
    void Refresh(bool force);

    Elements _e;
    int _drawnMinute = -1;
    float _drawnTop = 0;
};

// The link under the graph that switches it between its two readings; its words name the other
// one, the unit over the scale names the one shown.
class GraphReading : public platform::Cloneable<GraphReading> {
public:
    struct Elements {
        platform::Ref<platform::SceneObject> blood;
        std::vector<platform::Ref<platform::SceneObject>> amounts;
        // Shown with the blood layer, outside it.
        std::vector<platform::Ref<platform::SceneObject>> bloodParts;
        std::array<platform::Ref<platform::TextLabel>, 5> scale;
        platform::Ref<platform::TextLabel> unit;
        platform::Ref<platform::TextLabel> label;
        std::string percentUnit;
        std::string bloodUnit;
        // The link's words: "Voir en % de la dose", "Voir dans le sang (mg/L)".
        std::string showPercent;
        std::string showBlood;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }

    bool InBlood() const { return _inBlood; }
    // One more object shown in one reading only: in the blood's, or in the percents'.
    void AddReadingPart(platform::Ref<platform::SceneObject> part, bool inBlood);
    void Switch() { Show(!_inBlood); }
    void Show(bool inBlood);

protected:
    void OnShow() override;

private:
    Elements _e;
    bool _inBlood = false;
};

// Under the plotting area of the given size, the blood layer ("Blood", hidden), and on panel
// under the hours the link that switches the reading ("GraphReading"), placed by PlaceGraphFrame.
GraphReading& AddBloodGraph(AppBuild& app, platform::SceneObject& panel,
                            platform::SceneObject& area, platform::Vector2 size, bool wholeRun);
