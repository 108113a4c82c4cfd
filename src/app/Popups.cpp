/*
 * Fills the popups of the app and wires their buttons. BuildTextPopups makes two like panels, one
 * for timed explanations and one for glossary definitions, each with paging for long texts; the
 * overdose, welcome, quit and contact popups have layouts of their own. Closing a popup mostly
 * just hides it, while choices that affect a run go further: the overdose popup administers from
 * the active board, and the quit popup's buttons are handed back to the caller. BuildPopups runs
 * the builders in turn and returns references to the panel and buttons that its caller may still
 * wire.
 */
#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/AppScreens.hpp"
#include "app/Icons.hpp"
#include "app/KeyboardFocus.hpp"
#include "app/LinkButtons.hpp"
#include "app/PagedText.hpp"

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

using namespace platform;
using Quillon::Substance::DrugType;

namespace {

struct TextPanel {
    PopupPanel& panel;
    Button& close;
};

// Pages for a text too long for the card: the previous and next buttons on each side of the
// close button, the dots and the page number above it.
void AddPaging(AppBuild& app, SceneObject& popup, SceneObject& card, TextLabel& text) {
    // Shorter than the 360 of the unpaged text to make room for the navigation: pages end at 360
    // on the card, the dots run from 372 to 402, and the buttons start at 430.
    constexpr float PageHeight = 310;
    auto& paging = card.AddComponent<PagedText>();
    paging.source = Ref<TextLabel>(text);
    // Outside the card, which pops in and out, so that it measures at full size.
    TextLabel& measure =
        AddText(app, "PageMeasure", popup, UiFactory::At({0.5f, 0.5f}, {980, PageHeight}), "",
                text.fontSize, Color(0, 0, 0, 0));
    // Disabled and fully transparent, so that it is not seen. Its width of 980 and its font size
    // match the displayed text; otherwise its page breaks would not fit what is shown.
    measure.SetEnabled(false);
    // It measures the pages at the presentation size, never shrunk to its box.
    measure.shrinkToFit = false;
    paging.measure = Ref<TextLabel>(measure);
    paging.pagesArea = Ref<SceneObject>(
        UiFactory::CreateElement(app.scene, "Pages", card, Box(60, 50, 980, PageHeight)));
    SceneObject& navigation =
        UiFactory::CreateElement(app.scene, "Paging", card, UiFactory::Fill());
    // Starts hidden; the dots, the page numbers and both buttons hang under this one object, so
    // they can be shown and hidden together.
    navigation.SetActive(false);
    paging.navigation = Ref<SceneObject>(navigation);
    paging.dots = Ref<Transform>(
        UiFactory::CreateElement(app.scene, "Dots", navigation, Box(450, 372, 200, 30))
            .GetTransform());
    SceneObject& dot = app.scene.CreateTemplate("PageDot");
    dot.AddComponent<LayoutRect>().Configure(UiFactory::At({0.5f, 0.5f}, {22, 22}));
    dot.AddComponent<Image>().raycastTarget = false;
    auto& dotToggle = dot.AddComponent<SimpleSpriteToggle>();
    dotToggle.SetSprites(Icons::PageDot(true), Icons::PageDot(false));
    paging.dotTemplate = Ref<SimpleSpriteToggle>(dotToggle);
    TextLabel& current =
        AddText(app, "CurrentPage", navigation, Box(654, 367, 50, 40), "", 26, AppStyle::DarkInk);
    // Right-aligned in a box ending at 704, next to the slash at 708, so the current number keeps
    // close to the slash whether it has one digit or two.
    current.alignment = TextAlign::Right;
    AddText(app, "Slash", navigation, Box(708, 367, 22, 40), "/", 26, AppStyle::DarkInk).alignment =
        TextAlign::Center;
    paging.currentPage = Ref<TextLabel>(current);
    paging.pageCount = Ref<TextLabel>(
        AddText(app, "PageCount", navigation, Box(734, 367, 50, 40), "", 26, AppStyle::DarkInk));
    // Gives each page label passed in the glossary links that the description label has. It keeps
    // the address of app.glossary, so that controller must live as long as the popup.
    paging.preparePage = [glossary = &app.glossary](TextLabel& page) {
        LinkToGlossary(glossary, page);
    };
    Button& previous = AddButton(app, "PreviousPage", navigation, Box(60, 430, 260, 90),
                                 app.texts.Text("popup.previous"));
    CallsOnClick(previous, paging, &PagedText::PreviousPage);
    paging.previousButton = Ref<Button>(previous);
    Button& next = AddButton(app, "NextPage", navigation, Box(780, 430, 260, 90),
                             app.texts.Text("popup.next"));
    CallsOnClick(next, paging, &PagedText::NextPage);
    paging.nextButton = Ref<Button>(next);
}

// A popup of one text and its close button; a text longer than the card is paged.
TextPanel AddTextPanel(AppBuild& app, SceneObject& popup) {
    SceneObject& card = AddPopupCard(app, popup, 1100, 560);
    TextLabel& text =
        AddText(app, "Description", card, Box(60, 50, 980, 360), "", 34, AppStyle::DarkInk);
    // A word of an explanation or a definition opens its own definition.
    LinkToGlossary(app, text);
    AddPaging(app, popup, card, text);
    Button& close =
        AddCloseButton(app, card, Box(370, 430, 360, 90), app.texts.Text("popup.close"));
    FocusWhenShown(popup, close);
    auto& panel = popup.AddComponent<PopupPanel>();
    panel.SetHideAction([popup = Ref<SceneObject>(popup)] { Hide(popup.Get()); });
    panel.SetDescriptionLabel(&text);
    panel.SetCloseButton(&close);
    // The click goes through ClosePopup, not HidesOnClick as in the other popups, so that the
    // panel itself learns of the close; the hide action set above gives it the means to take the
    // popup off the screen.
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
    // Both panels know the glossary, since words are linked in definitions too, but its popup is
    // the second panel: a word opened from an explanation does not replace the explanation's text.
    app.glossary.SetPopup(&definitions);
    return explanations;
}

// The warning of the learner's drug; going on administers from the board that opened it.
void BuildOverdosePopup(AppBuild& app) {
    SceneObject& popup = *app.overdosePopup;
    SceneObject& card = AddPopupCard(app, popup, 1100, 600);
    AddHeading(app, "Title", card, Box(0, 40, 1100, 70), app.texts.Text("overdose.title"), 48,
               AppStyle::Danger, true);
    const LessonPopupContent& lesson = FrenchLessonPopups();
    // A drug without a warning gets an empty label, not a null one. Both texts use the same box,
    // so they are readable only one at a time.
    auto warning = [&](const char* name, DrugType drug) {
        const auto found = lesson.overdoseWarnings.find(drug);
        return &AddText(app, name, card, Box(60, 140, 980, 300),
                        found != lesson.overdoseWarnings.end() ? found->second : "", 32,
                        AppStyle::DarkInk);
    };
    popup.AddComponent<OverdoseWarningPopup>().SetTexts(warning("PataText", DrugType::Patarémacol),
                                                        warning("PhorText", DrugType::Phormine));
    Button& back =
        AddButton(app, "BackButton", card, Box(80, 470, 440, 90), app.texts.Text("overdose.back"));
    Button& go = AddButton(app, "ContinueButton", card, Box(580, 470, 440, 90),
                           app.texts.Text("overdose.continue"));
    go.Object().GetComponent<Image>()->color = AppStyle::Danger;
    // Focus and Escape both go to the button that backs out, so going on with an overdose takes a
    // deliberate move to the other one.
    FocusWhenShown(popup, back);
    PressOnEscape(back);
    HidesOnClick(back, popup);
    HidesOnClick(go, popup);
    go.onClick.AddListener([classBoard = Ref<SceneObject>(app.classBoard),
                            freeBoard = Ref<SceneObject>(app.freeBoard)] {
        // The popup serves both boards, so the active one is taken to be the one that opened it.
        // The return keeps it to a single administration, and with neither active nothing happens.
        // It calls Administer, not the AdministerToPatient of the start button.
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
    SceneObject& card = AddPopupCard(app, popup, 1100, 520);
    // The card starts hidden apart from the popup itself, and is given below to
    // FreeEntryWlelcomePopup as its content.
    card.SetActive(false);
    AddText(app, "Welcome", card, Box(60, 50, 980, 320), FrenchLessonPopups().freeEntryWelcome, 34,
            AppStyle::DarkInk);
    Button& close =
        AddCloseButton(app, card, Box(370, 390, 360, 90), app.texts.Text("welcome.close"));
    FocusWhenShown(popup, close);
    HidesOnClick(close, popup);
    popup.AddComponent<FreeEntryWlelcomePopup>().SetContent(&card);
}

// Who made the app and where to learn more: the address opens a pre-filled mail, the web links
// the browser. Addresses and links are content, so a teacher can change them.
void BuildContactPopup(AppBuild& app) {
    // Unlike the popups above, which are already in app, this one is created here, so code that
    // needs app.contactPopup has to run later.
    app.contactPopup = &AddPopup(app, "ContactPopup");
    SceneObject& popup = *app.contactPopup;
    SceneObject& card = AddPopupCard(app, popup, 1100, 640);
    AddHeading(app, "Title", card, Box(0, 40, 1100, 70), app.texts.Text("contact.title"), 48,
               AppStyle::DarkInk, true);
    TextLabel& contact = AddText(app, "ContactText", card, Box(60, 140, 980, 150),
                                 app.texts.Text("contact.text"), 32, AppStyle::DarkInk);
    contact.raycastTarget = true;
    auto& mail = contact.Object().AddComponent<MailOpener>();
    contact.Object().AddComponent<LinkButtons>().action =
        [mail = Ref<MailOpener>(mail)](const std::string& identifier) {
            if (const MailOpener* opener = mail.Get()) {
                opener->OpenLink(identifier);
            }
        };
    TextLabel& links = AddText(app, "WebLinks", card, Box(60, 310, 980, 170),
                               app.texts.Text("contact.links"), 32, AppStyle::DarkInk);
    links.raycastTarget = true;
    links.Object().AddComponent<LinkOpener>();
    // Here the identifier is itself the address to open, so the links in the text must carry it in
    // full.
    links.Object().AddComponent<LinkButtons>().action = [](const std::string& identifier) {
        UrlOpener::Open(identifier);
    };
    Button& close =
        AddCloseButton(app, card, Box(370, 510, 360, 90), app.texts.Text("popup.close"));
    FocusWhenShown(popup, close);
    HidesOnClick(close, popup);
}

// Over the run, which it pauses: staying closes it and lets the run go on, leaving goes back to
// the start of the lesson.
std::pair<Button&, Button&> BuildQuitPopup(AppBuild& app) {
    SceneObject& popup = *app.quitPopup;
    SceneObject& card = AddPopupCard(app, popup, 1100, 440);
    AddHeading(app, "Title", card, Box(0, 40, 1100, 70), app.texts.Text("quit.title"), 48,
               AppStyle::Danger, true);
    AddText(app, "Question", card, Box(60, 140, 980, 130), app.texts.Text("quit.question"), 34,
            AppStyle::DarkInk);
    Button& stay =
        AddButton(app, "StayButton", card, Box(80, 310, 440, 90), app.texts.Text("quit.stay"));
    stay.Object().GetComponent<Image>()->color = AppStyle::Accent;
    // No listener is added to this button here; it is returned with stay so that the caller can
    // attach what leaving does.
    Button& leave =
        AddButton(app, "LeaveButton", card, Box(580, 310, 440, 90), app.texts.Text("quit.leave"));
    leave.Object().GetComponent<Image>()->color = AppStyle::Danger;
    FocusWhenShown(popup, stay);
    PressOnEscape(stay);
    HidesOnClick(stay, popup);
    return {stay, leave};
}

} // namespace

// The explanations come with their close button, and the quit popup with both its buttons, so that
// the caller can tie them to the run. The references are good only as long as the scene objects
// holding them.
RunPopups BuildPopups(AppBuild& app) {
    const TextPanel explanations = BuildTextPopups(app);
    BuildOverdosePopup(app);
    BuildWelcomePopup(app);
    const auto [stay, leave] = BuildQuitPopup(app);
    BuildContactPopup(app);
    return {explanations.panel, explanations.close, stay, leave};
}
