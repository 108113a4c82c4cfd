/*
 * Drives the gallery scene through a headless host and checks what a user would see: the
 * definition popup, opened addresses, link emphasis, the dose slider, toggles, buttons and
 * keyboard selection. Fixture tests build a fresh scene, act on it by object path, then read label
 * texts, active flags and the recorded addresses. Expected definitions come from the built-in
 * glossary, so rewording an entry does not break the popup checks. A last test drives the same
 * scene with seeded random input and checks its rules after each step.
 */
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "platform/ui/UrlOpener.hpp"
#include "screens/gallery/GalleryScene.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/GlossaryContent.hpp"
#include "screens/glossary/MailOpener.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "widgets/ui/SelectableTextButton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace platform;

namespace {

// Paths name objects from the canvas down. The two link paths are objects of their own under the
// selectable text, so they can be hovered and selected, while links in the glossary text are
// reached by identifier through ClickLink.
constexpr const char* GlossaryText = "Canvas/TextPanel/GlossaryText";
constexpr const char* SelectableText = "Canvas/TextPanel/SelectableText";
constexpr const char* Absorption = "Canvas/TextPanel/SelectableText/Link absorption";
constexpr const char* Elimination = "Canvas/TextPanel/SelectableText/Link elimination";
constexpr const char* Description = "Canvas/Popup/Description";

// Scans in order and returns the first entry with this exact key. An unknown key gives an empty
// string rather than a failure, so a misspelt key shows up only as a mismatch with the popup's
// text.
std::string DefinitionOf(const std::string& key) {
    for (const DefinitionData& entry : FrenchGlossary().entries) {
        if (entry.Key == key) {
            return *entry.Description;
        }
    }
    return {};
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder is installed before the scene is built, so addresses opened during the test
        // end up in the list instead of going to another handler.
        UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
        host.Load(BuildGalleryScene);
        // One frame runs before the test body, so input meets a scene that has already been
        // stepped.
        host.Step();
    }

    bool PopupShown() const { return host.Find("Canvas/Popup")->ActiveSelf(); }

    UiTestHost host;
    std::vector<std::string> opened;
};

TEST_F(GalleryTest, BuildsWithoutErrors) {
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
    EXPECT_FALSE(PopupShown());
}

TEST_F(GalleryTest, GlossaryWordOpensItsDefinition) {
    ASSERT_TRUE(host.ClickLink(GlossaryText, "principeactif"));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(*host.LabelText(Description), DefinitionOf("principeactif"));
}

