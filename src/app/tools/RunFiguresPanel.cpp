/*
 * Shows a finished run's figures as seven lines of text, four on the amounts of the dose and three
 * on the blood. AddRunFiguresPanel builds the panel hidden, and the button from
 * AddRunFiguresSwitch shows or hides it. OnShow fills the lines from the current session through
 * Lines, then ShowGroup leaves visible only the group that matches the graph's reading, checked
 * again on each frame. The lines keep one order throughout, amounts first, and the code relies on
 * it in several places.
 */
#include "app/tools/RunFiguresPanel.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/BloodGraph.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/ui/OneSize.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"

#include <cmath>
#include <iterator>
#include <vector>

using namespace platform;
using namespace ScreenLayout;

namespace {

// An area under the curve in mg·h/L, in French writing with at most one decimal.
std::string AreaText(float mgHourPerL) {
    // From 10 up the area is a whole number, 12.6 giving 13, so no decimal separator is needed.
    // Below 10, MgPerLText does the writing.
    return mgHourPerL >= 10 ? std::to_string(static_cast<int>(std::nearbyint(mgHourPerL)))
                            : MgPerLText(mgHourPerL);
}

} // namespace

// Gives one text per label, or none at all without a session or a scenario, which OnShow checks
// for by the count.
std::vector<std::string> RunFiguresPanel::Lines(const Texts& texts) {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr || !session->currentScenario) {
        return {};
    }
    const int duration = static_cast<int>(session->maxDuration);
    const RunFigures figures = FiguresOf(*session->currentScenario, duration);
    const int dose = session->userMainBoardParams.dosePA;
    const std::optional<SessionBlood> run = CurrentBlood();
    const Quillon::Substance::BloodFigures blood =
        run ? FiguresFor(*run) : Quillon::Substance::BloodFigures{};
    // Empty when the session has no blood to read, so the texts that name the weight are filled
    // with nothing in its place.
    const std::string weight = run ? std::to_string(static_cast<int>(run->weightKg)) : "";
    // The order here must match the labels in OnShow, which pairs them by index. Each entry falls
    // back to a text of its own when its figure doesn't exist: a peak of 0, an empty optional, or
    // a concentration or half-life that isn't above 0. A peak reached at minute 0 or 1 takes the
    // "at once" wording.
    return {
        figures.peakAbsorbed > 0
            ? Fill(figures.peakAbsorbedMinute <= 1 ? texts.peakAtOnce : texts.peak,
                   {std::to_string(figures.peakAbsorbed),
                    std::to_string(DoseShareMg(figures.peakAbsorbed, dose)),
                    ClockText(figures.peakAbsorbedMinute)})
            : texts.peakNever,
        figures.halfReleasedMinute
            ? Fill(texts.halfReleased, {ClockText(*figures.halfReleasedMinute)})
            : texts.halfReleasedNever,
        figures.halfEliminatedMinute
            ? Fill(texts.halfEliminated, {ClockText(*figures.halfEliminatedMinute)})
            : texts.halfEliminatedNever,
        Fill(texts.shares,
             {std::to_string(figures.urinaryPercent), std::to_string(figures.fecalPercent)}),
        blood.cmaxMgPerL > 0 ? Fill(texts.bloodPeak, {MgPerLText(blood.cmaxMgPerL),
                                                      ClockText(blood.tmaxMinute), weight})
                             : Fill(texts.bloodPeakNever, {weight}),
        Fill(blood.crossesToxic ? texts.bloodWindowToxic : texts.bloodWindow,
             {ClockText(blood.minutesInWindow)}),
        blood.halfLifeMinutes > 0
            ? Fill(texts.bloodArea,
                   {AreaText(blood.aucMgHourPerL), ClockText(blood.halfLifeMinutes)})
            : Fill(texts.bloodAreaNoHalfLife, {AreaText(blood.aucMgHourPerL)}),
    };
}

// The figures are worked out anew each time the panel is shown, so they follow the session's
// latest run.
void RunFiguresPanel::OnShow() {
    const std::vector<std::string> lines = Lines(_texts);
    TextLabel* labels[] = {_e.peak.Get(),     _e.halfReleased.Get(), _e.halfEliminated.Get(),
                           _e.shares.Get(),   _e.bloodPeak.Get(),    _e.bloodWindow.Get(),
                           _e.bloodArea.Get()};
    // Also the way out when Lines returned nothing: the labels then keep the texts they had.
    if (lines.size() != std::size(labels)) {
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (labels[i] != nullptr) {
            labels[i]->SetText(lines[i]);
        }
    }
    // Done here as well as in OnFrame, so that the right group is already chosen as the panel
    // appears.
    ShowGroup();
}

// Until this is called, ShowGroup finds no reading and shows the amounts.
void RunFiguresPanel::FollowReading(GraphReading& reading) {
    _reading = Ref<GraphReading>(reading);
}

// The reading can change while the panel is open, so it is looked at on each frame.
void RunFiguresPanel::OnFrame() {
    ShowGroup();
}

