/*
 * Runs a sequence of timed popups against a simulated clock and checks when each opens, how it
 * pauses the run and what its close button does. A test hands entries to the controller and starts
 * it, then steps frames. The clock writes whole minutes to the session, the controller compares
 * them with the next entry, and a due entry pauses the session until the popup is closed. Session,
 * popup and close button are shared state, so the tests also count listeners to see that a
 * finished or hidden sequence lets go of them.
 */
#include "screens/popups/PopupWithTimeCodeController.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Ui.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "simulation/SimuManager.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The simulated clock as the simulation view keeps it: frame seconds x speed, whole minutes.
class TestClock : public platform::Cloneable<TestClock> {
protected:
    // A paused session has a multiplier of 0, so the clock stands still without asking about the
    // pause. At speed 60 a frame of 0.25 s adds 15 simulated seconds, so four frames make a
    // minute; the sum is kept unrounded because storing whole minutes would lose such fractions.
    void OnFrame() override {
        SimuManager* session = SimuManager::Instance().Get();
        _seconds += platform::Time::DeltaTime() * session->timeMultiplier;
        session->curDuration = std::floor(_seconds / 60.0f);
    }

private:
    float _seconds = 0.0f;
};

class PopupWithTimeCodeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Load([this](platform::Scene& scene) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
            scene.CreateObject("Clock").AddComponent<TestClock>();
            using F = platform::UiFactory;
            platform::SceneObject& canvas = F::CreateCanvas(scene, "Canvas");
            platform::SceneObject& panel = F::CreateElement(scene, "Popup", canvas, F::Fill());
            popup = &panel.AddComponent<PopupPanel>();
            text = &F::CreateLabel(scene, "Text", panel, F::At({0.5f, 0.4f}, {800, 200}), "");
            close = &F::CreateButton(scene, "Close", panel, F::At({0.5f, 0.8f}, {200, 80}), "OK");
            popup->SetDescriptionLabel(text);
            popup->SetCloseButton(close);
            // Scene wiring: the close button hides the popup and resumes the run.
            close->onClick.AddListener([this] {
                // The tests count this listener as the base wiring, and StartShowPopups adds one
                // more to the same button. One click can therefore resume the run and still end
                // with it paused, when another entry is already due.
                popup->ClosePopup();
                session->ResumeSimu();
            });
            panel.SetActive(false);
            controller = &scene.CreateObject("Popups").AddComponent<PopupWithTimeCodeController>();
            controller->SetPopup(popup);
        });
        host.Step();
        // One simulated minute per real second.
        session->SetSpeed(60.0f);
    }

    bool PopupShown() const { return popup->Object().ActiveSelf(); }
    // Steps frames until the clock reaches minute (at most a simulated day).
    void RunUntilMinute(float minute, float frameSeconds = 0.25f) {
        // A pause ends the loop early, because the clock could not get any further; callers must
        // check where it stopped. The frame cap keeps a clock that never arrives from looping
        // forever: 6000 frames of 0.25 s at speed 60 cover 1500 minutes.
        for (int i = 0; i < 6000 && session->curDuration < minute && !session->isSimuPaused; ++i) {
            host.Step(frameSeconds);
        }
    }

    platform::UiTestHost host;
    SimuManager* session = nullptr;
    PopupPanel* popup = nullptr;
    platform::TextLabel* text = nullptr;
    platform::Button* close = nullptr;
    PopupWithTimeCodeController* controller = nullptr;
};

TEST_F(PopupWithTimeCodeControllerTest, EachPopupOpensAtItsMinuteAndPausesTheRun) {
    controller->SetDatas({{10.0f, "Premier"}, {20.0f, "Second"}});
    controller->StartShowPopups();
    EXPECT_FALSE(PopupShown());
    RunUntilMinute(10.0f);
    // The minute reached in this frame is seen at its end: the popup opens in the same frame.
    EXPECT_EQ(session->curDuration, 10.0f);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(text->Text(), "Premier");
    EXPECT_TRUE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 0.0f);
    // Without the pause these four frames would move the clock on by 20 minutes.
    host.Step(5.0f, 4);
    EXPECT_EQ(session->curDuration, 10.0f) << "the paused run does not move on";

    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(controller->Index(), 1);
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 60.0f);

    RunUntilMinute(20.0f);
    EXPECT_EQ(session->curDuration, 20.0f);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(text->Text(), "Second");
    EXPECT_TRUE(session->isSimuPaused);
    // The pass that sees the end waits for the next frame's end, then one frame more.
    host.Step();
    EXPECT_TRUE(controller->IsRunning());
    host.Step();
    EXPECT_FALSE(controller->IsRunning());

    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_EQ(controller->Index(), 1) << "closing the last popup changes nothing further";
    EXPECT_FALSE(controller->Active() && PopupShown());
    // The finished sequence has removed its close action, so the popup is free for another one.
    EXPECT_TRUE(popup->closeAction.empty());
}

