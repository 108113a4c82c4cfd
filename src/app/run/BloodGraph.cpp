/*
 * Reads the session's run as a blood concentration and draws it on the run's graphs. CurrentBlood
 * gathers the run's values and BloodScaleTop turns them into the top of the axis, which BloodGraph
 * uses for its drawing and GraphReading for the scale's marks, so that both agree. BloodGraph
 * looks for changes on late frames, while GraphReading updates when shown or switched.
 * AddBloodGraph ties the two to a graph frame made beforehand. The compared peak and the cached
 * top are shared by all graphs.
 */
#include "app/run/BloodGraph.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/GraphFrame.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/ui/LinkButtons.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/entry/ObjectiveSelection.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/BloodFigures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

using namespace platform;
using namespace ScreenLayout;
using namespace Quillon::Substance;

namespace {

// At most this many points on a curve: one every few minutes of the longest run.
constexpr int CurvePoints = 480;
const Color WindowColor = Color::FromBytes(64, 170, 110, 80);
const Color ToxicColor = AppStyle::Danger;
constexpr const char* LinkId = "reading";
float comparedPeak = 0;

} // namespace

const Color BloodCurveColor = Color::FromBytes(236, 80, 120);

// A case index outside the content's list falls through to the free weight, as does class entry on
// an objective that is no case; the built-in weight serves when none was set.
float PatientWeightKg(const SimuManager& session) {
    const Objective& objective = session.curObjective();
    const std::vector<AppCase>& cases = FrenchAppContent().cases;
    if (session.entryType == EntryType::Class && ObjectiveSelection::IsCase(objective) &&
        static_cast<std::size_t>(objective.index) < cases.size()) {
        return cases[static_cast<std::size_t>(objective.index)].weightKg;
    }
    return session.freeWeightKg.value_or(BuiltInBloodContent().freeWeightKg);
}

// The result points at the session's own scenario, so it must not be kept once the session takes
// another; the callers here ask for it afresh.
std::optional<SessionBlood> CurrentBlood() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr || !session->currentScenario) {
        return std::nullopt;
    }
    const GalenicScenario& scenario = *session->currentScenario;
    return SessionBlood{&scenario, static_cast<float>(session->userMainBoardParams.dosePA),
                        BuiltInBloodContent().For(scenario.drugType()), PatientWeightKg(*session),
                        static_cast<int>(session->maxDuration)};
}

BloodFigures FiguresFor(const SessionBlood& blood) {
    return ReadBloodFigures(*blood.scenario, blood.duration, blood.doseMg, blood.drug,
                            blood.weightKg);
}

// A negative peak counts as 0. The value stays until the next call, and a change makes
// BloodScaleTop work out a new top.
void SetComparedBloodPeak(float mgPerL) {
    comparedPeak = std::max(mgPerL, 0.0f);
}

float BloodScaleTop(const SessionBlood& blood) {
    // Asked every frame by the graph, its switch and the cursor: the run's peak is read once
    // per run.
    static std::tuple<GalenicForm, DrugType, float, float, int, float> last{};
    static float lastTop = 0;
    // Whatever the top depends on has to be in this key, or a stale top would be returned. The
    // drug's figures are covered by its type, from which CurrentBlood looks them up.
    const auto key = std::tuple{blood.scenario->galenicForm(),
                                blood.scenario->drugType(),
                                blood.doseMg,
                                blood.weightKg,
                                blood.duration,
                                comparedPeak};
    // lastTop is 0 until a top has been found, so the initial empty key cannot pass for a run.
    if (key == last && lastTop > 0) {
        return lastTop;
    }
    // The peaks get 15 % of headroom, and the therapeutic low ends up at two thirds of the height
    // or lower, so the window's foot shows even for a weak dose.
    const float wanted = std::max({FiguresFor(blood).cmaxMgPerL * 1.15f, comparedPeak * 1.15f,
                                   blood.drug.therapeuticLowMgPerL * 1.5f});
    // Tops whose quarters are round: 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.5, 2, 2.5 (x 10^k).
    constexpr float Mantissas[] = {1.2f, 1.6f, 2.0f, 2.4f, 3.2f, 4.0f, 6.0f, 8.0f, 10.0f};
    // The power of ten at or below wanted: 0.35 gives 0.1, so 0.12 to 0.32 are too small and 0.4
    // is taken, with quarters of 0.1. Wanted 11 gives 10 and a top of 12, with quarters of 3.
    float power = std::pow(10.0f, std::floor(std::log10(wanted)));
    for (;;) {
        for (const float m : Mantissas) {
            if (m * power >= wanted) {
                last = key;
                lastTop = m * power;
                return lastTop;
            }
        }
        power *= 10.0f;
    }
}

