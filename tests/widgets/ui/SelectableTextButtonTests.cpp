/*
 * Checks a button that wraps the words of one link of a label in a font tag and asks a definition
 * opener to open that link's key. The fixture loads a scene holding the label, the button and up
 * to two recording openers, then runs a frame. Tests call the button directly or send pointer,
 * selection and key events through the host. They read back the label text, the bold flag, the
 * recorded keys or the error log. Build has to run first, because it sets the pointers the tests
 * use.
 */
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "widgets/ui/DefinitionOpener.hpp"
#include "widgets/ui/SelectableTextButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Spelled out here instead of being read from the widget, so a change of the widget's opening tag
// fails the text comparisons.
const std::string Emphasis = "<font=\"OpenSans-ExtraBold SDF\">";

// Stands for the glossary: records the keys it is asked to open.
class RecordingOpener : public Cloneable<RecordingOpener>, public DefinitionOpener {
public:
    void OpenDefinition(const std::string& key) override { opened.push_back(key); }
    std::vector<std::string> opened;
};

class SelectableTextButtonTest : public ::testing::Test {
protected:
    // Reads withOpener and setOpener, so a test sets both before the call. A test may call it
    // again for a fresh scene. opener and chosen are written only when their flag is on; with the
    // flag off they keep the pointer from an earlier scene and must not be used.
    void Build(const std::string& text, const std::string& tag) {
        host.Load([this, text, tag](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            label = &UiFactory::CreateLabel(scene, "Text", canvas, UiFactory::Fill(), text);
            SceneObject& area = UiFactory::CreateElement(scene, "Link", canvas,
                                                         UiFactory::At({0.5f, 0.5f}, {100, 50}));
            area.AddComponent<Image>().color = Color::Clear();
            button = &area.AddComponent<SelectableTextButton>();
            button->SetTargetText(label);
            button->SetTagInText(tag);
            // Gives the selection somewhere to go, which is how a test takes it off Link.
            UiFactory::CreateElement(scene, "Other", canvas, UiFactory::Fill());
            if (withOpener) {
                opener = &scene.CreateObject("Glossary").AddComponent<RecordingOpener>();
            }
            // Created after Glossary, so a button that just took the first opener in the scene
            // would not reach this one.
            if (setOpener) {
                chosen = &scene.CreateObject("Chosen").AddComponent<RecordingOpener>();
                button->SetDefinitionOpener(chosen);
            }
        });
        host.Step();
    }

    UiTestHost host;
    TextLabel* label = nullptr;
    SelectableTextButton* button = nullptr;
    RecordingOpener* opener = nullptr;
    RecordingOpener* chosen = nullptr;
    bool withOpener = true;
    bool setOpener = false;
};

// Calls are doubled on purpose: a second add must not nest the tags, and a second remove must not
// cut anything from the restored text.
TEST_F(SelectableTextButtonTest, EmphasisWrapsTheLinkWordsAndIsUndoneCharacterForCharacter) {
    const std::string original = "Des mots <link=mot>le mot é</link> et la suite.";
    Build(original, "mot");
    button->AddBoldTagOnText();
    EXPECT_EQ(label->Text(),
              "Des mots <link=mot>" + Emphasis + "le mot é</font></link> et la suite.");
    button->AddBoldTagOnText();
    EXPECT_EQ(label->Text(),
              "Des mots <link=mot>" + Emphasis + "le mot é</font></link> et la suite.");
    button->RemoveBoldTagOnText();
    EXPECT_EQ(label->Text(), original);
    button->RemoveBoldTagOnText();
    EXPECT_EQ(label->Text(), original);
}

// The first closing tag in the text belongs to the other link, so the search for the end has to
// start from the link named by the tag.
TEST_F(SelectableTextButtonTest, SecondLinkOfALabelGetsItsOwnClosingTag) {
    const std::string original = "<link=autre>a</link> puis <link=mot>b</link>";
    Build(original, "mot");
    button->AddBoldTagOnText();
    EXPECT_EQ(label->Text(), "<link=autre>a</link> puis <link=mot>" + Emphasis + "b</font></link>");
    button->RemoveBoldTagOnText();
    EXPECT_EQ(label->Text(), original);
}

