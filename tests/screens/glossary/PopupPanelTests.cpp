/*
 * Tests the definition popup together with the controller that looks entries up. An entry goes
 * from the controller to the popup, which unescapes its text, writes it to the label and remembers
 * it; on closing, the remembered key decides whether the popup hides or moves on to another entry.
 * The fixture builds a small canvas with a popup, a close button, a controller and two counters
 * that stand in for close actions.
 */
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/PopupPanel.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Stands for a timed popup sequence: counts the close actions it receives.
class CountingController : public Cloneable<CountingController> {
public:
    int increments = 0;
    void IncrementIndex() { ++increments; }
};

class PopupPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Components are created inside the loader and kept as plain pointers; the scene owns
        // them, so they are valid only while the host keeps it loaded.
        host.Load([this](Scene& scene) {
            SceneObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
            SceneObject& panel = UiFactory::CreateElement(scene, "Popup", canvas,
                                                          UiFactory::At({0.5f, 0.5f}, {800, 400}));
            popup = &panel.AddComponent<PopupPanel>();
            label = &UiFactory::CreateLabel(scene, "Description", panel, UiFactory::Fill(), "");
            close = &UiFactory::CreateButton(scene, "Close", panel,
                                             UiFactory::At({0.5f, 1.0f}, {200, 60}), "Fermer");
            popup->SetDescriptionLabel(label);
            popup->SetCloseButton(close);
            // This listener is separate from the close actions that tests register, so the button
            // still closes the popup after those are removed.
            close->onClick.AddListener([this] { popup->ClosePopup(); });
            // The popup starts hidden, so a later check that it is shown proves that Show
            // activated it.
            panel.SetActive(false);
            SceneObject& glossary = scene.CreateObject("Glossary");
            controller = &glossary.AddComponent<DefinitionController>();
            // The entries cover the special cases: a chained pair, a repeated key, an empty text
            // and a text with escapes. The doubled backslashes put a literal backslash in the
            // string, so it is the popup that has to decode it.
            controller->SetDefinitions({{"galenicform", "Forme"},
                                        {"excipient", "Excipient"},
                                        {"double", "premier"},
                                        {"double", "second"},
                                        {"vide", ""},
                                        {"ligne", "un\\ndeux \\u00e9"}});
            controller->SetPopup(popup);
            a = &scene.CreateObject("A").AddComponent<CountingController>();
            b = &scene.CreateObject("B").AddComponent<CountingController>();
        });
        host.Step();
    }

    bool Shown() const { return popup->Object().ActiveSelf(); }

    UiTestHost host;
    PopupPanel* popup = nullptr;
    TextLabel* label = nullptr;
    Button* close = nullptr;
    DefinitionController* controller = nullptr;
    CountingController* a = nullptr;
    CountingController* b = nullptr;
};

TEST_F(PopupPanelTest, LooksKeysUpExactlyAndFirstEntryWins) {
    EXPECT_EQ(controller->Get("double").Description, "premier");
    // Lookup is case-sensitive, and a miss returns a default entry instead of failing.
    EXPECT_EQ(controller->Get("Double"), DefinitionData{});
    EXPECT_EQ(controller->Get("absent"), DefinitionData{});
    // A present but empty description differs from a missing one; the popup shows the first and
    // refuses the second.
    EXPECT_EQ(controller->Get("vide").Description, "");
}

TEST_F(PopupPanelTest, OpeningADefinitionShowsItsEntryInThePopup) {
    // The call goes through the base type, the way a link would reach the controller without
    // knowing its class.
    DefinitionOpener& opener = *controller;
    opener.OpenDefinition("excipient");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->Data().Key, "excipient");
    EXPECT_EQ(label->Text(), "Excipient");
    popup->Hide();
    // Without a popup, opening a definition does nothing. The popup was hidden first, so the final
    // check would notice if it came back.
    controller->SetPopup(nullptr);
    opener.OpenDefinition("galenicform");
    EXPECT_FALSE(Shown());
}

