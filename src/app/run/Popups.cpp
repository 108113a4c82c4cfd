// The popups' builder: the explanations' and definitions' PopupPanel (screens/glossary), the
// overdose warning (OverdoseWarningPopup) and the free entry's welcome (FreeEntryWlelcomePopup,
// screens/popups), the quit question and the contact's links.
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/ui/Icons.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/LinkButtons.hpp"
#include "app/ui/OneSize.hpp"
#include "app/ui/PagedText.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UrlOpener.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/GlossaryContent.hpp"
#include "screens/glossary/LinkOpener.hpp"
#include "screens/glossary/MailOpener.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "screens/mainboard/MainBoard.hpp"
#include "screens/popups/FreeEntryWlelcomePopup.hpp"
#include "screens/popups/LessonPopupContent.hpp"
#include "screens/popups/OverdoseWarningPopup.hpp"
#include "substance/Types.hpp"
#include "widgets/ui/SimpleSpriteToggle.hpp"

#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace ScreenLayout;
using Quillon::Substance::DrugType;

namespace {

// A card's parts: a title across its top, its text between the card's margins, and a row of
// answers at its foot.
struct CardParts {
    UiRect title;
    UiRect text;
    UiRect answers;
};

CardParts LayOutCard(Vector2 size, bool titled) {
    UiRect inside = Inset({0, 0, size.x, size.y}, {0, titled ? 40.0f : 50.0f, 0, 40});
    CardParts parts;
    if (titled) {
        parts.title = CutTop(inside, 70, 30);
    }
    inside = Inset(inside, {60, 0, 60, 0});
    parts.answers = CutBottom(inside, 90, 20);
    parts.text = inside;
    return parts;
}

// The one answer in the middle of its row.
UiRect OneAnswer(const UiRect& answers) {
    return Anchor(answers, {0.5f, 0}, {360, 90});
}

// Two answers side by side across their row.
std::vector<UiRect> TwoAnswers(const UiRect& answers) {
    return EqualRow(Inset(answers, {20, 0, 20, 0}), 2, 60);
}

struct TextPanel {
    PopupPanel& panel;
    Button& close;
};

// Pages for a text too long for the card: the pages over the page number and its dots, the
// previous and next buttons on each side of the close button.
void AddPaging(AppBuild& app, SceneObject& popup, SceneObject& card, TextLabel& text,
               UiRect textArea, const UiRect& answers) {
    const UiRect pages = CutTop(textArea, 310, 7);
    const UiRect pageLine = CutTop(textArea, 40);
    auto& paging = card.AddComponent<PagedText>();
    paging.source = Ref<TextLabel>(text);
    // Outside the card, which pops in and out, so that it measures at full size.
    TextLabel& measure =
        AddText(app, "PageMeasure", popup, UiFactory::At({0.5f, 0.5f}, pages.Size()), "",
                text.fontSize, Color(0, 0, 0, 0));
    measure.SetEnabled(false);
    // It measures the pages at the presentation size, never shrunk to its box.
    measure.shrinkToFit = false;
    paging.measure = Ref<TextLabel>(measure);
    SceneObject& pagesArea = UiFactory::CreateElement(app.scene, "Pages", card, Unplaced());
    Place(pagesArea, pages);
    paging.pagesArea = Ref<SceneObject>(pagesArea);
    SceneObject& navigation =
        UiFactory::CreateElement(app.scene, "Paging", card, UiFactory::Fill());
    navigation.SetActive(false);
    paging.navigation = Ref<SceneObject>(navigation);

    // The dots in the middle of their line, the page number "n / N" after them.
    const UiRect dotsRect = Anchor(pageLine, {0.5f, 0.5f}, {200, 30});
    SceneObject& dots = UiFactory::CreateElement(app.scene, "Dots", navigation, Unplaced());
    Place(dots, dotsRect);
    paging.dots = Ref<Transform>(dots.GetTransform());
    SceneObject& dot = app.scene.CreateTemplate("PageDot");
    dot.AddComponent<LayoutRect>().Configure(UiFactory::At({0.5f, 0.5f}, {22, 22}));
    dot.AddComponent<Image>().raycastTarget = false;
    auto& dotToggle = dot.AddComponent<SimpleSpriteToggle>();
    dotToggle.SetSprites(Icons::PageDot(true), Icons::PageDot(false));
    paging.dotTemplate = Ref<SimpleSpriteToggle>(dotToggle);
    UiRect number = pageLine;
    CutLeft(number, dotsRect.x + dotsRect.width - pageLine.x, 4);
    const std::vector<UiRect> parts = Row(number, {Fixed(50), Fixed(22), Fixed(50), Share()}, 4);
    const auto pageText = [&](const char* name, const UiRect& rect,
                              std::string shown) -> TextLabel& {
        TextLabel& label =
            AddText(app, name, navigation, Unplaced(), std::move(shown), 26, AppStyle::DarkInk);
        Place(label.Object(), rect);
        return label;
    };
    TextLabel& current = pageText("CurrentPage", parts[0], "");
    current.alignment = TextAlign::Right;
    pageText("Slash", parts[1], "/").alignment = TextAlign::Center;
    paging.currentPage = Ref<TextLabel>(current);
    paging.pageCount = Ref<TextLabel>(pageText("PageCount", parts[2], ""));
    paging.preparePage = [glossary = &app.glossary](TextLabel& page) {
        LinkToGlossary(glossary, page);
    };

    const std::vector<UiRect> ends = Row(answers, {Fixed(260), Share(), Fixed(260)});
    Button& previous =
        AddButton(app, "PreviousPage", navigation, Unplaced(), app.texts.Text("popup.previous"));
    Place(previous.Object(), ends[0]);
    CallsOnClick(previous, paging, &PagedText::PreviousPage);
    paging.previousButton = Ref<Button>(previous);
    Button& next = AddButton(app, "NextPage", navigation, Unplaced(), app.texts.Text("popup.next"));
    Place(next.Object(), ends[2]);
    CallsOnClick(next, paging, &PagedText::NextPage);
    paging.nextButton = Ref<Button>(next);
    DrawButtonsAtOneSize({&previous, &next});
}

// A popup of one text and its close button; a text longer than the card is paged.
TextPanel AddTextPanel(AppBuild& app, SceneObject& popup) {
    const Vector2 size{1100, 560};
    const CardParts parts = LayOutCard(size, false);
    SceneObject& card = AddPopupCard(app, popup, size.x, size.y);
    TextLabel& text = AddText(app, "Description", card, Unplaced(), "", 34, AppStyle::DarkInk);
    Place(text.Object(), parts.text);
    // A word of an explanation or a definition opens its own definition.
    LinkToGlossary(app, text);
    AddPaging(app, popup, card, text, parts.text, parts.answers);
    Button& close = AddCloseButton(app, card, Unplaced(), app.texts.Text("popup.close"));
    Place(close.Object(), OneAnswer(parts.answers));
    FocusWhenShown(popup, close);
    auto& panel = popup.AddComponent<PopupPanel>();
    panel.SetHideAction([popup = Ref<SceneObject>(popup)] { Hide(popup.Get()); });
    panel.SetDescriptionLabel(&text);
    panel.SetCloseButton(&close);
    close.onClick.AddListener([panel = Ref<PopupPanel>(panel)] {
        if (PopupPanel* p = panel.Get()) {
            p->ClosePopup();
        }
    });
    return {panel, close};
}

// The timed explanations and the glossary's definitions, in two popups: a definition opened
// over an explanation leaves it as it was, and its close does not count as the explanation's.
TextPanel BuildTextPopups(AppBuild& app) {
    const TextPanel explanations = AddTextPanel(app, *app.textPopup);
    PopupPanel& definitions = AddTextPanel(app, *app.definitionPopup).panel;
    for (PopupPanel* panel : {&explanations.panel, &definitions}) {
        panel->SetDefinitionController(&app.glossary);
    }
    app.glossary.SetPopup(&definitions);
    return explanations;
}

// A card's title, centred across its top.
void AddTitle(AppBuild& app, SceneObject& card, const UiRect& rect, const char* key, Color color) {
    Place(AddHeading(app, "Title", card, Unplaced(), app.texts.Text(key), 48, color, true).Object(),
          rect);
}

// A button of a card at its place in the answers' row.
Button& AddAnswer(AppBuild& app, SceneObject& card, const char* name, const UiRect& rect,
                  const char* key) {
    Button& button = AddButton(app, name, card, Unplaced(), app.texts.Text(key));
    Place(button.Object(), rect);
    return button;
}

// The warning of the learner's drug; going on administers from the board that opened it.
void BuildOverdosePopup(AppBuild& app) {
    SceneObject& popup = *app.overdosePopup;
    const Vector2 size{1100, 600};
    const CardParts parts = LayOutCard(size, true);
    SceneObject& card = AddPopupCard(app, popup, size.x, size.y);
    AddTitle(app, card, parts.title, "overdose.title", AppStyle::Danger);
    const LessonPopupContent& lesson = FrenchLessonPopups();
    auto warning = [&](const char* name, DrugType drug) {
        const auto found = lesson.overdoseWarnings.find(drug);
        TextLabel& text = AddText(app, name, card, Unplaced(),
                                  found != lesson.overdoseWarnings.end() ? found->second : "", 32,
                                  AppStyle::DarkInk);
        Place(text.Object(), parts.text);
        return &text;
    };
    popup.AddComponent<OverdoseWarningPopup>().SetTexts(warning("PataText", DrugType::Patarémacol),
                                                        warning("PhorText", DrugType::Phormine));
    const std::vector<UiRect> answers = TwoAnswers(parts.answers);
    Button& back = AddAnswer(app, card, "BackButton", answers[0], "overdose.back");
    Button& go = AddAnswer(app, card, "ContinueButton", answers[1], "overdose.continue");
    DrawButtonsAtOneSize({&back, &go});
    go.Object().GetComponent<Image>()->color = AppStyle::Danger;
    FocusWhenShown(popup, back);
    PressOnEscape(back);
    HidesOnClick(back, popup);
    HidesOnClick(go, popup);
    go.onClick.AddListener([classBoard = Ref<SceneObject>(app.classBoard),
                            freeBoard = Ref<SceneObject>(app.freeBoard)] {
        for (const Ref<SceneObject>& board : {classBoard, freeBoard}) {
            if (board && board->ActiveSelf()) {
                board->GetComponent<MainBoard>()->Administer();
                return;
            }
        }
    });
}

void BuildWelcomePopup(AppBuild& app) {
    SceneObject& popup = *app.welcomePopup;
    const Vector2 size{1100, 520};
    const CardParts parts = LayOutCard(size, false);
    SceneObject& card = AddPopupCard(app, popup, size.x, size.y);
    card.SetActive(false);
    Place(AddText(app, "Welcome", card, Unplaced(), FrenchLessonPopups().freeEntryWelcome, 34,
                  AppStyle::DarkInk)
              .Object(),
          parts.text);
    Button& close = AddCloseButton(app, card, Unplaced(), app.texts.Text("welcome.close"));
    Place(close.Object(), OneAnswer(parts.answers));
    FocusWhenShown(popup, close);
    HidesOnClick(close, popup);
    popup.AddComponent<FreeEntryWlelcomePopup>().SetContent(&card);
}

// Who made the app and where to learn more: the address opens a pre-filled mail, the web links
// the browser. Addresses and links are content, so a teacher can change them.
void BuildContactPopup(AppBuild& app) {
    app.contactPopup = &AddPopup(app, "ContactPopup");
    SceneObject& popup = *app.contactPopup;
    const Vector2 size{1100, 640};
    CardParts parts = LayOutCard(size, true);
    SceneObject& card = AddPopupCard(app, popup, size.x, size.y);
    AddTitle(app, card, parts.title, "contact.title", AppStyle::DarkInk);
    // Who to write to, then the web links under it.
    TextLabel& contact = AddText(app, "ContactText", card, Unplaced(),
                                 app.texts.Text("contact.text"), 32, AppStyle::DarkInk);
    Place(contact.Object(), CutTop(parts.text, 150, 20));
    contact.raycastTarget = true;
    auto& mail = contact.Object().AddComponent<MailOpener>();
    contact.Object().AddComponent<LinkButtons>().action =
        [mail = Ref<MailOpener>(mail)](const std::string& identifier) {
            if (const MailOpener* opener = mail.Get()) {
                opener->OpenLink(identifier);
            }
        };
    TextLabel& links = AddText(app, "WebLinks", card, Unplaced(), app.texts.Text("contact.links"),
                               32, AppStyle::DarkInk);
    Place(links.Object(), parts.text);
    links.raycastTarget = true;
    links.Object().AddComponent<LinkOpener>();
    links.Object().AddComponent<LinkButtons>().action = [](const std::string& identifier) {
        UrlOpener::Open(identifier);
    };
    Button& close = AddCloseButton(app, card, Unplaced(), app.texts.Text("popup.close"));
    Place(close.Object(), OneAnswer(parts.answers));
    FocusWhenShown(popup, close);
    HidesOnClick(close, popup);
}

// Over the run, which it pauses: staying closes it and lets the run go on, leaving goes back to
// the start of the lesson.
std::pair<Button&, Button&> BuildQuitPopup(AppBuild& app) {
    SceneObject& popup = *app.quitPopup;
    const Vector2 size{1100, 440};
    const CardParts parts = LayOutCard(size, true);
    SceneObject& card = AddPopupCard(app, popup, size.x, size.y);
    AddTitle(app, card, parts.title, "quit.title", AppStyle::Danger);
    Place(AddText(app, "Question", card, Unplaced(), app.texts.Text("quit.question"), 34,
                  AppStyle::DarkInk)
              .Object(),
          parts.text);
    const std::vector<UiRect> answers = TwoAnswers(parts.answers);
    Button& stay = AddAnswer(app, card, "StayButton", answers[0], "quit.stay");
    stay.Object().GetComponent<Image>()->color = AppStyle::Accent;
    Button& leave = AddAnswer(app, card, "LeaveButton", answers[1], "quit.leave");
    DrawButtonsAtOneSize({&stay, &leave});
    leave.Object().GetComponent<Image>()->color = AppStyle::Danger;
    FocusWhenShown(popup, stay);
    PressOnEscape(stay);
    HidesOnClick(stay, popup);
    return {stay, leave};
}

} // namespace

RunPopups BuildPopups(AppBuild& app) {
    const TextPanel explanations = BuildTextPopups(app);
    BuildOverdosePopup(app);
    BuildWelcomePopup(app);
    const auto [stay, leave] = BuildQuitPopup(app);
    BuildContactPopup(app);
    return {explanations.panel, explanations.close, stay, leave};
}