std::string MgPerLText(float mgPerL) {
    // The negated test sends NaN here too, along with zero and negatives.
    if (!(mgPerL > 0.0f)) {
        return "0";
    }
    // Decimals for two significant digits: 3.24 gets 1, 0.184 gets 2 and 16.3 gets 0. The clamp
    // never rounds away whole digits, so 163 stays "163", and it stops at four decimals, so
    // 0.00004 ends as "0".
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(mgPerL))), 0, 4);
    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    const float rounded = std::nearbyint(mgPerL * scale) / scale;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(rounded));
    std::string text = buffer;
    // "3.0" reads "3": the digits kept are the ones that say something.
    if (text.find('.') != std::string::npos) {
        // Only behind a decimal point, since the zero of "20" counts. 0.996 is printed as "1.00"
        // and comes out as "1".
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

void BloodGraph::OnShow() {
    Refresh(true);
}

void BloodGraph::OnLateFrame() {
    Refresh(false);
}

// Redraws only when the minute or the top has changed since the last drawing, unless forced.
// Without a run, or with a duration of 0 that the x positions would divide by, the old drawing
// stays.
void BloodGraph::Refresh(bool force) {
    PolylineShape* curve = _e.curve.Get();
    const std::optional<SessionBlood> blood = CurrentBlood();
    const SimuManager* session = SimuManager::Instance().Get();
    if (curve == nullptr || !blood || session == nullptr || blood->duration <= 0) {
        return;
    }
    const int minute = _e.wholeRun
                           ? blood->duration
                           : static_cast<int>(std::min(session->curDuration, session->maxDuration));
    const float top = BloodScaleTop(*blood);
    if (!force && minute == _drawnMinute && top == _drawnTop) {
        return;
    }
    _drawnMinute = minute;
    _drawnTop = top;
    const Vector2 size = _e.areaSize;
    const auto y = [&](float mgPerL) { return std::clamp(mgPerL / top, 0.0f, 1.0f) * size.y; };
    curve->ClearPoints();
    // A run of 1440 minutes gives a step of 3: points at 0, 1, 4, 7 and so on to 1438, then 1440,
    // as 1441 would pass the end. From the last minute the full step is taken, which ends the
    // loop.
    const int step = std::max(1, blood->duration / CurvePoints);
    // Minute 1 always, where an injection peaks, and the last minute drawn.
    for (int t = 0; t <= minute;
         t = t == 0 ? 1 : (t + step > minute && t < minute ? minute : t + step)) {
        const float c = ConcentrationAt(*blood->scenario, static_cast<float>(t), blood->doseMg,
                                        blood->drug, blood->weightKg);
        curve->AddPoint(
            {static_cast<float>(t) / static_cast<float>(blood->duration) * size.x, y(c)});
    }
    curve->MarkGeometryDirty();
    // The window and the line in the layer's own units from its top-left corner, y down: the
    // end screen's area is of other proportions than the curve's units.
    const LayoutRect* layer = Object().GetComponent<LayoutRect>();
    const Vector2 own = layer != nullptr ? layer->Rect().Size() : size;
    const auto down = [&](float mgPerL) {
        return own.y - std::clamp(mgPerL / top, 0.0f, 1.0f) * own.y;
    };
    if (LayoutRect* window = _e.window.Get()) {
        const float low = down(blood->drug.therapeuticLowMgPerL);
        const float high = down(blood->drug.therapeuticHighMgPerL);
        // With a top of 8, a window of 2 to 6 mg/L and a height of 400, low is 300 and high is
        // 100: the band starts at 100 and is 200 tall.
        window->SetAnchoredPosition({0, high});
        window->SetSizeDelta({own.x, std::max(low - high, 0.0f)});
        window->Object().SetActive(low > high);
    }
    if (TextLabel* legend = _e.legend.Get()) {
        Place(legend->Object(), {0, 4, own.x - 10, 28});
        legend->SetText(Fill(_e.legendFormat, {MgPerLText(blood->drug.therapeuticLowMgPerL),
                                               MgPerLText(blood->drug.therapeuticHighMgPerL),
                                               MgPerLText(blood->drug.toxicMgPerL)}));
    }
    if (LayoutRect* toxic = _e.toxic.Get()) {
        // A threshold above the top is hidden, as the clamp in down would draw it on the upper
        // edge, at a false value.
        const bool within = blood->drug.toxicMgPerL <= top;
        toxic->Object().SetActive(within);
        // Raised by half its thickness, so that the line's middle marks the threshold.
        toxic->SetAnchoredPosition({0, down(blood->drug.toxicMgPerL) - 1.5f});
        toxic->SetSizeDelta({own.x, 3});
    }
}

void GraphReading::OnShow() {
    Show(_inBlood);
}

// Sets each part whatever the state before, so a call with the same reading serves as a refresh,
// which OnShow relies on.
void GraphReading::Show(bool inBlood) {
    _inBlood = inBlood;
    if (SceneObject* blood = _e.blood.Get()) {
        blood->SetActive(inBlood);
    }
    for (const Ref<SceneObject>& amount : _e.amounts) {
        if (amount) {
            amount->SetActive(!inBlood);
        }
    }
    for (const Ref<SceneObject>& part : _e.bloodParts) {
        if (part) {
            part->SetActive(inBlood);
        }
    }
    const std::optional<SessionBlood> run = CurrentBlood();
    const float top = run ? BloodScaleTop(*run) : 0.0f;
    for (std::size_t i = 0; i < _e.scale.size(); ++i) {
        if (TextLabel* mark = _e.scale[i].Get()) {
            // A top of 0.4 reads 0 to 0,4 in steps of 0,1 from the bottom up, the percents 0 to
            // 100 in steps of 25. Without a run the blood marks all read 0.
            mark->SetText(inBlood ? MgPerLText(top * static_cast<float>(i) / 4.0f)
                                  : std::to_string(i * 25));
        }
    }
    if (TextLabel* unit = _e.unit.Get()) {
        unit->SetText(inBlood ? _e.bloodUnit : _e.percentUnit);
    }
    if (TextLabel* label = _e.label.Get()) {
        label->SetText("<link=" + std::string(LinkId) + ">" +
                       (inBlood ? _e.showPercent : _e.showBlood) + "</link>");
    }
}

// The part takes the state of the current reading at once, so it can be added after a switch; Show
// then keeps it in step.
void GraphReading::AddReadingPart(Ref<SceneObject> part, bool inBlood) {
    if (part) {
        part->SetActive(inBlood == _inBlood);
    }
    (inBlood ? _e.bloodParts : _e.amounts).push_back(std::move(part));
}

// Call it once the frame and the amount curves exist: they are found by name, and one that is
// missing is left out without an error and does not switch.
GraphReading& AddBloodGraph(AppBuild& app, SceneObject& panel, SceneObject& area, Vector2 size,
                            bool wholeRun) {
    SceneObject& layer = UiFactory::CreateElement(app.scene, "Blood", area, UiFactory::Fill());
    BloodGraph::Elements b;
    b.areaSize = size;
    b.wholeRun = wholeRun;
    SceneObject& window = AddPanel(app, "Window", layer, Unplaced(), WindowColor);
    Place(window, {0, 0, size.x, 0});
    b.window = Ref<LayoutRect>(*window.GetComponent<LayoutRect>());
    SceneObject& toxic = AddPanel(app, "Toxic", layer, Unplaced(), ToxicColor);
    Place(toxic, {0, 0, size.x, 3});
    b.toxic = Ref<LayoutRect>(*toxic.GetComponent<LayoutRect>());
    auto& curve =
        app.scene.CreateObject("BloodCurve", &layer.GetTransform()).AddComponent<PolylineShape>();
    curve.color = BloodCurveColor;
    curve.thickness = 4;
    b.curve = Ref<PolylineShape>(curve);
    TextLabel& legend = AddText(app, "Legend", layer, Unplaced(), "", 20, AppStyle::Muted);
    legend.alignment = TextAlign::Right;
    legend.raycastTarget = false;
    b.legend = Ref<TextLabel>(legend);
    b.legendFormat = app.texts.Text("simulation.bloodLegend");
    layer.AddComponent<BloodGraph>().SetElements(std::move(b));
    // Hidden to match GraphReading's first reading, the percents.
    layer.SetActive(false);

    GraphReading::Elements e;
    e.blood = Ref<SceneObject>(layer);
    for (const char* name :
         {"LiberatedCurve", "AbsorbedCurve", "DegradedCurve", "EliminatedCurve"}) {
        if (Transform* found = area.GetTransform().Find(name)) {
            e.amounts.emplace_back(found->Object());
        }
    }
    Transform& parts = panel.GetTransform();
    for (std::size_t i = 0; i < e.scale.size(); ++i) {
        if (Transform* mark = parts.Find("Percent" + std::to_string(i))) {
            if (auto* label = mark->Object().GetComponent<TextLabel>()) {
                e.scale[i] = Ref<TextLabel>(*label);
            }
        }
    }
    if (Transform* unit = parts.Find("GraphUnit")) {
        if (auto* label = unit->Object().GetComponent<TextLabel>()) {
            e.unit = Ref<TextLabel>(*label);
        }
    }
    e.percentUnit = app.texts.Text("simulation.percentOfDose");
    e.bloodUnit = app.texts.Text("simulation.inBlood");
    e.showPercent = app.texts.Text("simulation.showPercent");
    e.showBlood = app.texts.Text("simulation.showBlood");
    // A link of the graph's own text, as the glossary's words are: the keyboard and the pointer
    // reach it, and it takes no room of a button under the hours.
    TextLabel& link = AddText(app, "GraphReading", panel, Unplaced(), "", 22, AppStyle::Accent);
    link.raycastTarget = true;
    e.label = Ref<TextLabel>(link);
    auto& reading = link.Object().AddComponent<GraphReading>();
    reading.SetElements(std::move(e));
    link.Object().AddComponent<LinkButtons>().action =
        [reading = Ref<GraphReading>(reading)](const std::string&) {
            if (reading) {
                reading->Switch();
            }
        };
    // Placed again at the area's present position, because PlaceGraphFrame passes over the link
    // until it exists.
    if (const auto* rect = area.GetComponent<LayoutRect>()) {
        PlaceGraphFrame(panel, rect->AnchoredPosition());
    }
    return reading;
}
