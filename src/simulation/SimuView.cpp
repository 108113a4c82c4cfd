/*
 * Runs one simulation on screen, with the shared session as the meeting point of its steps.
 * Showing the view sets up the scenario, the run's constants and the header, and registers one
 * refresh callback. Each frame then moves the clock, writes the whole minute into the session's
 * curDuration and invokes that callback for the minutes passed, which reads the minute back from
 * the session to update texts, sliders and curves. The plotting area has to be measured before the
 * first point is placed, since each point is scaled by its size.
 */
#include "simulation/SimuView.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/ChoiceNames.hpp"
#include "simulation/SimuManager.hpp"
#include "simulation/SimulatedTime.hpp"
#include "substance/FormsAndDrugs.hpp"
#include "substance/Objective.hpp"
#include "substance/Rounding.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using platform::Vector3;
using Quillon::Substance::Objective;

namespace {

// Distances in the plotting area's units. A point this close to the curve's last one is dropped,
// which keeps the polylines short.
constexpr float SolidTolerance = 5.0f;
// With 15, a dash is drawn up to 13.5 units from its start, the gap lasts up to 30, and the next
// dash begins between 30 and 45.
constexpr float DashLength = 15.0f;
// Finer than the solid tolerance, so that several points fit within a dash of 13.5 units.
constexpr float DashedTolerance = 3.0f;

// An absent label is skipped in silence, because optional ones may be missing and
// ReportMissingElements already names the required ones.
void SetText(const platform::Ref<platform::TextLabel>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

void SetValue(const platform::Ref<platform::Slider>& slider, float value) {
    if (slider) {
        slider->SetValue(value);
    }
}

// A whole number in decimal, as the texts show it.
std::string WholeText(float wholeValue) {
    // The cast drops any fraction, so callers choose the rounding before they call.
    return std::to_string(static_cast<long long>(wholeValue));
}

// Two digits, with a leading minus for a negative time.
std::string TwoDigits(long long value) {
    std::string digits = std::to_string(std::llabs(value));
    if (digits.size() < 2) {
        digits.insert(0, 1, '0');
    }
    // The sign goes on after the padding: -5 gives "-05", and 125 keeps its three digits.
    return value < 0 ? "-" + digits : digits;
}

// Whether point is farther than tolerance from the polyline's last point (or it has none).
bool FarEnough(const platform::PolylineShape& polyline, Vector3 point, float tolerance) {
    // An empty polyline has no last point to read, and its first point must be accepted wherever
    // it lies.
    if (polyline.PointCount() == 0) {
        return true;
    }
    // Strictly greater: a point at exactly the tolerance is dropped.
    return Vector3::Distance(Vector3(polyline.Points().back().point), point) > tolerance;
}

} // namespace

void SimuView::OnShow() {
    _startDashEliminated = Vector3::Zero();
    _startDashDegraded = Vector3::Zero();
    _timer = 0.0f;
    _clockFaultReported = false;
    // Fetched at each show. When it is absent, OnFrame and the refreshes return at once.
    _simuManager = SimuManager::Instance();
    if (!_simuManager) {
        platform::Log::Error("SimuView: no session (SimuManager) to run the simulation");
        return;
    }
    ReportMissingElements();
    SimuManager& session = *_simuManager;
    const Objective& choice = session.userMainBoardParams;

    UpdateSlidersAndText(0, "0", 0, "0", 0, "0", 0, "0");
    // UpdateGraphics scales points with the sizes measured here and does not measure again.
    PreComputeGraphicArea();
    session.currentScenario = Quillon::Substance::MakeScenario(choice.galenicForm, choice.drugType);
    if (const auto run =
            Quillon::Substance::RunParametersFor(choice.galenicForm, choice.drugType)) {
        // Skipped for a pair without run parameters: no refresh callback is then registered, and
        // OnFrame does not start the clock.
        InitializeSimu(run->halfLifeAbs, run->halfLifeEli, run->libSpeed, run->cInit, run->cAbsInit,
                       run->maxDuration, run->kidneyEliminationRatio, run->hepaticEliminationRatio);
    }
    // Only reported, the run goes on: UpdateGraphics leaves out the two curves that divide by
    // dosePA.
    if (choice.dosePA <= 0) {
        platform::Log::Error("SimuView: the dose must be above 0 mg (dosePA = ", choice.dosePA,
                             "); the absorbed and degraded curves stay empty");
    }

    const TextTable& texts = _elements.texts;
    SetText(_elements.drugName, DrugName(texts, choice.drugType));
    SetText(_elements.drugQuantity,
            texts.Format("simulation.drugQuantity",
                         {std::to_string(choice.dosePA), FormName(texts, choice.galenicForm)}));
    // The absorbed and degraded sliders show fractions of doseMg, so their full mark is doseMg,
    // while the graph's labels below use dosePA.
    const std::string maxValue =
        texts.Format("simulation.maxValue", {std::to_string(session.doseMg)});
    SetText(_elements.absorbedMaxValue, maxValue);
    SetText(_elements.degradedMaxValue, maxValue);
    if (_elements.galenicFormIcon) {
        // A form outside the enumeration has no icon; a known one without its icon is the
        // builder's fault.
        const bool known = Quillon::Substance::FindRecord(choice.galenicForm) != nullptr;
        // The form is used as an array index only once its record is found; another value could
        // read outside the four icons.
        _elements.galenicFormIcon->sprite =
            known ? _elements.galenicFormIcons[static_cast<std::size_t>(choice.galenicForm)]
                  : nullptr;
        if (known && !_elements.galenicFormIcon->sprite) {
            platform::Log::Error("SimuView: no icon for the form ",
                                 Quillon::Substance::EnumName(choice.galenicForm));
        }
    }
    // Integer division: a dose of 75 is labelled 37 at the middle.
    SetText(_elements.mgMiddleDoseText, std::to_string(choice.dosePA / 2));
    SetText(_elements.mgMaxDoseText, std::to_string(choice.dosePA));
}

void SimuView::OnHide() {
    // Undoes the registration made by InitializeSimu. Left in place, it would make the next show
    // refresh each minute twice.
    if (!_simuListeners.empty()) {
        _simu.RemoveListener(_simuListeners.back());
        _simuListeners.pop_back();
    }
}

void SimuView::OnFrame() {
    if (!_simuManager) {
        return;
    }
    const SimuManager& session = *_simuManager;
    // Read before the clock moves, so the frame that reaches the last minute still refreshes it,
    // and the end is handled from the next frame on.
    const bool ended = session.curDuration >= session.maxDuration;
    if (!session.isSimuPaused && !ended && _simu.ListenerCount() > 0) {
        // The clock runs frame by frame: the frame loop must not wait for an event.
        platform::Application::RequestFrame();
        // Kept before the clock moves, so that the minutes passed in this frame can be told.
        const float before = session.curDuration;
        IncrementSimuTime();
        RefreshMinutesSince(before);
    } else if (ended && !(_elements.endWaits && _elements.endWaits())) {
        // Comes before the pause test, so a paused run that has ended opens it too. It is called
        // again on each frame while the end need not wait.
        OpenEndScreen();
    } else if (session.isSimuPaused) {
        // The particles' and popups' routines look at a clock that stands still: a paused run
        // waits for events as the still screens do.
        platform::Application::HoldFrameWaits();
    }
}

void SimuView::RefreshMinutesSince(float before) {
    SimuManager& session = *_simuManager;
    const float reached = session.curDuration;
    // A long frame passes several minutes: each is refreshed in turn as a frame at that minute
    // would have done, so the curves get their point at every minute and the dash rule steps
    // minute by minute, whatever the frame rate.
    for (float minute = std::max(std::floor(before), 0.0f) + 1.0f; minute < reached; ++minute) {
        // The callback takes no argument and reads the minute from the session, so the session is
        // set back for each one. From 3 to 6, this loop refreshes 4 and 5, and the call after it
        // refreshes 6.
        session.curDuration = minute;
        _simu.Invoke();
    }
    session.curDuration = reached;
    // Also runs when the frame stays within the same minute: texts and sliders are written again,
    // while UpdateGraphics refuses a second point. Minute 0 is not refreshed.
    if (reached > 0) {
        _simu.Invoke();
    }
}

void SimuView::InitializeSimu(float halfLifeAbs, float halfLifeEli, float libSpeed, float cInit,
                              float cAbsInit, float maxDuration, float kidneyEliminationRatio,
                              float hepaticEliminationRatio) {
    if (!_simuManager) {
        platform::Log::Error("SimuView: no session (SimuManager) to run the simulation");
        return;
    }
    // The id is kept for OnHide. OnFrame also takes a registered callback as the sign that a run
    // is set up.
    _simuListeners.push_back(_simu.AddListener([this] { UpdateCurvesAndSliders(); }));
    SimuManager& session = *_simuManager;
    session.halfLifeAbs = halfLifeAbs;
    session.halfLifeEli = halfLifeEli;
    session.libSpeed = libSpeed;
    session.cInit = cInit;
    session.cAbsInit = cAbsInit;
    session.maxDuration = maxDuration;
    session.kidneyEliminationRatio = kidneyEliminationRatio;
    session.hepaticEliminnationRatio = hepaticEliminationRatio;
    // The session's curDuration follows from this timer at the next clock step.
    _timer = 0.0f;
}

void SimuView::IncrementSimuTime() {
    if (!_simuManager) {
        return;
    }
    SimuManager& session = *_simuManager;
    // Real frame seconds times the speed: half a second at a multiplier of 60 gives 30 simulated
    // seconds.
    const float step = platform::Time::UnscaledDeltaTime() * session.timeMultiplier;
    const float timer = _timer + step;
    // Tested before _timer is changed, since an infinite or NaN value stored there would spoil
    // each later sum. The flag limits the log to one message per show.
    if (!std::isfinite(timer)) {
        if (!_clockFaultReported) {
            platform::Log::Error("SimuView: the simulated clock cannot advance by ", step,
                                 " s (timeMultiplier = ", session.timeMultiplier, "); it stays at ",
                                 _timer, " s");
            _clockFaultReported = true;
        }
        return;
    }
    // The run ends on its last minute: a frame that would pass it stops there, so the curves
    // end at the right edge and the eliminated slider shows full.
    const float end = session.maxDuration * SimulatedTime::SecondsPerMinute;
    // Only a forward step is held at the end, 50400 s for 840 minutes. The max keeps a timer
    // already beyond the end from jumping back.
    _timer = step > 0.0f && timer > end ? std::max(end, _timer) : timer;
    // Rounding to milliseconds first keeps small float errors from delaying a minute: 59.9996 s
    // becomes 60000 ms, which is minute 1.
    const double ms = SimulatedTime::WholeMilliseconds(_timer);
    session.curDuration = static_cast<float>(std::trunc(ms / SimulatedTime::MsPerMinute));
    // The hours wrap after 24 while curDuration does not: 90 minutes read "01 : 30 : 00", and 25
    // hours read 01 again.
    SetText(_elements.timerText,
            TwoDigits(SimulatedTime::PartOf(ms, SimulatedTime::MsPerHour, 24.0)) + " : " +
                TwoDigits(SimulatedTime::PartOf(ms, SimulatedTime::MsPerMinute, 60.0)) + " : " +
                TwoDigits(SimulatedTime::PartOf(ms, SimulatedTime::MsPerSecond, 60.0)));
}

void SimuView::UpdateCurvesAndSliders() {
    if (!_simuManager || !_simuManager->currentScenario) {
        return;
    }
    const SimuManager& session = *_simuManager;
    const auto& scenario = *session.currentScenario;
    const float time = session.curDuration;
    // UpdateGraphics asks the scenario again with false as the second argument, so the curves do
    // not reuse these values.
    const float released = scenario.TotalPercentageReleased(time, true);
    const float absorbed = scenario.TotalPercentageAbsorbed(time, true);
    const float eliminated = scenario.TotalPercentageEliminated(time, true);
    const float degraded = scenario.TotalPercentageDegraded(time, true);
    const float dose = static_cast<float>(session.doseMg);

    // Released and eliminated are written as percentages, absorbed and degraded as milligrams of
    // doseMg.
    const std::string libText = WholeText(Quillon::Substance::RoundHalfEven(released));
    // Rounded down, unlike the degraded amount: 33.34 % of 500 mg is 166.7 mg and shows 166.
    const std::string absText = WholeText(std::floor(absorbed / 100.0f * dose));
    const std::string eliText = WholeText(Quillon::Substance::RoundHalfEven(eliminated));
    const std::string degText =
        WholeText(Quillon::Substance::RoundHalfEven(degraded / 100.0f * dose));
    // The sliders get the unrounded fractions, so they move more finely than the texts.
    UpdateSlidersAndText(released / 100.0f, libText, absorbed / 100.0f, absText,
                         eliminated / 100.0f, eliText, degraded / 100.0f, degText);
    UpdateGraphics();
}

void SimuView::UpdateSlidersAndText(float libValue, const std::string& libText, float absValue,
                                    const std::string& absText, float eliValue,
                                    const std::string& eliText, float degValue,
                                    const std::string& degText) {
    // Holds back only texts and sliders; UpdateGraphics does not look at this flag.
    if (!_simuManager || _simuManager->isInPreSimulation) {
        return;
    }
    // Exact equality works for a whole maxDuration, because curDuration is a whole minute and the
    // clock stops at the end.
    const bool lastMinute = _simuManager->curDuration == _simuManager->maxDuration;
    const TextTable& texts = _elements.texts;
    SetText(_elements.liberatedValue, texts.Format("simulation.liberatedValue", {libText}));
    SetValue(_elements.liberatedSlider, libValue);
    SetText(_elements.absordedValue, texts.Format("simulation.absorbedValue", {absText}));
    SetValue(_elements.absorderSlider, absValue);
    SetText(_elements.eliminatedValue, texts.Format("simulation.eliminatedValue", {eliText}));
    // Above the slider's range, which it clamps: full at the last minute.
    SetValue(_elements.eliminatedSlider, lastMinute ? 100.0f : eliValue);
    SetText(_elements.degradedValue, texts.Format("simulation.degradedValue", {degText}));
    SetValue(_elements.degradedSlider, degValue);
}

void SimuView::PreComputeGraphicArea() {
    if (!_elements.graphArea) {
        // Zero sizes put every point at the origin, so the tolerance lets only the first one into
        // an empty curve.
        _xOffset = _yOffset = 0.0f;
        return;
    }
    // Local corners; the toolkit's y grows downwards, so the bottom edge is the larger y.
    const platform::UiRect rect = _elements.graphArea->Rect();
    const platform::Vector2 bottomLeft{rect.x, rect.y + rect.height};
    const platform::Vector2 topLeft{rect.x, rect.y};
    const platform::Vector2 bottomRight{rect.x + rect.width, rect.y + rect.height};
    _xOffset = platform::Vector2::Distance(bottomLeft, bottomRight);
    _yOffset = platform::Vector2::Distance(bottomLeft, topLeft);
}

void SimuView::UpdateGraphics() {
    if (!_simuManager || !_simuManager->currentScenario) {
        return;
    }
    SimuManager& session = *_simuManager;
    const auto& scenario = *session.currentScenario;
    const float time = session.curDuration;
    // Lets one point per curve through for each new minute. A minute at or before the last one
    // plotted adds nothing.
    if (time - session.prevDuration <= 0) {
        return;
    }
    const float released = scenario.TotalPercentageReleased(time, false);
    const float absorbed = scenario.TotalPercentageAbsorbed(time, false);
    const float degraded = scenario.TotalPercentageDegraded(time, false);
    const float eliminated = scenario.TotalPercentageEliminated(time, false);
    // The share of the run gone by, over the width: minute 210 of 840 on 800 units lies at x =
    // 200.
    _xRatio = (_xOffset / 100.0f) * (time / session.maxDuration * 100.0f);
    const float doseMg = static_cast<float>(session.doseMg);
    const std::int32_t dosePA = session.userMainBoardParams.dosePA;

    if (_elements.liberatedLine) {
        AddGraphPoint(*_elements.liberatedLine, {_xRatio, released * _yOffset / 100.0f, 0.0f},
                      SolidTolerance);
    }
    if (_elements.absorbedLine && dosePA > 0) {
        // Converted from a share of doseMg to a share of dosePA, the graph's top label: 50 % of
        // 400 mg against 500 mg gives 0.4 of the height.
        const float share = absorbed / 100.0f * doseMg / static_cast<float>(dosePA);
        AddGraphPoint(*_elements.absorbedLine, {_xRatio, _yOffset * share, 0.0f}, SolidTolerance);
    }
    if (_elements.eliminatedLine) {
        // The returned dash start must be stored, as it carries the dash pattern to the next
        // minute. Each dashed curve has its own.
        _startDashEliminated = AddDashedPoint(*_elements.eliminatedLine,
                                              {_xRatio, eliminated * _yOffset / 100.0f, 0.0f},
                                              _startDashEliminated, DashLength, DashedTolerance);
    }
    if (_elements.degradedLine && dosePA > 0) {
        const float share = degraded / 100.0f * doseMg / static_cast<float>(dosePA);
        _startDashDegraded =
            AddDashedPoint(*_elements.degradedLine, {_xRatio, _yOffset * share, 0.0f},
                           _startDashDegraded, DashLength, DashedTolerance);
    }
    // Set once all curves are served, even if some line is absent, to close this minute.
    session.prevDuration = time;
}

void SimuView::OpenEndScreen() {
    if (_elements.preConclusion) {
        _elements.preConclusion->SetActive(true);
    }
}

void SimuView::AddGraphPoint(platform::PolylineShape& polyline, Vector3 point, float tolerance) {
    if (FarEnough(polyline, point, tolerance)) {
        polyline.AddPoint(point.XY(), platform::Color::White(), 1.0f);
    }
}

void SimuView::AddInvisibleGraphPoint(platform::PolylineShape& polyline, Vector3 point,
                                      float tolerance) {
    if (FarEnough(polyline, point, tolerance)) {
        // A transparent point is stored like the others, so it becomes the last point that the
        // next tolerance test measures from.
        polyline.AddPoint(point.XY(), platform::Color::Clear(), 1.0f);
    }
}

Vector3 SimuView::AddDashedPoint(platform::PolylineShape& polyline, Vector3 point,
                                 Vector3 startDash, float dashLength, float tolerance) {
    // The straight distance from the dash start, not the length along the curve.
    const float distance = Vector3::Distance(startDash, point);
    // The start stays where it is, so nothing more is drawn until a point comes back within 3 dash
    // lengths. Refreshing minute by minute keeps the steps short enough to avoid such jumps.
    if (distance > 3.0f * dashLength) {
        return startDash;
    }
    if (distance < 0.9f * dashLength) {
        AddGraphPoint(polyline, point, tolerance);
        return startDash;
    }
    // The gap: from 13.5 up to but not including 30 units for a dash length of 15.
    if (distance < 2.0f * dashLength) {
        AddInvisibleGraphPoint(polyline, point, tolerance);
        return startDash;
    }
    AddGraphPoint(polyline, point, tolerance);
    // The new start counts even if the tolerance dropped the point itself, for example at 30 units
    // after a transparent one at 28.
    return point;
}

void SimuView::ReportMissingElements() const {
    // Holds only the elements a run needs; a new required element needs a row here to be reported.
    const struct {
        bool present;
        const char* name;
    } required[] = {
        {bool(_elements.drugName), "drugName"},
        {bool(_elements.drugQuantity), "drugQuantity"},
        {bool(_elements.timerText), "timerText"},
        {bool(_elements.liberatedValue), "liberatedValue"},
        {bool(_elements.liberatedSlider), "liberatedSlider"},
        {bool(_elements.absordedValue), "absordedValue"},
        {bool(_elements.absorderSlider), "absorderSlider"},
        {bool(_elements.degradedValue), "degradedValue"},
        {bool(_elements.degradedSlider), "degradedSlider"},
        {bool(_elements.eliminatedValue), "eliminatedValue"},
        {bool(_elements.eliminatedSlider), "eliminatedSlider"},
        {bool(_elements.liberatedLine), "liberatedLine"},
        {bool(_elements.absorbedLine), "absorbedLine"},
        {bool(_elements.degradedLine), "degradedLine"},
        {bool(_elements.eliminatedLine), "eliminatedLine"},
        {bool(_elements.graphArea), "graphArea"},
        {bool(_elements.preConclusion), "preConclusion"},
    };
    for (const auto& element : required) {
        // Each absence is logged and none stops the run, since every use of an element tests it
        // first.
        if (!element.present) {
            platform::Log::Error("SimuView: ", element.name, " is not set");
        }
    }
}