// A long frame (a slow computer, a high speed) must not lose an explanation: entries due
// together come one after the other, and the run waits until the last is closed.
TEST_F(PopupWithTimeCodeControllerTest, EntriesDueInOneFrameAreShownOneAfterTheOther) {
    controller->SetDatas(
        {{10.0f, "Premier"}, {20.0f, "Second"}, {22.0f, "Troisième"}, {40.0f, "Quatrième"}});
    controller->StartShowPopups();
    // One frame of 25 s at speed 60 jumps from minute 0 to 25, past the entries at 10, 20 and 22
    // but short of the one at 40.
    host.Step(25.0f);
    EXPECT_EQ(session->curDuration, 25.0f);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(text->Text(), "Premier");
    for (const char* next : {"Second", "Troisième"}) {
        ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
        EXPECT_TRUE(PopupShown()) << next;
        EXPECT_EQ(text->Text(), next);
        EXPECT_TRUE(session->isSimuPaused) << "the run went on between two due popups";
        EXPECT_EQ(session->curDuration, 25.0f);
        EXPECT_TRUE(controller->IsRunning());
    }
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(session->isSimuPaused);
    // The repeated pauses must not save the paused speed of 0 as the one to restore.
    EXPECT_EQ(session->timeMultiplier, 60.0f) << "the speed from before the first pause";
    RunUntilMinute(40.0f);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(text->Text(), "Quatrième");
    host.Step(1.0f / 60.0f, 2);
    EXPECT_FALSE(controller->IsRunning());
}

// A definition being read keeps the entry that comes due waiting, the run held at its minute.
TEST_F(PopupWithTimeCodeControllerTest, AnEntryDueWhileAnotherPopupIsOpenWaitsForItsClose) {
    platform::SceneObject& definition = host.GetScene().CreateObject("Definition");
    controller->SetWaitWhileShown({platform::Ref<platform::SceneObject>(definition)});
    controller->SetDatas({{10.0f, "Premier"}, {20.0f, "Second"}});
    controller->StartShowPopups();
    // One-second frames advance a minute each, so this stops at 9 with nothing due. The two-second
    // frame further down lands on 11, past the first entry's minute.
    RunUntilMinute(9.0f, 1.0f);
    ASSERT_FALSE(PopupShown());
    definition.SetActive(true);
    host.Step(2.0f);
    EXPECT_GE(session->curDuration, 10.0f);
    EXPECT_FALSE(PopupShown()) << "the explanation came over the definition";
    EXPECT_TRUE(controller->EntryDue());
    // The pause comes before the popup is visible; otherwise the clock would run on while the
    // entry waits.
    EXPECT_TRUE(session->isSimuPaused);
    const float minute = session->curDuration;
    host.Step(1.0f, 5);
    EXPECT_EQ(session->curDuration, minute);
    definition.SetActive(false);
    // The waiting entry is looked at again by the running sequence, so hiding the definition is
    // enough and one frame later the popup is up.
    host.Step();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(text->Text(), "Premier");
    EXPECT_FALSE(controller->EntryDue());
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_FALSE(session->isSimuPaused);
    EXPECT_EQ(session->timeMultiplier, 60.0f);
}

TEST_F(PopupWithTimeCodeControllerTest, ASingleEntryShowsOnceAndItsCloseDisconnects) {
    const std::size_t wiring = close->onClick.ListenerCount();
    controller->SetDatas({{3.0f, "Seul"}});
    controller->StartShowPopups();
    EXPECT_EQ(close->onClick.ListenerCount(), wiring + 1);
    RunUntilMinute(3.0f);
    EXPECT_TRUE(PopupShown());
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    // With a single entry the close moves the index to 1, one past the end, and takes the
    // controller's listener off the button. The twenty further minutes below must not bring the
    // popup back.
    EXPECT_EQ(controller->Index(), 1);
    EXPECT_EQ(close->onClick.ListenerCount(), wiring);
    host.Step(1.0f, 20);
    EXPECT_FALSE(PopupShown());
}

