// The case screen's builder: one card per clinical case, wired to ObjectiveSelection
// (screens/entry), which records the case and opens its main board.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/entry/CasePages.hpp"
#include "app/ui/BackButton.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/OneSize.hpp"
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

namespace {

// The skipped case files named on the screen; the log names every one.
constexpr std::size_t NoticeLines = 3;

} // namespace

// The clinical cases as cards, four at a time two by two (one above the other in a window taller
// than wide), with the buttons that turn the pages when there are more; choosing one records its
// objective and opens the main board of the entry mode. Under them, the case files skipped for a
// fault, for the teacher who wrote them.
void BuildObjectiveScreen(AppBuild& app) {
    SceneObject& screen = *app.objective;
    auto& selection = screen.AddComponent<ObjectiveSelection>();
    selection.SetMainBoards(app.classBoard, app.freeBoard);
    const Ref<SceneObject> title(AddHeading(app, "Title", screen, Unplaced(),
                                            app.texts.Text("objective.title"), 60, AppStyle::Accent,
                                            true)
                                     .Object());

    struct Card {
        Ref<SceneObject> card, title, text;
    };
    std::vector<Card> cards;
    auto& pages = screen.AddComponent<CasePages>();
    for (std::size_t i = 0; i < app.texts.cases.size(); ++i) {
        const AppCase& lessonCase = app.texts.cases[i];
        const std::string name = "Objective" + std::to_string(i + 1);
        Button& card = AddButton(app, name, screen, Unplaced(), "");
        SceneObject& object = card.Object();
        if (i == 0) {
            FocusWhenShown(screen, card);
        }
        TextLabel& caseTitle = AddHeading(app, "CaseTitle", object, Unplaced(), lessonCase.title,
                                          40, AppStyle::DarkInk);
        TextLabel& caseText = AddText(app, "CaseText", object, Unplaced(), lessonCase.description,
                                      30, AppStyle::DarkInk);
        cards.push_back({Ref<SceneObject>(object), Ref<SceneObject>(caseTitle.Object()),
                         Ref<SceneObject>(caseText.Object())});
        pages.cards.emplace_back(object);
        card.onClick.AddListener(
            [selection = Ref<ObjectiveSelection>(selection), answer = lessonCase.answer] {
                if (ObjectiveSelection* s = selection.Get()) {
                    s->SetSessionObjective(answer);
                }
            });
    }
    // The cards read as one set: their titles at one size, their texts at another.
    std::vector<TextLabel*> titles;
    std::vector<TextLabel*> texts;
    for (const Card& c : cards) {
        titles.push_back(c.title->GetComponent<TextLabel>());
        texts.push_back(c.text->GetComponent<TextLabel>());
    }
    DrawAtOneSize(titles);
    DrawAtOneSize(texts);
    const bool paged = pages.PageCount() > 1;
    Button& previous = AddButton(app, "PreviousCases", screen, Unplaced(),
                                 app.texts.Text("objective.previous"), 30);
    Button& next =
        AddButton(app, "NextCases", screen, Unplaced(), app.texts.Text("objective.next"), 30);
    TextLabel& pageNumber =
        AddText(app, "CasePage", screen, Unplaced(), "", 28, AppStyle::Muted, true);
    CallsOnClick(previous, pages, &CasePages::PreviousPage);
    CallsOnClick(next, pages, &CasePages::NextPage);
    pages.previous = Ref<Button>(previous);
    pages.next = Ref<Button>(next);
    pages.pageNumber = Ref<TextLabel>(pageNumber);
    pages.pageFormat = app.texts.Text("objective.page");
    for (SceneObject* control : {&previous.Object(), &next.Object(), &pageNumber.Object()}) {
        control->SetActive(paged);
    }

    std::string noticeText;
    const std::vector<CaseFileFault>& faults = app.texts.caseFaults;
    for (std::size_t i = 0; i < faults.size() && i < NoticeLines; ++i) {
        noticeText += (i > 0 ? "\n" : "") + CaseFaultNotice(app.texts, faults[i]);
    }
    if (faults.size() > NoticeLines) {
        std::string more = app.texts.Text("cases.moreFaults");
        if (const std::size_t at = more.find("{0}"); at != std::string::npos) {
            more.replace(at, 3, std::to_string(faults.size() - NoticeLines));
        }
        noticeText += "\n" + more;
    }
    TextLabel& notice =
        AddText(app, "CaseFileNotice", screen, Unplaced(), noticeText, 22, AppStyle::Accent);
    notice.Object().SetActive(!faults.empty());
    const auto noticeLines = static_cast<float>(std::min(faults.size(), NoticeLines + 1));

    const Ref<SceneObject> back(AddBackButton(app, screen, [entry = Ref<SceneObject>(app.entry)] {
                                    return entry.Get();
                                }).Object());

    AddReflow(screen, [=, previous = Ref<SceneObject>(previous.Object()),
                       next = Ref<SceneObject>(next.Object()),
                       pageNumber = Ref<SceneObject>(pageNumber.Object()),
                       notice = Ref<SceneObject>(notice.Object())](const UiRect& area) {
        const bool portrait = IsPortrait(area.Size());
        // A skipped file's path and fault take a line of a wide window, two of a narrow one.
        const float noticeHeight = noticeLines * (portrait ? 60.0f : 30.0f);
        // Pages and notices take their room from the title's band and the margins first.
        const bool crowded = paged || noticeHeight > 0;
        UiRect rest = area;
        const UiRect top = CutTop(rest, portrait ? 240 : (crowded ? 140 : 180));
        Place(back, BackButtonPlace(area));
        Place(title, portrait  ? Inset(top, {60, 140, 60, 0})
                     : crowded ? Inset(top, {320, 50, 320, 0})
                               : Inset(top, {320, 90, 320, 0}));
        const float side = area.width < 1800 ? 60.0f : 120.0f;
        rest = Inset(rest, {side, portrait ? 0.0f : (crowded ? 10.0f : 30.0f), side,
                            crowded ? 20.0f : 40.0f});
        if (noticeHeight > 0) {
            Place(notice, CutBottom(rest, noticeHeight, 10));
        }
        if (paged) {
            const std::vector<UiRect> row =
                Row(CutBottom(rest, 70, 20), {Fixed(360), Share(), Fixed(360)}, 30);
            Place(previous, row[0]);
            Place(pageNumber, Inset(row[1], {0, 18, 0, 0}));
            Place(next, row[2]);
        }
        const float gap = crowded ? 24.0f : (portrait ? 30.0f : 40.0f);
        std::vector<UiRect> cells;
        if (portrait) {
            cells = EqualColumn(rest, static_cast<int>(CasePages::PerPage), gap);
        } else {
            for (const UiRect& row : EqualColumn(rest, 2, gap)) {
                for (const UiRect& cell : EqualRow(row, 2, gap)) {
                    cells.push_back(cell);
                }
            }
        }
        // A card takes its place on its own page.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const UiRect& cell = cells[i % cells.size()];
            Place(cards[i].card, cell);
            UiRect inside = Inset(Inner(cell), {36, 24, 36, 12});
            // A narrow card gives its title two lines.
            Place(cards[i].title, CutTop(inside, inside.width < 660 ? 110 : 60, 12));
            Place(cards[i].text, inside);
        }
    });
}
