// The evaluation's builder: the verdict's card, filled by PreConclusionScreen
// (screens/evaluation).
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/ui/Icons.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/evaluation/PreConclusionScreen.hpp"

#include <algorithm>

using namespace platform;
using namespace ScreenLayout;

namespace {

// The card's margins and the room between its rows.
constexpr float CardSide = 60;
constexpr float CardEnd = 40;
constexpr float RowGap = 30;
constexpr float IconSize = 110;
constexpr float MarkSize = 160;
constexpr float MarkGap = 40;
// The explanation stands a little further from the verdict, its text close under its heading.
constexpr float ExplanationGap = 40;
constexpr float HeadingGap = 10;

// What the card holds and how tall each of its rows is for a card of a given width: the
// administration's form and title, the verdict beside its mark, and after a failed verdict the
// explanation's heading and text, aligned with the verdict.
struct VerdictCard {
    Ref<TextLabel> title;
    Ref<TextLabel> verdict;
    Ref<SceneObject> explanation;
    Ref<TextLabel> explanationHeading;
    Ref<TextLabel> explanationText;
    Ref<SceneObject> icon;
    Ref<SceneObject> mark;

    struct Rows {
        float header = 0;
        float verdict = 0;
        bool oneLineVerdict = true;
        float explanationHeading = 0;
        float explanationText = 0;
        bool explained = false;
    };

    static float TextWidth(float cardWidth) {
        return std::max(0.0f, cardWidth - 2 * CardSide - MarkSize - MarkGap);
    }

    // The margins and gaps around the rows.
    static float Fixed(bool explained) {
        return 2 * CardEnd + RowGap + (explained ? ExplanationGap + HeadingGap : 0);
    }

    static float Height(const Rows& rows) {
        return Fixed(rows.explained) + rows.header + rows.verdict +
               (rows.explained ? rows.explanationHeading + rows.explanationText : 0);
    }

    // The rows for the texts drawn at this text scale.
    Rows MeasureAtScale(float width, float textScale) const {
        const auto measure = [textScale](const Ref<TextLabel>& label, float at) {
            const TextLabel* l = label.Get();
            return l != nullptr ? l->MeasureAt(at, textScale) : TextLabel::Extent{};
        };
        Rows rows;
        const float textWidth = TextWidth(width);
        rows.header = std::max(
            IconSize,
            measure(title, std::max(0.0f, width - 2 * CardSide - IconSize - RowGap)).height);
        const TextLabel::Extent verdictText = measure(verdict, textWidth);
        rows.verdict = std::max(MarkSize, verdictText.height);
        rows.oneLineVerdict = verdictText.lines <= 1;
        rows.explained = explanation && explanation->ActiveSelf();
        if (rows.explained) {
            rows.explanationHeading = measure(explanationHeading, textWidth).height;
            rows.explanationText = measure(explanationText, textWidth).height;
        }
        return rows;
    }

    // The rows as tall as their texts at the size they are drawn; where the height allowed is
    // shorter, for the texts at the largest size between their own and that one that it holds,
    // which the labels then draw them at.
    Rows Measure(float width, float allowed) const {
        const float asked = title ? title->TextScale() : 1.0f;
        Rows rows = MeasureAtScale(width, asked);
        if (Height(rows) <= allowed || asked <= 1.0f) {
            return rows;
        }
        float fits = 1.0f;
        float overflows = asked;
        rows = MeasureAtScale(width, fits);
        while (Height(rows) <= allowed && overflows - fits > 0.01f) {
            const float middle = (fits + overflows) / 2;
            const Rows tried = MeasureAtScale(width, middle);
            if (Height(tried) <= allowed) {
                fits = middle;
                rows = tried;
            } else {
                overflows = middle;
            }
        }
        return rows;
    }