TEST_F(PopupWithTimeCodeControllerTest, ARestartBeginsAtTheFirstEntryWithOneCloseAction) {
    const std::size_t wiring = close->onClick.ListenerCount();
    controller->SetDatas({{2.0f, "Un"}, {4.0f, "Deux"}, {6.0f, "Trois"}});
    controller->StartShowPopups();
    RunUntilMinute(2.0f);
    ASSERT_EQ(text->Text(), "Un");
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    // Restarts with two entries still to come. The listener of the first start must be replaced,
    // not joined by a second, or one close would advance the index twice.
    controller->StartShowPopups();
    EXPECT_EQ(close->onClick.ListenerCount(), wiring + 1);
    EXPECT_EQ(popup->closeAction.size(), 1u);
    // Already past minute 2: the first entry opens again at once.
    EXPECT_EQ(controller->Index(), 0);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(text->Text(), "Un");
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    EXPECT_EQ(controller->Index(), 1) << "one close counts once";
    RunUntilMinute(4.0f);
    EXPECT_EQ(text->Text(), "Deux");
}

TEST_F(PopupWithTimeCodeControllerTest, ASequenceHiddenMidwayLeavesTheNextRunsSequenceAlone) {
    // Two runs of different choices share the popup; the first run leaves its screen with two
    // popups still to come.
    platform::SceneObject& screen = host.GetScene().CreateObject("Screen");
    // Both controllers sit on one object and drive the same popup, so closes that belong to one
    // sequence must not be counted by the other.
    auto& first = screen.AddComponent<PopupWithTimeCodeController>();
    auto& second = screen.AddComponent<PopupWithTimeCodeController>();
    first.SetPopup(popup);
    second.SetPopup(popup);
    first.SetDatas({{1.0f, "A1"}, {2.0f, "A2"}, {3.0f, "A3"}, {4.0f, "A4"}});
    second.SetDatas({{10.0f, "B1"}, {12.0f, "B2"}, {14.0f, "B3"}});
    const std::size_t wiring = close->onClick.ListenerCount();
    first.StartShowPopups();
    RunUntilMinute(1.0f);
    ASSERT_EQ(text->Text(), "A1");
    ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    // Disabling disconnects at once: the counts below are checked without stepping a frame.
    screen.SetActive(false);
    EXPECT_EQ(close->onClick.ListenerCount(), wiring) << "a hidden sequence lets go of the popup";
    EXPECT_TRUE(popup->closeAction.empty());

    screen.SetActive(true);
    second.StartShowPopups();
    for (const char* expected : {"B1", "B2", "B3"}) {
        // Aiming for minute 14 still yields the popups one by one, since the run stops at the
        // pause of each: first at 10, then 12, then 14.
        RunUntilMinute(session->curDuration + 1.0f);
        RunUntilMinute(14.0f);
        ASSERT_TRUE(PopupShown()) << "waiting for " << expected;
        EXPECT_EQ(text->Text(), expected);
        ASSERT_TRUE(host.Click("Canvas/Popup/Close"));
    }
    EXPECT_EQ(first.Index(), 1) << "the first run's sequence counts no later close";
}

TEST_F(PopupWithTimeCodeControllerTest, NothingStartsWithoutEntriesOrPopup) {
    const std::size_t wiring = close->onClick.ListenerCount();
    controller->StartShowPopups();
    EXPECT_FALSE(controller->IsRunning());
    controller->SetDatas({{1.0f, "Texte"}});
    // Entries are present now but the popup is gone. The start must be refused before it connects
    // to the button, and five minutes later the entry at minute 1 must not have paused the run.
    controller->SetPopup(nullptr);
    controller->StartShowPopups();
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_EQ(close->onClick.ListenerCount(), wiring);
    host.Step(1.0f, 5);
    EXPECT_FALSE(session->isSimuPaused);
}

TEST_F(PopupWithTimeCodeControllerTest, AnEntryWithoutDescriptionIsReportedAndTheRunWaits) {
    controller->SetDatas({{1.0f, std::nullopt}, {5.0f, "Suite"}});
    controller->StartShowPopups();
    // Drops earlier messages, so that the count below covers the faulty entry alone.
    host.ClearLog();
    RunUntilMinute(1.0f);
    // The run is held although there is nothing to show, and the error names the entry by its
    // index, counted from zero.
    EXPECT_TRUE(session->isSimuPaused);
    EXPECT_FALSE(PopupShown());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "PopupWithTimeCodeController 'Popups': entry 0 has no "
                                  "description to show");
}

} // namespace
