// The simulation screen. When shown it makes the learner's own (form, drug) scenario current,
// sets the run's duration and fills the header; every frame it advances the simulated clock by
// the frame's real seconds times the session's speed and, from the first whole simulated minute
// on, refreshes four value texts, four sliders and four curves (released, absorbed into the
// circulation, degraded, eliminated), once for every minute the frame passed, so the curves are
// the same at any frame rate. The clock stops on the run's last minute, where the evaluation
// screen opens once no explanation is due or being read, however fast the run went.
//
// Graph coordinates are the plotting area's local units, origin at its bottom-left corner, x to
// the right, y up; the four polylines are expected to be drawn in that frame.
#pragma once

#include "widgets/utils/TextTable.hpp"

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/ui/CallbackList.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
class LayoutRect;
class PolylineShape;
class SceneObject;
class Slider;
class TextLabel;
class Texture2D;
} // namespace platform

class SimuManager;

class SimuView : public platform::Cloneable<SimuView> {
public:
    // Simulated minutes before a gastro-resistant form starts to release.
    static constexpr int TimeSinceGRStart = 110;

    // The scene's elements the view fills. Those marked optional may stay absent; the others are
    // required, and set-up reports each one that is missing.
    struct Elements {
        // The names and the value formats ("simulation.liberatedValue", ...).
        TextTable texts;
        platform::Ref<platform::Image> galenicFormIcon; // optional
        // The icon of each form, in the order of GalenicForms; the chosen form's is shown.
        std::array<std::shared_ptr<platform::Texture2D>, 4> galenicFormIcons;
        platform::Ref<platform::TextLabel> drugName;
        platform::Ref<platform::TextLabel> drugQuantity;
        platform::Ref<platform::TextLabel> timerText;
        platform::Ref<platform::TextLabel> liberatedValue;
        platform::Ref<platform::Slider> liberatedSlider;
        platform::Ref<platform::TextLabel> absordedValue;
        platform::Ref<platform::Slider> absorderSlider;
        platform::Ref<platform::TextLabel> absorbedMaxValue; // optional
        platform::Ref<platform::TextLabel> degradedValue;
        platform::Ref<platform::Slider> degradedSlider;
        platform::Ref<platform::TextLabel> degradedMaxValue; // optional
        platform::Ref<platform::TextLabel> eliminatedValue;
        platform::Ref<platform::Slider> eliminatedSlider;
        platform::Ref<platform::PolylineShape> liberatedLine;
        platform::Ref<platform::PolylineShape> absorbedLine;
        platform::Ref<platform::PolylineShape> degradedLine;
        platform::Ref<platform::PolylineShape> eliminatedLine;
        platform::Ref<platform::TextLabel> mgMiddleDoseText; // optional
        platform::Ref<platform::TextLabel> mgMaxDoseText;    // optional
        platform::Ref<platform::LayoutRect> graphArea;
        platform::Ref<platform::SceneObject> preConclusion;
        // True while the run's end must wait (an explanation due or being read); optional.
        std::function<bool()> endWaits;
    };

    SimuView() = default;
    // A template copy keeps the elements only; the run's state starts afresh.
    SimuView(const SimuView& other) : Cloneable(other), _elements(other._elements) {}

    void SetElements(const Elements& elements) { _elements = elements; }

    // Puts the run's constants into the session, starts the per-frame refresh and the clock at 0.
    void InitializeSimu(float halfLifeAbs, float halfLifeEli, float libSpeed, float cInit,
                        float cAbsInit, float maxDuration, float kidneyEliminationRatio,
                        float hepaticEliminationRatio);
    // Advances the clock by one frame, never past the run's last minute: the session's whole
    // simulated minute and the clock text.
    void IncrementSimuTime();
    // Texts, sliders and curves from the current scenario at the session's minute.
    void UpdateCurvesAndSliders();
    // Four fractions of the dose (0-1) and four number texts; nothing changes in pre-simulation.
    void UpdateSlidersAndText(float libValue, const std::string& libText, float absValue,
                              const std::string& absText, float eliValue,
                              const std::string& eliText, float degValue,
                              const std::string& degText);
    // Measures the plotting area.
    void PreComputeGraphicArea();
    // Appends the current minute's point to each curve, once per simulated minute.
    void UpdateGraphics();
    void OpenEndScreen();
    void SwapBetweenSliderAndGraph(bool isSlider) { _isSliderDisplayed = isSlider; }

    // Appends point as an opaque point unless it lies within tolerance of the last one.
    static void AddGraphPoint(platform::PolylineShape& polyline, platform::Vector3 point,
                              float tolerance);
    // The same, with a fully transparent point: the segment leading to it fades out.
    static void AddInvisibleGraphPoint(platform::PolylineShape& polyline, platform::Vector3 point,
                                       float tolerance);
    // One step of a dashed curve: drawn up to 0.9 dash lengths from the dash start, transparent
    // up to 2, a new dash from 2 to 3; beyond 3 nothing is added. Returns the dash start to keep.
    static platform::Vector3 AddDashedPoint(platform::PolylineShape& polyline,
                                            platform::Vector3 point, platform::Vector3 startDash,
                                            float dashLength, float tolerance);

    // Simulated seconds since set-up.
    float Timer() const { return _timer; }
    bool IsSliderDisplayed() const { return _isSliderDisplayed; }
    float XOffset() const { return _xOffset; }
    float YOffset() const { return _yOffset; }
    float XRatio() const { return _xRatio; }
    platform::Vector3 StartDashEliminated() const { return _startDashEliminated; }
    platform::Vector3 StartDashDegraded() const { return _startDashDegraded; }
    // How many refreshes run for each minute a frame passes (1 while shown for a valid run).
    std::size_t SimuCallbackCount() const { return _simu.ListenerCount(); }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    void ReportMissingElements() const;
    // Refreshes every whole minute after `before` up to the session's minute, in order.
    void RefreshMinutesSince(float before);

    Elements _elements;

    float _timer = 0.0f;
    platform::CallbackList<> _simu;
    std::vector<platform::CallbackList<>::ListenerId> _simuListeners;
    platform::Ref<SimuManager> _simuManager;
    float _xOffset = 0.0f;
    float _yOffset = 0.0f;
    float _xRatio = 0.0f;
    platform::Vector3 _startDashEliminated;
    platform::Vector3 _startDashDegraded;
    bool _isSliderDisplayed = true;
    bool _clockFaultReported = false;
};