TEST_F(PopupPanelTest, ShowUnescapesRemembersAndRefusesAMissingDescription) {
    popup->Show(controller->Get("ligne"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->Text(), "un\ndeux é");
    // The remembered entry holds the decoded text, not the form that was passed in.
    EXPECT_EQ(popup->Data(), (DefinitionData{"ligne", "un\ndeux é"}));
    popup->Hide();
    // A refused entry leaves everything as it was: the popup stays hidden and the label keeps its
    // earlier text.
    popup->Show(controller->Get("absent"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(label->Text(), "un\ndeux é");
    popup->Show(std::optional<std::string>{});
    EXPECT_FALSE(Shown());
    popup->Show(std::string("Texte\\tsuite"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->Text(), "Texte\tsuite");
    // Showing a plain text changes the label only; the remembered entry is still the last
    // definition shown.
    EXPECT_EQ(popup->Data().Key, "ligne");
    popup->Hide();
    // An empty description is a text: it is shown.
    popup->Show(controller->Get("vide"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->Text(), "");
}

TEST_F(PopupPanelTest, GalenicFormChainsToExcipientThenCloses) {
    popup->Show(controller->Get("galenicform"));
    // The first click replaces "Forme" with "Excipient" and leaves the popup open. That entry has
    // no successor, so the second click hides it.
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->Text(), "Excipient");
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_FALSE(Shown());
}

TEST_F(PopupPanelTest, AChainToAMissingEntryClosesThePopup) {
    // Without "excipient" (or without a controller) the close button must still close.
    controller->SetDefinitions({{"galenicform", "Forme"}});
    popup->Show(controller->Get("galenicform"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_FALSE(Shown());
    // The broken chain closes the popup and also logs one error naming the key it could not find.
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("no entry 'excipient'"), std::string::npos);

    // The second half removes the controller itself: closing still works and adds a second error
    // to the log.
    popup->SetDefinitionController(nullptr);
    // The entry is built by hand, so its key alone is enough to start the chain.
    popup->Show(DefinitionData{"galenicform", "Forme"});
    popup->ClosePopup();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(host.ErrorLog().size(), 2u);
}

TEST_F(PopupPanelTest, ChainFollowsTheLastEntryEvenUnderAPlainText) {
    popup->Show(controller->Get("galenicform"));
    popup->Show(std::optional<std::string>("Texte minuté"));
    host.Step(); // the popup's first frame finds the definition controller
    EXPECT_EQ(popup->Data().Key, "galenicform");
    // The plain text on screen plays no part: the remembered key is still "galenicform", so
    // closing moves on to "excipient".
    popup->ClosePopup();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->Text(), "Excipient");
}

TEST_F(PopupPanelTest, WithoutLabelThePopupStillShowsAndRemembers) {
    // The label is optional: without one, the popup still becomes active and stores the entry, and
    // only the visible text is left out.
    popup->SetDescriptionLabel(nullptr);
    popup->Show(controller->Get("excipient"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->Data().Key, "excipient");
}

TEST_F(PopupPanelTest, BadEscapeIsReportedAndShownAsWritten) {
    popup->Show(std::optional<std::string>("mot \\q"));
    // A failed decoding falls back to the raw text, so the user still sees the description and the
    // error goes to the log.
    EXPECT_EQ(label->Text(), "mot \\q");
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_NE(host.ErrorLog()[0].find("Unrecognized escape sequence \\q"), std::string::npos);
}

TEST_F(PopupPanelTest, OneRegisteredControllerGetsOneCallPerClick) {
    popup->SetCloseAction(*a);
    popup->Show(controller->Get("excipient"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_EQ(a->increments, 1);
    // The registered action runs beside the ordinary close and does not replace it.
    EXPECT_FALSE(Shown());
    popup->RemoveCloseListener(*a);
    EXPECT_TRUE(popup->closeAction.empty());
    popup->Show(controller->Get("excipient"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    // The count stays at 1 after the second click, so removal reached the button as well as the
    // combined action.
    EXPECT_EQ(a->increments, 1);
}

TEST_F(PopupPanelTest, CloseActionsCombineAsRegistered) {
    // The button holds {a} and then {a, b}: a runs twice per click, b once.
    popup->SetCloseAction(*a);
    popup->SetCloseAction(*b);
    popup->Show(controller->Get("excipient"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_EQ(a->increments, 2);
    EXPECT_EQ(b->increments, 1);
    // Removing b takes {a, b} off the button and b out of the combined action.
    popup->RemoveCloseListener(*b);
    ASSERT_EQ(popup->closeAction.size(), 1u);
    popup->Show(controller->Get("excipient"));
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    // Only the first {a} is still on the button, so this click adds one to the earlier two, and b
    // stays at 1.
    EXPECT_EQ(a->increments, 3);
    EXPECT_EQ(b->increments, 1);
}

} // namespace