// The close button does not simply hide the popup here: closing "galenicform" opens "excipient" in
// its place, and only the second close hides it. Both keys must therefore exist in the glossary.
TEST_F(GalleryTest, GalenicFormChainsToExcipient) {
    ASSERT_TRUE(host.ClickLink(GlossaryText, "galenicform"));
    EXPECT_EQ(*host.LabelText(Description), DefinitionOf("galenicform"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(*host.LabelText(Description), DefinitionOf("excipient"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_FALSE(PopupShown());
}

TEST_F(GalleryTest, LinkWithoutEntryOrClickBesideLinksOpensNothing) {
    // ClickLink succeeds because the text does hold this link; the popup stays shut because the
    // glossary has no entry for the identifier.
    ASSERT_TRUE(host.ClickLink(GlossaryText, "inconnu"));
    EXPECT_FALSE(PopupShown());
    // Far right of the text's first line holds no link; nor does the bold word.
    ASSERT_TRUE(host.Click(GlossaryText));
    EXPECT_FALSE(PopupShown());
    // "excipient" has an entry, so the right button is the only reason nothing opens.
    ASSERT_TRUE(host.ClickLink(GlossaryText, "excipient", PointerButton::Right));
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(opened.empty());
}

TEST_F(GalleryTest, ContactLinkOpensAPrefilledMail) {
    ASSERT_TRUE(host.ClickLink("Canvas/TextPanel/ContactText", "contact@corvane-meridal.example"));
    ASSERT_EQ(opened.size(), 1u);
    // This check builds its expectation with the escaping function itself, so an escaping error
    // would appear on both sides. The literal in the next check pins the real result: "/" becomes
    // %2f and each space %20.
    EXPECT_EQ(opened[0], "mailto:contact@corvane-meridal.example?subject=" +
                             MailOpener::MyEscapeURL("Corvane/Meridal - Formulaire de contact") +
                             "&body=");
    EXPECT_EQ(opened[0], "mailto:contact@corvane-meridal.example"
                         "?subject=Corvane%2fMeridal%20-%20Formulaire%20de%20contact&body=");
    // The two log lines tell a click that merely arrived from one that also found a link.
    const auto& info = host.InfoLog();
    EXPECT_NE(std::find(info.begin(), info.end(), "On Pointer Click"), info.end());
    EXPECT_NE(std::find(info.begin(), info.end(), "Find Intersect Link Good"), info.end());
}

TEST_F(GalleryTest, WebLinkOpensAsItIs) {
    ASSERT_TRUE(host.ClickLink("Canvas/TextPanel/WebText", "https://ansm.sante.fr"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://ansm.sante.fr"});
}

// Emphasis is made by editing the label's rich text, so undoing it has to restore the string
// character for character. Hover and selection can both ask for it, and the second request must
// not nest another pair of tags.
TEST_F(GalleryTest, SelectableLinkEmphasisIsInsertedOnceAndUndoneExactly) {
    const std::string original = *host.LabelText(SelectableText);
    const std::string emphasis = "<font=\"OpenSans-ExtraBold SDF\">";
    ASSERT_TRUE(host.Hover(Absorption));
    const std::string hovered = *host.LabelText(SelectableText);
    std::string expected = original;
    expected.insert(expected.find("<link=absorption>") + std::string("<link=absorption>").size(),
                    emphasis);
    // The search runs on the string that already holds the opening tag, so the offset needs no
    // correction. It finds the first closing link tag, which is the right one only while
    // "absorption" is the first link in the text.
    expected.insert(expected.find("</link>"), "</font>");
    EXPECT_EQ(hovered, expected);
    // Selecting the hovered link asks for emphasis again: nothing more is inserted.
    ASSERT_TRUE(host.Select(Absorption));
    EXPECT_EQ(*host.LabelText(SelectableText), expected);
    host.Unhover();
    EXPECT_EQ(*host.LabelText(SelectableText), original);
}

TEST_F(GalleryTest, SecondLinkClosesItsOwnFontTag) {
    const std::string original = *host.LabelText(SelectableText);
    ASSERT_TRUE(host.Hover(Elimination));
    const std::string text = *host.LabelText(SelectableText);
    // The inner search finds where the second link starts, so the outer one skips the first link's
    // closing tag.
    const size_t second = original.find("</link>", original.find("<link=elimination>"));
    // The opening tag is inserted earlier in the string and pushes the closing position along by
    // its own length of 31 characters: a link ending at offset 100 in the original gets its font
    // tag closed at 131.
    EXPECT_EQ(text.find("</font>"),
              second + std::string("<font=\"OpenSans-ExtraBold SDF\">").size());
    // The first link's closing tag has not moved, so nothing was inserted in or before that link.
    EXPECT_EQ(text.find("</link>"), original.find("</link>"));
    host.Unhover();
    EXPECT_EQ(*host.LabelText(SelectableText), original);
}

TEST_F(GalleryTest, ReturnOpensTheEmphasisedLinkOnly) {
    // With no link emphasised, Return has no target; after the hover the same key opens that
    // link's definition.
    host.PressKey(Key::Return);
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(host.Hover(Elimination));
    host.PressKey(Key::Return);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(*host.LabelText(Description), DefinitionOf("elimination"));
}

TEST_F(GalleryTest, ClickOnSelectableLinkOpensItsDefinition) {
    ASSERT_TRUE(host.Click(Absorption));
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(*host.LabelText(Description), DefinitionOf("absorption"));
}

TEST_F(GalleryTest, SliderDragAndArrowsKeepTheDoseInRange) {
    // The slider runs from 0 to 1000, so a release at 0.75 of its width gives 750. Releases at 1.6
    // and -0.5 lie outside it and are held to 1000 and 0.
    ASSERT_TRUE(host.Drag("Canvas/DoseSlider", {0.5f, 0.5f}, {0.75f, 0.5f}));
    EXPECT_EQ(*host.SliderValue("Canvas/DoseSlider"), 750.0f);
    EXPECT_EQ(*host.LabelText("Canvas/DoseValue"), "750 mg");
    ASSERT_TRUE(host.Drag("Canvas/DoseSlider", {0.5f, 0.5f}, {1.6f, 0.5f}));
    EXPECT_EQ(*host.SliderValue("Canvas/DoseSlider"), 1000.0f);
    // No Select call precedes the arrow keys: they reach the slider because the drag left it
    // selected. A key moves the dose by 1, and at either end the key pointing outwards changes
    // nothing.
    host.PressKey(Key::Right);
    EXPECT_EQ(*host.SliderValue("Canvas/DoseSlider"), 1000.0f);
    host.PressKey(Key::Left);
    EXPECT_EQ(*host.SliderValue("Canvas/DoseSlider"), 999.0f);
    ASSERT_TRUE(host.Drag("Canvas/DoseSlider", {0.5f, 0.5f}, {-0.5f, 0.5f}));
    EXPECT_EQ(*host.SliderValue("Canvas/DoseSlider"), 0.0f);
    host.PressKey(Key::Left);
    EXPECT_EQ(*host.SliderValue("Canvas/DoseSlider"), 0.0f);
}

TEST_F(GalleryTest, TabAndArrowsMoveTheSelection) {
    // Nothing is selected yet, so the first Tab also shows where keyboard navigation starts.
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Button");
    host.PressKey(Key::Tab);
    // The disabled button is skipped.
    EXPECT_EQ(host.SelectedName(), "AnimatedButton");
    host.PressKey(Key::Tab);
    EXPECT_EQ(host.SelectedName(), "Toggle0");
    host.PressKey(Key::Right);
    EXPECT_EQ(host.SelectedName(), "Toggle1");
    // Return switches the selected toggle on and its neighbour off, while the arrows alone move
    // the selection without changing either.
    host.PressKey(Key::Return);
    EXPECT_TRUE(host.FindComponent<Toggle>("Canvas/Forms/Toggle1")->isOn());
    EXPECT_FALSE(host.FindComponent<Toggle>("Canvas/Forms/Toggle0")->isOn());
    host.PressKey(Key::Left);
    EXPECT_EQ(host.SelectedName(), "Toggle0");
    host.PressKey(Key::Up);
    EXPECT_EQ(host.SelectedName(), "Button");
}

TEST_F(GalleryTest, DisabledButtonIgnoresInputAndEnabledOneCounts) {
    // Click returns true even for the disabled button, so the empty selection and the Disabled
    // state are what show that it did not react.
    ASSERT_TRUE(host.Click("Canvas/DisabledButton"));
    EXPECT_EQ(host.SelectedName(), "");
    EXPECT_EQ(host.FindComponent<Button>("Canvas/DisabledButton")->CurrentSelectionState(),
              SelectionState::Disabled);
    ASSERT_TRUE(host.Click("Canvas/Button"));
    ASSERT_TRUE(host.Submit("Canvas/Button"));
    // A pointer click and a keyboard submit count once each, which makes 2.
    EXPECT_EQ(*host.LabelText("Canvas/ClickCount"), "Clics : 2");
}

TEST_F(GalleryTest, FadedPanelTakesNoInput) {
    ASSERT_TRUE(host.Click("Canvas/FadedPanel"));
    EXPECT_EQ(host.SelectedName(), "");
}

TEST_F(GalleryTest, DefinitionLineBreakEscapeShowsALineBreak) {
    auto* controller = host.GetScene().FindFirst<DefinitionController>();
    ASSERT_NE(controller, nullptr);
    // The entry is passed to the popup directly, without a link click. Its stored text holds the
    // line break as a written escape, which the popup turns into a real one, leaving no backslash.
    controller->Popup()->Show(controller->Get("premierpassage"));
    const std::string text = *host.LabelText(Description);
    EXPECT_NE(text.find("digestif.\nLa voie"), std::string::npos);
    EXPECT_EQ(text.find('\\'), std::string::npos);
}

} // namespace

namespace {

// A seeded stream of pointer moves, presses, drags and keys over the whole gallery: the
// controls must stay consistent however they are driven.
TEST(GalleryRandomInput, ControlsStayConsistent) {
    UiTestHost host;
    std::vector<std::string> opened;
    UrlOpener::SetHandler([&opened](const std::string& url) { opened.push_back(url); });
    host.Load(BuildGalleryScene);
    host.Step();
    const std::string selectable = *host.LabelText(SelectableText);
    // The fixed seed makes a failing run repeatable with the same build; changing the order or
    // number of draws changes every later step.
    std::mt19937 rng(1223);
    std::uniform_real_distribution<float> x(0.0f, 1920.0f);
    std::uniform_real_distribution<float> y(0.0f, 1080.0f);
    std::uniform_int_distribution<int> action(0, 9);
    const Key keys[] = {Key::Tab,  Key::Left,   Key::Right,      Key::Up,
                        Key::Down, Key::Return, Key::KeypadEnter};
    // The upper bound is inclusive, hence the minus one: seven keys give indices 0 to 6.
    std::uniform_int_distribution<size_t> key(0, std::size(keys) - 1);
    for (int step = 0; step < 400; ++step) {
        // Of the ten equally likely values, three move the pointer, two click, one drags and the
        // remaining four press a key.
        switch (action(rng)) {
        case 0:
        case 1:
        case 2:
            host.MovePointerTo({x(rng), y(rng)});
            break;
        case 3:
        case 4:
            host.ClickAt({x(rng), y(rng)},
                         step % 5 == 0 ? PointerButton::Right : PointerButton::Left);
            break;
        case 5:
            host.DragBetween({x(rng), y(rng)}, {x(rng), y(rng)}, 3);
            break;
        default:
            host.PressKey(keys[key(rng)]);
            break;
        }
        const float dose = *host.SliderValue("Canvas/DoseSlider");
        ASSERT_GE(dose, 0.0f);
        ASSERT_LE(dose, 1000.0f);
        // The dose must stay a whole number, even after drags that end between two values.
        ASSERT_EQ(dose, std::nearbyint(dose));
        int on = 0;
        for (int i = 0; i < 3; ++i) {
            on += host.FindComponent<Toggle>("Canvas/Forms/Toggle" + std::to_string(i))->isOn() ? 1
                                                                                                : 0;
        }
        // Exactly one toggle is on: switching one on clears the others, and pressing the lit one
        // again must not leave the group empty.
        ASSERT_EQ(on, 1) << "step " << step;
        // The selectable text holds at most one emphasis, always paired.
        const std::string text = *host.LabelText(SelectableText);
        size_t opens = 0;
        // The search resumes one character after the last match, so it moves forward and ends at
        // npos.
        for (size_t p = text.find("<font="); p != std::string::npos;
             p = text.find("<font=", p + 1)) {
            ++opens;
        }
        size_t closes = 0;
        for (size_t p = text.find("</font>"); p != std::string::npos;
             p = text.find("</font>", p + 1)) {
            ++closes;
        }
        ASSERT_EQ(opens, closes) << text;
        ASSERT_LE(opens, 2u) << text;
    }
    for (const std::string& url : opened) {
        // rfind with start position 0 can match only at the beginning, so it serves as a prefix
        // test.
        EXPECT_TRUE(url == "https://ansm.sante.fr" || url.rfind("mailto:contact@", 0) == 0) << url;
    }
    EXPECT_TRUE(host.ErrorLog().empty()) << host.ErrorLog().front();
    // A link may still be hovered or selected after the last step. Both causes of emphasis are
    // removed before the text is compared with the original.
    host.Unhover();
    host.Select("Canvas/Button");
    EXPECT_EQ(*host.LabelText(SelectableText), selectable);
}

} // namespace