TEST_F(SelectableTextButtonTest, EventsDriveTheEmphasis) {
    const std::string original = "<link=mot>mot</link>";
    Build(original, "mot");
    ASSERT_TRUE(host.Hover("Canvas/Link"));
    EXPECT_TRUE(button->IsBold());
    ASSERT_TRUE(host.Select("Canvas/Link"));
    EXPECT_EQ(label->Text(), "<link=mot>" + Emphasis + "mot</font></link>");
    // The link is still selected here, yet the end of the hover is enough to take the emphasis
    // off.
    host.Unhover();
    EXPECT_EQ(label->Text(), original);
    ASSERT_TRUE(host.Select("Canvas/Other"));
    EXPECT_FALSE(button->IsBold());
}

// Return is ignored while the words are plain; keypad Enter then shows that the second key works
// once they are emphasised.
TEST_F(SelectableTextButtonTest, ReturnOpensTheDefinitionOnlyWhileEmphasised) {
    Build("<link=mot>mot</link>", "mot");
    host.PressKey(Key::Return);
    EXPECT_TRUE(opener->opened.empty());
    button->AddBoldTagOnText();
    host.PressKey(Key::KeypadEnter);
    EXPECT_EQ(opener->opened, std::vector<std::string>{"mot"});
}

// Three scenes go through the order of preference: the opener set on the button, the first one
// found in the scene, then an error.
TEST_F(SelectableTextButtonTest, TheOpenerSetIsUsedElseTheScenesFirstElseTheFaultIsLogged) {
    setOpener = true;
    Build("<link=mot>mot</link>", "mot");
    button->ClickAction();
    EXPECT_EQ(chosen->opened, std::vector<std::string>{"mot"});
    EXPECT_TRUE(opener->opened.empty());

    setOpener = false;
    Build("<link=mot>mot</link>", "mot");
    button->ClickAction();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"mot"});

    // setOpener is still false from the case above, so this scene holds no opener at all.
    withOpener = false;
    Build("<link=mot>mot</link>", "mot");
    host.ClearLog();
    button->ClickAction();
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("nothing in the scene opens definitions"), std::string::npos)
        << host.ErrorLog()[0];
}

TEST_F(SelectableTextButtonTest, AClickActionReplacesOpeningTheDefinition) {
    Build("<link=mot>mot</link>", "mot");
    int clicks = 0;
    button->SetClickAction([&clicks] { ++clicks; });
    button->ClickAction();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(opener->opened.empty());
}

// In the third case a closing tag does exist, but ahead of the link, so it must not be taken as
// the link's end.
TEST_F(SelectableTextButtonTest, MissingLinkOrClosingTagLeavesTheTextAndSaysWhy) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"Pas de lien ici.", "has no link 'mot'"},
        {"<link=mot>sans fin", "has no closing tag"},
        {"</link> avant <link=mot>sans fin", "has no closing tag"},
    };
    for (const auto& c : cases) {
        Build(c.text, "mot");
        // Drops whatever the load logged, so the count of one below belongs to the call under
        // test.
        host.ClearLog();
        button->AddBoldTagOnText();
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_FALSE(button->IsBold());
        ASSERT_EQ(host.ErrorLog().size(), 1u) << c.text;
        EXPECT_NE(host.ErrorLog()[0].find(c.error), std::string::npos) << host.ErrorLog()[0];
    }
}

// Both tags have to go around the same occurrence; with the opening one at "un" and the closing
// one at "deux" the links would no longer nest.
TEST_F(SelectableTextButtonTest, LinkHeldTwiceEmphasisesTheFirstAndStaysBalanced) {
    const std::string original = "<link=mot>un</link> et <link=mot>deux</link>";
    Build(original, "mot");
    button->AddBoldTagOnText();
    EXPECT_EQ(label->Text(), "<link=mot>" + Emphasis + "un</font></link> et <link=mot>deux</link>");
    button->RemoveBoldTagOnText();
    EXPECT_EQ(label->Text(), original);
}

} // namespace
