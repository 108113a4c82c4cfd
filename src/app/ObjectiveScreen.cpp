/*
 * Lays out one card per clinical case in two columns and wires each to the matching
 * ObjectiveSelection method. The selection gets both main boards before any card is wired, and
 * texts, cards and methods are matched by the same index.
 */
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/BackButton.hpp"
#include "app/KeyboardFocus.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "screens/entry/ObjectiveSelection.hpp"

#include <string>

using namespace platform;

// The four clinical cases as four cards; choosing one records its objective and opens the main
// board of the entry mode.
void BuildObjectiveScreen(AppBuild& app) {
    SceneObject& screen = *app.objective;
    auto& selection = screen.AddComponent<ObjectiveSelection>();
    selection.SetMainBoards(app.classBoard, app.freeBoard);
    AddHeading(app, "Title", screen, Box(0, 90, 1920, 90), app.texts.Text("objective.title"), 60,
               AppStyle::Accent, true);

    // Indexed in step with app.texts.cases, so it needs an entry for each case up to
    // AppContent::CaseCount.
    void (ObjectiveSelection::*const choose[])() = {
        &ObjectiveSelection::OnObjective1, &ObjectiveSelection::OnObjective2,
        &ObjectiveSelection::OnObjective3, &ObjectiveSelection::OnObjective4};
    for (std::size_t i = 0; i < AppContent::CaseCount; ++i) {
        // Column from the remainder, row from the integer division: i = 3 gives x 980 and y 640,
        // so that card ends at 1800 by 1000.
        const float x = 120.0f + static_cast<float>(i % 2) * 860.0f;
        const float y = 240.0f + static_cast<float>(i / 2) * 400.0f;
        const std::string name = "Objective" + std::to_string(i + 1);
        // The button's own label stays empty, since the title and the description are added as its
        // children.
        Button& card = AddButton(app, name, screen, Box(x, y, 820, 360), "");
        SceneObject& object = card.Object();
        if (i == 0) {
            FocusWhenShown(screen, card);
        }
        AddHeading(app, "CaseTitle", object, Box(40, 30, 740, 60), app.texts.cases[i].title, 40,
                   AppStyle::DarkInk);
        AddText(app, "CaseText", object, Box(40, 110, 740, 230), app.texts.cases[i].description, 30,
                AppStyle::DarkInk);
        CallsOnClick(card, selection, choose[i]);
    }
    AddBackButton(app, screen, [entry = Ref<SceneObject>(app.entry)] { return entry.Get(); });
}
