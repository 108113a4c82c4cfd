// The case screen's builder: one card per clinical case, wired to ObjectiveSelection
// (screens/entry), which records the case and opens its main board.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/ui/BackButton.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "screens/entry/ObjectiveSelection.hpp"

#include <string>
#include <vector>

using namespace platform;
using namespace ScreenLayout;

// The four clinical cases as four cards, two by two (one above the other in a window taller than
// wide); choosing one records its objective and opens the main board of the entry mode.
void BuildObjectiveScreen(AppBuild& app) {
    SceneObject& screen = *app.objective;
    auto& selection = screen.AddComponent<ObjectiveSelection>();
    selection.SetMainBoards(app.classBoard, app.freeBoard);
    const Ref<SceneObject> title(AddHeading(app, "Title", screen, Unplaced(),
                                            app.texts.Text("objective.title"), 60, AppStyle::Accent,
                                            true)
                                     .Object());

    void (ObjectiveSelection::*const choose[])() = {
        &ObjectiveSelection::OnObjective1, &ObjectiveSelection::OnObjective2,
        &ObjectiveSelection::OnObjective3, &ObjectiveSelection::OnObjective4};
    struct Card {
        Ref<SceneObject> card, title, text;
    };
    std::vector<Card> cards;
    for (std::size_t i = 0; i < AppContent::CaseCount; ++i) {
        const std::string name = "Objective" + std::to_string(i + 1);
        Button& card = AddButton(app, name, screen, Unplaced(), "");
        SceneObject& object = card.Object();
        if (i == 0) {
            FocusWhenShown(screen, card);
        }
        TextLabel& caseTitle = AddHeading(app, "CaseTitle", object, Unplaced(),
                                          app.texts.cases[i].title, 40, AppStyle::DarkInk);
        TextLabel& caseText = AddText(app, "CaseText", object, Unplaced(),
                                      app.texts.cases[i].description, 30, AppStyle::DarkInk);
        cards.push_back({Ref<SceneObject>(object), Ref<SceneObject>(caseTitle.Object()),
                         Ref<SceneObject>(caseText.Object())});
        CallsOnClick(card, selection, choose[i]);
    }
    const Ref<SceneObject> back(AddBackButton(app, screen, [entry = Ref<SceneObject>(app.entry)] {
                                    return entry.Get();
                                }).Object());

    AddReflow(screen, [=](const UiRect& area) {
        const bool portrait = IsPortrait(area.Size());
        UiRect rest = area;
        const UiRect top = CutTop(rest, portrait ? 240 : 180);
        Place(back, BackButtonPlace(area));
        Place(title, portrait ? Inset(top, {60, 140, 60, 0}) : Inset(top, {320, 90, 320, 0}));
        const float side = area.width < 1800 ? 60.0f : 120.0f;
        rest = Inset(rest, {side, portrait ? 0.0f : 30.0f, side, 40});
        std::vector<UiRect> cells;
        if (portrait) {
            cells = EqualColumn(rest, static_cast<int>(cards.size()), 30);
        } else {
            for (const UiRect& row : EqualColumn(rest, 2, 40)) {
                for (const UiRect& cell : EqualRow(row, 2, 40)) {
                    cells.push_back(cell);
                }
            }
        }
        for (std::size_t i = 0; i < cards.size() && i < cells.size(); ++i) {
            Place(cards[i].card, cells[i]);
            UiRect inside = Inset(Inner(cells[i]), {36, 24, 36, 12});
            // A narrow card gives its title two lines.
            Place(cards[i].title, CutTop(inside, inside.width < 660 ? 110 : 60, 12));
            Place(cards[i].text, inside);
        }
    });
}