    // Places the rows in the card, laid out at (0, 0) and `width` wide.
    void Place(const Rows& rows, float width) const {
        UiRect inside = Inset({0, 0, width, Height(rows)}, {CardSide, CardEnd, CardSide, CardEnd});
        UiRect header = CutTop(inside, rows.header, RowGap);
        ScreenLayout::Place(
            icon, Anchor(CutLeft(header, IconSize, RowGap), {0, 0.5f}, {IconSize, IconSize}));
        // One line in the middle of the header, or more filling it on a narrower card.
        ScreenLayout::Place(title->Object(), header);
        UiRect row = CutTop(inside, rows.verdict, ExplanationGap);
        const UiRect markColumn = CutLeft(row, MarkSize, MarkGap);
        ScreenLayout::Place(verdict->Object(), row);
        // A one-line verdict stands level with the middle of its mark, a longer one beside it
        // from its top. Counted as the label lays it out in its row: a row as tall as the mark
        // may hold the verdict on more lines at a larger text size than the one measured.
        const std::shared_ptr<const TextLayout> drawn = verdict->Layout();
        const bool oneLine = drawn ? drawn->lines.size() <= 1 : rows.oneLineVerdict;
        ScreenLayout::Place(mark,
                            Anchor(markColumn, {0.5f, oneLine ? 0.5f : 0}, {MarkSize, MarkSize}));
        verdict->verticalAlignment = oneLine ? TextVerticalAlign::Middle : TextVerticalAlign::Top;
        if (rows.explained) {
            inside.x = row.x;
            inside.width = row.width;
            ScreenLayout::Place(explanation, inside);
            UiRect parts = Inner(inside);
            ScreenLayout::Place(explanationHeading->Object(),
                                CutTop(parts, rows.explanationHeading, HeadingGap));
            ScreenLayout::Place(explanationText->Object(), parts);
        }
    }
};

} // namespace

// The verdict over the finished run: the administration, the message and its mark; going on
// leaves the run for the end screen.
TextLabel& BuildEvaluationScreen(AppBuild& app) {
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
    TextLabel& explanationHeading =
        AddHeading(app, "Heading", explanation, Unplaced(),
                   app.texts.Text("evaluation.explanationTitle"), 32, AppStyle::DarkInk);
    e.explanation = Ref<SceneObject>(explanation);
    e.explanationText =
        Ref<TextLabel>(AddText(app, "Text", explanation, Unplaced(), "", 30, AppStyle::DarkInk));
    e.cases = app.texts.cases;
    explanation.SetActive(false);
    e.successIcon = Icons::Success();
    e.failureIcon = Icons::Failure();
    // Added before the screen's layout: when the screen is shown, the verdict and the
    // explanation are written before the layout measures them.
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

    const VerdictCard content{e.title,
                              e.objectiveResultText,
                              e.explanation,
                              Ref<TextLabel>(explanationHeading),
                              e.explanationText,
                              Ref<SceneObject>(e.galenicFormIcon->Object()),
                              Ref<SceneObject>(e.objectiveStateIcon->Object())};
    // The heading with room under it, the way on at the foot of the screen, and between them the
    // card as tall as what it holds, in the middle of the room.
    AddReflow(screen, [heading, card = Ref<SceneObject>(card),
                       next = Ref<SceneObject>(next.Object()), content](const UiRect& area) {
        UiRect rest = area;
        Place(heading, Inset(CutTop(rest, 150, 40), {60, 50, 60, 0}));
        const float side = area.width >= 1800 ? 200.0f : 60.0f;
        rest = Inset(rest, {side, 0, side, 30});
        Place(next, Anchor(CutBottom(rest, 90, 40), {0.5f, 0}, {400, 90}));
        const VerdictCard::Rows rows = content.Measure(rest.width, rest.height);
        Place(card, Anchor(rest, {0.5f, 0.5f}, {rest.width, VerdictCard::Height(rows)}));
        content.Place(rows, rest.width);
    });
    return *e.objectiveResultText;
}
