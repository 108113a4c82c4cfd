#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/Icons.hpp"
#include "app/KeyboardFocus.hpp"
#include "app/Reflow.hpp"
#include "app/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/evaluation/PreConclusionScreen.hpp"

#include <algorithm>

using namespace platform;
using namespace ScreenLayout;

// The verdict over the finished run: the administration, the message and its mark; going on
// leaves the run for the end screen.
void BuildEvaluationScreen(AppBuild& app) {
    SceneObject& screen = *app.evaluation;
    const Ref<SceneObject> heading(AddHeading(app, "Heading", screen, Unplaced(),
                                              app.texts.Text("evaluation.title"), 56,
                                              AppStyle::Accent, true)
                                       .Object());
    SceneObject& card = AddPanel(app, "Card", screen, Unplaced(), AppStyle::PanelLight);
    PreConclusionScreen::Elements e;
    e.texts = app.texts.table;
    e.galenicFormIcon =
        Ref<Image>(UiFactory::CreateImage(app.scene, "FormIcon", card, Unplaced(), Color::White()));
    TextLabel& title = AddHeading(app, "Title", card, Unplaced(), "", 46, AppStyle::DarkInk);
    title.verticalAlignment = TextVerticalAlign::Middle;
    e.title = Ref<TextLabel>(title);
    e.objectiveStateIcon = Ref<Image>(
        UiFactory::CreateImage(app.scene, "StateIcon", card, Unplaced(), Color::White()));
    e.objectiveResultText =
        Ref<TextLabel>(AddText(app, "Result", card, Unplaced(), "", 34, AppStyle::DarkInk));
    // After a failed verdict: what was wrong, in the terms of the case.
    SceneObject& explanation = UiFactory::CreateElement(app.scene, "Explanation", card, Unplaced());
    AddHeading(app, "Heading", explanation, AlongTop(50),
               app.texts.Text("evaluation.explanationTitle"), 32, AppStyle::DarkInk);
    e.explanation = Ref<SceneObject>(explanation);
    e.explanationText = Ref<TextLabel>(
        AddText(app, "Text", explanation, UiFactory::Fill(0, 60, 0, 0), "", 30, AppStyle::DarkInk));
    for (std::size_t i = 0; i < AppContent::CaseCount; ++i) {
        e.explanations[i] = app.texts.cases[i].explanations;
    }
    explanation.SetActive(false);
    e.successIcon = Icons::Success();
    e.failureIcon = Icons::Failure();
    screen.AddComponent<PreConclusionScreen>().SetElements(e);

    Button& next =
        AddButton(app, "NextButton", screen, Unplaced(), app.texts.Text("evaluation.next"), 36);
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

    // The card under the heading, the administration's form and title at its top, the verdict
    // beside its mark, the explanation under it; the way on at the foot of the screen.
    AddReflow(screen, [heading, card = Ref<SceneObject>(card),
                       icon = Ref<SceneObject>(e.galenicFormIcon->Object()),
                       title = Ref<SceneObject>(e.title->Object()),
                       state = Ref<SceneObject>(e.objectiveStateIcon->Object()),
                       result = Ref<SceneObject>(e.objectiveResultText->Object()),
                       next = Ref<SceneObject>(next.Object()),
                       explanationArea = e.explanation](const UiRect& area) {
        UiRect rest = area;
        Place(heading, Inset(CutTop(rest, 150), {60, 60, 60, 10}));
        const float side = area.width >= 1800 ? 200.0f : 60.0f;
        rest = Inset(rest, {side, 0, side, 30});
        Place(next, Anchor(CutBottom(rest, 90, 20), {0.5f, 0}, {400, 90}));
        Place(card, rest);
        UiRect inside = Inset(Inner(rest), {60, 40, 60, 20});
        UiRect header = CutTop(inside, inside.width >= 1200 ? 110.0f : 130.0f, 30);
        Place(icon, Anchor(CutLeft(header, 110, 30), {0, 0.5f}, {110, 110}));
        // One line in the middle of the header, or two filling it on a narrower card.
        Place(title, header);
        const UiRect mark = CutLeft(inside, 160, 40);
        Place(state, {mark.x, mark.y + 20, 160, 160});
        Place(result, CutTop(inside, std::max(300.0f, (inside.height - 10) / 2), 10));
        Place(explanationArea, inside);
    });
}
