/*
 * Turns the session's run into four sentences of key figures and shows them in a panel that a
 * button opens and closes. Lines computes the texts, OnShow copies them into the labels, and
 * AddRunFiguresPanel creates those labels. The three share one fixed order: peak, half released,
 * half eliminated, shares.
 */
#include "app/RunFiguresPanel.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/RunFigures.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"

#include <vector>

using namespace platform;

// Gives either four lines or, without a session or a scenario, none; OnShow relies on that.
std::vector<std::string> RunFiguresPanel::Lines(const Texts& texts) {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr || !session->currentScenario) {
        return {};
    }
    const int duration = static_cast<int>(session->maxDuration);
    const RunFigures figures = FiguresOf(*session->currentScenario, duration);
    const int dose = session->userMainBoardParams.dosePA;
    return {
        figures.peakAbsorbed > 0
            ? Fill(texts.peak, {std::to_string(figures.peakAbsorbed),
                                std::to_string(figures.peakAbsorbed * dose / 100),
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
    };
}

void RunFiguresPanel::OnShow() {
    const std::vector<std::string> lines = Lines(_texts);
    // Keeps the loop within the four labels; with no lines, the labels keep their earlier text.
    if (lines.size() != 4) {
        return;
    }
    TextLabel* labels[] = {_e.peak.Get(), _e.halfReleased.Get(), _e.halfEliminated.Get(),
                           _e.shares.Get()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (labels[i] != nullptr) {
            labels[i]->SetText(lines[i]);
        }
    }
}

RunFiguresPanel::Texts FigureTexts(const AppBuild& app) {
    return {app.texts.Text("figures.peak"),           app.texts.Text("figures.peakNever"),
            app.texts.Text("figures.halfReleased"),   app.texts.Text("figures.halfReleasedNever"),
            app.texts.Text("figures.halfEliminated"), app.texts.Text("figures.halfEliminatedNever"),
            app.texts.Text("figures.shares")};
}

SceneObject& AddRunFiguresPanel(AppBuild& app, SceneObject& parent, float x, float y, float width,
                                float height) {
    SceneObject& panel =
        AddPanel(app, "Figures", parent, Box(x, y, width, height), AppStyle::PanelLight);
    AddHeading(app, "FiguresTitle", panel, Box(20, 10, width - 40, 50),
               app.texts.Text("figures.title"), 32, AppStyle::DarkInk);
    RunFiguresPanel::Elements e;
    // Pointers into e let the loop fill its fields, so e must be complete before SetElements takes
    // it.
    Ref<TextLabel>* lines[] = {&e.peak, &e.halfReleased, &e.halfEliminated, &e.shares};
    const char* names[] = {"Peak", "HalfReleased", "HalfEliminated", "Shares"};
    // The lines start at 70, 152, 234 and 316, and the last ends at 396, which the panel's height
    // has to allow for.
    float top = 70;
    for (std::size_t i = 0; i < 4; ++i) {
        TextLabel& line =
            AddText(app, names[i], panel, Box(20, top, width - 40, 80), "", 26, AppStyle::DarkInk);
        LinkToGlossary(app, line);
        *lines[i] = Ref<TextLabel>(line);
        top += 82;
    }
    panel.AddComponent<RunFiguresPanel>().SetElements(e, FigureTexts(app));
    // Starts hidden, to match the switch's first caption, which offers to show it.
    panel.SetActive(false);
    return panel;
}

void AddRunFiguresSwitch(AppBuild& app, SceneObject& parent, SceneObject& figures,
                         const RectLayout& layout) {
    Button& button =
        AddButton(app, "FiguresButton", parent, layout, app.texts.Text("figures.show"), 30);
    // Holds references rather than plain pointers, so a click after the panel is gone does
    // nothing.
    button.onClick.AddListener(
        [figures = Ref<SceneObject>(figures),
         label = Ref<TextLabel>(button.Object().GetComponentInChildren<TextLabel>(true)),
         show = app.texts.Text("figures.show"), hide = app.texts.Text("figures.hide")] {
            if (!figures) {
                return;
            }
            // The state is flipped first and read again for the caption, which therefore names
            // what the next click will do: once the panel is open, it says hide.
            figures->SetActive(!figures->ActiveSelf());
            if (label) {
                label->SetText(figures->ActiveSelf() ? hide : show);
            }
        });
}