// Each line is switched only when its state is wrong, so the call from every frame costs little.
// An amount is wrong when its active state equals `blood`, a blood line when it differs.
void RunFiguresPanel::ShowGroup() {
    const bool blood = _reading && _reading->InBlood();
    for (TextLabel* amount :
         {_e.peak.Get(), _e.halfReleased.Get(), _e.halfEliminated.Get(), _e.shares.Get()}) {
        if (amount != nullptr && amount->Object().ActiveSelf() == blood) {
            amount->Object().SetActive(!blood);
        }
    }
    for (TextLabel* line : {_e.bloodPeak.Get(), _e.bloodWindow.Get(), _e.bloodArea.Get()}) {
        if (line != nullptr && line->Object().ActiveSelf() != blood) {
            line->Object().SetActive(blood);
        }
    }
}

// Filled by position: the order must follow the fields of Texts, and a swap of two entries would
// still compile, since all are strings.
RunFiguresPanel::Texts FigureTexts(const AppBuild& app) {
    return {app.texts.Text("figures.peak"),
            app.texts.Text("figures.peakAtOnce"),
            app.texts.Text("figures.peakNever"),
            app.texts.Text("figures.halfReleased"),
            app.texts.Text("figures.halfReleasedNever"),
            app.texts.Text("figures.halfEliminated"),
            app.texts.Text("figures.halfEliminatedNever"),
            app.texts.Text("figures.shares"),
            app.texts.Text("figures.bloodPeak"),
            app.texts.Text("figures.bloodPeakNever"),
            app.texts.Text("figures.bloodWindow"),
            app.texts.Text("figures.bloodWindowToxic"),
            app.texts.Text("figures.bloodArea"),
            app.texts.Text("figures.bloodAreaNoHalfLife")};
}

SceneObject& AddRunFiguresPanel(AppBuild& app, SceneObject& parent) {
    SceneObject& panel = AddPanel(app, "Figures", parent, Unplaced(), AppStyle::PanelLight);
    const Ref<SceneObject> title(AddHeading(app, "FiguresTitle", panel, Unplaced(),
                                            app.texts.Text("figures.title"), 30, AppStyle::DarkInk)
                                     .Object());
    RunFiguresPanel::Elements e;
    // Pointers to the fields of `e`, in step with the names below. The loop fills `e` through
    // them, so SetElements has to come after it.
    Ref<TextLabel>* lines[] = {&e.peak,      &e.halfReleased, &e.halfEliminated, &e.shares,
                               &e.bloodPeak, &e.bloodWindow,  &e.bloodArea};
    const char* names[] = {"Peak",      "HalfReleased", "HalfEliminated", "Shares",
                           "BloodPeak", "BloodWindow",  "BloodArea"};
    std::vector<Ref<SceneObject>> rows;
    std::vector<TextLabel*> texts;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        TextLabel& line = AddText(app, names[i], panel, Unplaced(), "", 24, AppStyle::DarkInk);
        LinkToGlossary(app, line);
        *lines[i] = Ref<TextLabel>(line);
        rows.emplace_back(line.Object());
        texts.push_back(&line);
    }
    // The lines shown read as one table, at one size.
    DrawAtOneSize(texts);
    panel.AddComponent<RunFiguresPanel>().SetElements(e, FigureTexts(app));
    // The title, then the lines of the reading shown sharing the rest, four cells for either
    // group: two lines of text each in a narrow panel.
    AddReflow(panel, [title, rows](const UiRect& area) {
        UiRect inside = Inset(area, {20, 10, 20, 10});
        Place(title, CutTop(inside, 46, 8));
        // The two groups are never shown together, so they share cells: BloodPeak, row 4, takes
        // cell 0 as Peak does. The blood group has three lines and leaves the last cell blank. A
        // line added to the amounts would need both 4s below changed, and this count too.
        const std::vector<UiRect> cells = EqualColumn(inside, 4, 6);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Place(rows[i], cells[i < 4 ? i : i - 4]);
        }
    });
    // Hidden at first, which agrees with the "show" text the switch's button starts with.
    panel.SetActive(false);
    return panel;
}

Button& AddRunFiguresSwitch(AppBuild& app, SceneObject& parent, SceneObject& figures) {
    Button& button =
        AddButton(app, "FiguresButton", parent, Unplaced(), app.texts.Text("figures.show"), 30);
    // The handler outlives this call, so it holds references it can test and its own copies of
    // both texts, not `app`.
    button.onClick.AddListener(
        [figures = Ref<SceneObject>(figures),
         label = Ref<TextLabel>(button.Object().GetComponentInChildren<TextLabel>(true)),
         show = app.texts.Text("figures.show"), hide = app.texts.Text("figures.hide")] {
            if (!figures) {
                return;
            }
            figures->SetActive(!figures->ActiveSelf());
            if (label) {
                // Read after the toggle, so the button names what the next press will do.
                label->SetText(figures->ActiveSelf() ? hide : show);
            }
        });
    return button;
}
