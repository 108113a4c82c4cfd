#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/Icons.hpp"
#include "app/KeyboardFocus.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/evaluation/PreConclusionScreen.hpp"

using namespace platform;

// The verdict over the finished run: the administration, the message and its mark; going on
// leaves the run for the end screen.
void BuildEvaluationScreen(AppBuild& app) {
    SceneObject& screen = *app.evaluation;
    AddHeading(app, "Heading", screen, Box(0, 60, 1920, 80), app.texts.Text("evaluation.title"), 56,
               AppStyle::Accent, true);
    SceneObject& card =
        AddPanel(app, "Card", screen, Box(200, 150, 1520, 790), AppStyle::PanelLight);
    PreConclusionScreen::Elements e;
    e.texts = app.texts.table;
    e.galenicFormIcon = Ref<Image>(
        UiFactory::CreateImage(app.scene, "FormIcon", card, Box(60, 40, 110, 110), Color::White()));
    e.title = Ref<TextLabel>(
        AddHeading(app, "Title", card, Box(200, 60, 1200, 80), "", 46, AppStyle::DarkInk));
    e.objectiveStateIcon = Ref<Image>(UiFactory::CreateImage(
        app.scene, "StateIcon", card, Box(60, 200, 160, 160), Color::White()));
    e.objectiveResultText = Ref<TextLabel>(
        AddText(app, "Result", card, Box(260, 180, 1200, 300), "", 34, AppStyle::DarkInk));
    // After a failed verdict: what was wrong, in the terms of the case.
    SceneObject& explanation =
        UiFactory::CreateElement(app.scene, "Explanation", card, Box(260, 490, 1200, 280));
    AddHeading(app, "Heading", explanation, Box(0, 0, 1200, 50),
               app.texts.Text("evaluation.explanationTitle"), 32, AppStyle::DarkInk);
    e.explanation = Ref<SceneObject>(explanation);
    e.explanationText = Ref<TextLabel>(
        AddText(app, "Text", explanation, Box(0, 60, 1200, 220), "", 30, AppStyle::DarkInk));
    for (std::size_t i = 0; i < AppContent::CaseCount; ++i) {
        e.explanations[i] = app.texts.cases[i].explanations;
    }
    explanation.SetActive(false);
    e.successIcon = Icons::Success();
    e.failureIcon = Icons::Failure();
    screen.AddComponent<PreConclusionScreen>().SetElements(e);

    Button& next = AddButton(app, "NextButton", screen, Box(760, 960, 400, 90),
                             app.texts.Text("evaluation.next"), 36);
    next.Object().GetComponent<Image>()->color = AppStyle::Accent;
    // Shown over the simulation screen, which stays shown behind it until the next one: the
    // run's controls must not take the focus from here.
    screen.AddComponent<ModalPopup>();
    FocusWhenShown(screen, next);
    next.onClick.AddListener([screen = Ref<SceneObject>(screen),
                              simulation = Ref<SceneObject>(app.simulation),
                              end = Ref<SceneObject>(app.end)] {
        if (simulation) {
            simulation->SetActive(false);
        }
        if (screen && end) {
            Switch(*screen, *end);
        }
    });
}
