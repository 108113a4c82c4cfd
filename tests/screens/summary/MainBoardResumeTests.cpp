/*
 * Exercises MainBoardResume in a headless UI host: the panels, texts and icon it shows for a
 * chosen drug, form and dose, and the three-clip narration of that choice. The fixture builds a
 * small scene, keeps pointers to its parts and leaves the screen hidden; tests then show the
 * screen with a choice, start the narration and step time in fixed frames. The choice travels
 * through the session object, which the tests write and the component reads. Expected times follow
 * from the clip lengths, so clip sizes, frame counts and expectations must change together.
 */
#include "screens/summary/MainBoardResume.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/Ui.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/entry/GalenicFormIconUtils.hpp"
#include "simulation/SimuManager.hpp"

#include "FrenchTexts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quillon::Substance;
using Clip = MainBoardResume::Clip;

// Frames of 1/8 s and clips of whole eighths keep every wait exact.
constexpr float Frame = 0.125f;

// At one channel and 1000 samples a second the sample count is the length in milliseconds: 500
// samples last 0.5 s, or four frames. The name matters too, since the caption words are keyed by
// it.
Clip MakeClip(const std::string& name, int samples) {
    return std::make_shared<platform::AudioClip>(name, 1, 1000, std::vector<float>(samples, 0.1f));
}

// GoogleTest makes a fresh fixture for each test, so the player toggle starts at the first player
// and no choice carries over. The mixer reached through Shared() lives outside the fixture, so a
// test that changes its state has to put it back.
class MainBoardResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Position k holds the dose of k + 1 steps, a step being 100 mg for Patarémacol and 10 mg
        // for Phormine: 300 mg and 30 mg both sit at position 2. The lists must be full before
        // Elements is filled from them below.
        for (int k = 0; k < 20; ++k) {
            pataDoses.push_back(MakeClip("pata" + std::to_string((k + 1) * 100), 375));
            // The largest dose of Phormine is said slowly, longer than any frame.
            phorDoses.push_back(
                MakeClip("phor" + std::to_string((k + 1) * 10), k < 19 ? 375 : 3000));
        }
        host.Load([this](platform::Scene& scene) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
            scene.CreateObject("Icons").AddComponent<GalenicFormIconUtils>().SetIcon(
                GalenicForm::Suppository, suppositoryIcon);
            using F = platform::UiFactory;
            platform::SceneObject& canvas = F::CreateCanvas(scene, "Canvas");
            screen = &F::CreateElement(scene, "Summary", canvas, F::Fill());
            MainBoardResume::Elements e;
            e.texts = FrenchTexts();
            // Panels are told apart by position alone: form panel 3 has to be the suppository's,
            // and case panel 3 that of an objective whose case number is 3.
            for (int i = 0; i < 4; ++i) {
                cases[i] = &F::CreateElement(scene, "Case" + std::to_string(i), *screen, F::Fill());
                forms[i] = &F::CreateElement(scene, "Form" + std::to_string(i), *screen, F::Fill());
                e.objectivesDescription.emplace_back(cases[i]);
                e.galenicFormResume.emplace_back(forms[i]);
            }
            // Drug panel 0 goes with Patarémacol and 1 with Phormine. The order of the players
            // counts as well: the first narration begins on player 0 and then takes them in turn.
            for (int i = 0; i < 2; ++i) {
                drugs[i] = &F::CreateElement(scene, "Drug" + std::to_string(i), *screen, F::Fill());
                e.drugTypeResume.emplace_back(drugs[i]);
                players[i] = &scene.CreateObject("Player" + std::to_string(i))
                                  .AddComponent<platform::AudioPlayer>();
                e.audioSources.emplace_back(players[i]);
            }
            icon = &F::CreateImage(scene, "Icon", *screen, F::At({0.1f, 0.1f}, {80, 80}),
                                   platform::Color::White());
            title = &F::CreateLabel(scene, "Title", *screen, F::At({0.5f, 0.1f}, {800, 60}), "");
            dose = &F::CreateLabel(scene, "Dose", *screen, F::At({0.5f, 0.8f}, {800, 60}), "");
            e.galenicFormIcon = icon;
            e.title = title;
            e.doseResume = dose;
            e.gepamalClip = gepamal;
            e.cavamieuClip = cavamieu;
            e.tabletClip = tablet;
            e.tabletGrClip = tabletGr;
            e.injectionClip = injection;
            e.suppositoryClip = suppository;
            e.pataDoseClips = pataDoses;
            e.phorDoseClips = phorDoses;
            caption =
                &F::CreateLabel(scene, "Caption", *screen, F::At({0.5f, 0.9f}, {800, 60}), "");
            e.caption = caption;
            // Keyed by clip name, with entries just for the clips whose captions are compared. A
            // new caption test with another form or dose needs its words added here.
            e.clipTexts = {
                {"gepamal", "Patarémacol"},           {"cavamieu", "Phormine"},
                {"tablet", "sous forme de comprimé"}, {"injection", "en injection"},
                {"pata300", "à la dose de 300 mg"},   {"phor200", "à la dose de 200 mg"}};
            summary = &screen->AddComponent<MainBoardResume>();
            summary->SetElements(e);
            // Left hidden so that each test decides the choice before the screen is first shown.
            screen->SetActive(false);
        });
        host.Step();
        // Tests expect exactly one error in the log, so whatever loading wrote must not be
        // counted.
        host.ClearLog();
    }

    // Showing is what makes the component take in the choice, so the screen is hidden for a frame
    // first; otherwise a second call in the same test would find it already active and nothing
    // would be shown anew. The call uses up two frames, which matters only to tests that measure
    // from before it.
    void ShowWith(const Objective& choice) {
        screen->SetActive(false);
        host.Step(Frame);
        session->userMainBoardParams = choice;
        screen->SetActive(true);
        host.Step(Frame);
    }

    platform::UiTestHost host;
    Clip gepamal = MakeClip("gepamal", 500);
    Clip cavamieu = MakeClip("cavamieu", 500);
    Clip tablet = MakeClip("tablet", 250);
    Clip tabletGr = MakeClip("tabletGr", 250);
    Clip injection = MakeClip("injection", 250);
    Clip suppository = MakeClip("suppository", 250);
    std::vector<Clip> pataDoses;
    std::vector<Clip> phorDoses;
    std::shared_ptr<platform::Texture2D> suppositoryIcon =
        std::make_shared<platform::Texture2D>(1, 1);
    // These point into the scene built by SetUp and are not freed here; they are of use only while
    // host keeps that scene.
    SimuManager* session = nullptr;
    platform::SceneObject* screen = nullptr;
    platform::SceneObject* cases[4] = {};
    platform::SceneObject* forms[4] = {};
    platform::SceneObject* drugs[2] = {};
    platform::AudioPlayer* players[2] = {};
    platform::Image* icon = nullptr;
    platform::TextLabel* title = nullptr;
    platform::TextLabel* dose = nullptr;
    platform::TextLabel* caption = nullptr;
    MainBoardResume* summary = nullptr;
};

TEST_F(MainBoardResumeTest, TheSummaryRecallsTheChoice) {
    // The objective's case is 3 while the choice below carries 0 in that place. Case panel 3 is
    // expected, which proves that the case is taken from the session's objective and not from the
    // user's choice.
    session->SetSessionObjective(
        Objective(DrugType::Patarémacol, GalenicForm::Suppository, 3, 700));
    ShowWith({DrugType::Patarémacol, GalenicForm::Suppository, 0, 700});
    EXPECT_EQ(dose->Text(), "J'ai choisi une dose de principe actif de 700 mg.");
    EXPECT_EQ(title->Text(), "Patarémacol 700 mg (suppositoire)");
    EXPECT_EQ(icon->sprite, suppositoryIcon);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(forms[i]->ActiveSelf(), i == 3) << "form panel " << i;
        EXPECT_EQ(cases[i]->ActiveSelf(), i == 3) << "case panel " << i;
    }
    EXPECT_TRUE(drugs[0]->ActiveSelf());
    EXPECT_FALSE(drugs[1]->ActiveSelf());

    using G = GalenicForm;
    // A panel index of -1 matches no i, so the last row, with enum values outside the known ones,
    // expects every drug and form panel to be off. Since the rows share one screen, they also
    // prove that panels lit by the row before are switched off again.
    const struct {
        DrugType drug;
        GalenicForm form;
        int drugPanel;
        int formPanel;
    } table[] = {
        {DrugType::Phormine, G::Tablet, 1, 0},
        {DrugType::Phormine, G::Gastro_Resistant_Tablet, 1, 1},
        {DrugType::Patarémacol, G::Intravenous_Injection, 0, 2},
        {static_cast<DrugType>(5), static_cast<GalenicForm>(8), -1, -1},
    };
    for (const auto& c : table) {
        ShowWith({c.drug, c.form, 0, 50});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(forms[i]->ActiveSelf(), i == c.formPanel) << c.formPanel << " " << i;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(drugs[i]->ActiveSelf(), i == c.drugPanel) << c.drugPanel << " " << i;
        }
    }
}

TEST_F(MainBoardResumeTest, TheDoseClipIsTakenByTruncatedSteps) {
    // The position is the dose divided by the drug's step, cut to a whole number, less one: 750 /
    // 100 gives 7, so position 6. Patarémacol 50 and Phormine 9 give 0 and so -1, below the list;
    // Phormine 210 and Patarémacol 2100 give 20, one past the last of 20 clips.
    const struct {
        DrugType drug;
        int dosePA;
        int position; // -1: no clip, no narration
    } table[] = {
        {DrugType::Patarémacol, 1000, 9},  {DrugType::Phormine, 50, 4},
        {DrugType::Patarémacol, 750, 6},   {DrugType::Patarémacol, 100, 0},
        {DrugType::Phormine, 200, 19},     {DrugType::Patarémacol, 50, -1},
        {DrugType::Phormine, 9, -1},       {DrugType::Phormine, 210, -1},
        {DrugType::Patarémacol, 2100, -1},
    };
    // Shown once only. The rows then change the session directly, because SetAudioClips reads the
    // choice from there each time it is called.
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 100});
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << EnumName(c.drug) << " " << c.dosePA);
        session->userMainBoardParams = {c.drug, GalenicForm::Tablet, 0, c.dosePA};
        host.ClearLog();
        const bool chosen = summary->SetAudioClips();
        EXPECT_EQ(chosen, c.position >= 0);
        if (c.position >= 0) {
            const auto& doses = c.drug == DrugType::Patarémacol ? pataDoses : phorDoses;
            // An assertion that ends the test, as the next line indexes the third clip.
            ASSERT_EQ(summary->ClipsToPlay().size(), 3u);
            EXPECT_EQ(summary->ClipsToPlay()[2], doses[c.position]);
        } else {
            // Rows that fail come after rows that succeeded, so an empty queue here means the
            // earlier clips were dropped and cannot be played for the wrong dose.
            EXPECT_TRUE(summary->ClipsToPlay().empty());
            EXPECT_EQ(host.ErrorLog().size(), 1u);
        }
    }
}

TEST_F(MainBoardResumeTest, AMissingDoseClipStartsNoNarrationAndLeavesTheTexts) {
    // 50 mg is less than one Patarémacol step, so there is no dose clip, yet the written dose does
    // not depend on one. The whole narration is refused, not just its last part: player 0 does not
    // even start the drug's name.
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 50});
    host.ClearLog();
    summary->PlayResumeAudioClip();
    EXPECT_FALSE(summary->IsPlaying());
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_EQ(dose->Text(), "J'ai choisi une dose de principe actif de 50 mg.");
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "MainBoardResume 'Summary': no dose clip for 50 mg of "
                                  "Patarémacol (position -1 of 20)");
}

TEST_F(MainBoardResumeTest, DrugFormAndDoseAreSpokenBackToBackOnAlternatePlayers) {
    // The clips start at 0, 0.5 and 0.75 s and end at 1.125 s. The checks below fall at 0.375,
    // 0.625, 0.875 and 1.25 s: during the drug, the form and the dose, and after the end.
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    summary->PlayResumeAudioClip();
    ASSERT_TRUE(summary->IsPlaying());
    ASSERT_EQ(summary->ClipsToPlay(), (std::vector<Clip>{cavamieu, injection, phorDoses[4]}));

    EXPECT_TRUE(players[0]->isPlaying()) << "the drug clip starts at once";
    // The three are scheduled at once on the audio clock, each where the one before ends, so
    // that no frame comes between them: the first player holds the drug and the dose behind it.
    EXPECT_EQ(players[0]->clip, phorDoses[4]);
    EXPECT_EQ(players[1]->clip, injection);
    EXPECT_TRUE(players[1]->isPlaying());
    host.Step(Frame, 3);
    EXPECT_GT(players[0]->time(), 0.0);
    EXPECT_EQ(players[1]->time(), 0.0) << "the form waits for the drug's 0.5 s";
    host.Step(Frame, 2);
    EXPECT_GT(players[1]->time(), 0.0);
    EXPECT_TRUE(players[0]->isPlaying());
    EXPECT_EQ(players[0]->time(), 0.0) << "the dose waits for the form's 0.25 s";
    host.Step(Frame, 2);
    EXPECT_GT(players[0]->time(), 0.0);
    EXPECT_TRUE(summary->IsPlaying()) << "the dose's 0.375 s are not over";
    host.Step(Frame, 3);
    EXPECT_FALSE(summary->IsPlaying());
    // Three clips on two players flip the toggle an odd number of times, from 0 to 1, so the next
    // narration starts on the other player.
    EXPECT_EQ(summary->AudioSourceToggle(), 1);

    // The next narration carries on with the other player: the first now says the form.
    summary->PlayResumeAudioClip();
    EXPECT_EQ(players[0]->clip, injection);
    EXPECT_EQ(players[1]->clip, phorDoses[4]);
}

TEST_F(MainBoardResumeTest, ThePlayersStartTheirClipsAtOnceOnTheAudioClock) {
    // One second passes first so that the clock is already beyond 0.5 s, the form's offset. Start
    // times counted from zero instead of from the present clock would then lie in the past, and
    // the form would not wait for the drug.
    host.Step(Frame, 8);
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    const double clock = platform::AudioPlayer::AudioClock();
    ASSERT_GT(clock, 0.5) << "the clock counts from the audio system's start";
    summary->PlayResumeAudioClip();
    host.Step(Frame);
    EXPECT_GT(players[0]->time(), 0.0) << "scheduled at a time already past";
    host.Step(Frame, 3);
    EXPECT_EQ(players[1]->clip, tablet);
    host.Step(Frame);
    EXPECT_GT(players[1]->time(), 0.0);
}

TEST_F(MainBoardResumeTest, PressingAgainWhilePlayingStartsNothingNew) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    summary->PlayResumeAudioClip();
    host.Step(Frame, 2);
    // Taken after 0.25 s, in the middle of the drug. A restart would set the time back, and a
    // second queue of three would bring the toggle round to 0.
    const double elapsed = players[0]->time();
    summary->PlayResumeAudioClip();
    EXPECT_EQ(players[0]->time(), elapsed);
    EXPECT_EQ(players[1]->clip, tablet);
    EXPECT_EQ(players[1]->time(), 0.0);
    EXPECT_EQ(summary->AudioSourceToggle(), 1) << "three clips handed out, not six";
}

TEST_F(MainBoardResumeTest, HidingMidNarrationStopsBothPlayersAtOnce) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    summary->PlayResumeAudioClip();
    // Half a second in, the drug's clip has just ended, the form's plays on the other player and
    // the dose waits for its turn on the first.
    host.Step(Frame, 5);
    ASSERT_EQ(players[0]->clip, pataDoses[2]);
    ASSERT_TRUE(players[0]->isPlaying());
    ASSERT_GT(players[1]->time(), 0.0);
    // Hiding the screen must clear the players' clips and the queue within the call itself, which
    // is why the checks follow with no frame stepped between.
    screen->SetActive(false);
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_FALSE(players[1]->isPlaying());
    EXPECT_EQ(players[0]->clip, nullptr);
    EXPECT_EQ(players[1]->clip, nullptr);
    EXPECT_FALSE(summary->IsPlaying());
    EXPECT_TRUE(summary->ClipsToPlay().empty());
    host.Step(Frame, 8);
    EXPECT_EQ(players[0]->clip, nullptr) << "the stopped narration does not go on";

    // The stopped narration had handed out three clips, so the toggle stays at 1: the drug now
    // goes to player 1 and the form to player 0.
    screen->SetActive(true);
    host.Step(Frame);
    summary->PlayResumeAudioClip();
    EXPECT_TRUE(summary->IsPlaying());
    EXPECT_EQ(players[0]->clip, tablet) << "the players keep alternating";
}

TEST_F(MainBoardResumeTest, HidingDuringTheFirstClipSilencesTheClipsQueuedBehindIt) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    summary->PlayResumeAudioClip();
    host.Step(Frame, 2);
    ASSERT_GT(players[0]->time(), 0.0) << "the drug is being said, the dose queued behind it";
    screen->SetActive(false);
    // Asked of the mixer and not of the players, because a player holding two scheduled clips
    // shows only the later one as its clip. The ten frames after this reach 1.5 s, past the 1.125
    // s at which the dose would have ended.
    EXPECT_FALSE(platform::AudioMixer::Shared().HasActiveVoices());
    host.Step(Frame, 10);
    EXPECT_FALSE(platform::AudioMixer::Shared().HasActiveVoices()) << "nor does any start later";
}

TEST_F(MainBoardResumeTest, TheQueueIsReadFromTheSessionWhenNarrationStarts) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    // Changed while the screen is up. The narration follows the new choice, 30 mg giving position
    // 2, while UserParams still holds the one taken when the screen was shown.
    session->userMainBoardParams = {DrugType::Phormine, GalenicForm::Suppository, 0, 30};
    summary->PlayResumeAudioClip();
    EXPECT_EQ(summary->ClipsToPlay(), (std::vector<Clip>{cavamieu, suppository, phorDoses[2]}));
    EXPECT_EQ(summary->UserParams().drugType, DrugType::Patarémacol);
}

TEST_F(MainBoardResumeTest, WithoutTwoPlayersOrAClipTheNarrationIsRefused) {
    // All panels, labels and the icon are left unset here, so showing the screen must also cope
    // without them.
    MainBoardResume::Elements e;
    e.gepamalClip = gepamal;
    e.tabletClip = tablet;
    e.pataDoseClips = pataDoses;
    e.audioSources = {players[0]};
    summary->SetElements(e);
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    host.ClearLog();
    summary->PlayResumeAudioClip();
    EXPECT_FALSE(summary->IsPlaying());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "MainBoardResume 'Summary': the narration needs two audio players, not 1");

    e.audioSources = {players[0], players[1]};
    // The message counts clips from 0, so the missing form is clip 1. Two players are given this
    // time, as the player count would otherwise be refused first.
    e.tabletClip = nullptr;
    summary->SetElements(e);
    host.ClearLog();
    summary->PlayResumeAudioClip();
    EXPECT_FALSE(summary->IsPlaying());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0],
              "MainBoardResume 'Summary': narration clip 1 (drug, form, dose) is not set");
}

TEST_F(MainBoardResumeTest, ALongFrameLeavesNoGapBetweenTheClips) {
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 200});
    summary->PlayResumeAudioClip();
    ASSERT_TRUE(summary->IsPlaying());
    // Just before the form's clip starts (at 0.5 s), the program stalls: one frame of 2 s, longer
    // than the form's 0.25 s. The dose still starts where the form ends, at 0.75 s.
    host.Step(Frame, 3);
    // Measured to make sure that the clock really moves by the full 2 s; the expected position in
    // the dose rests on it. The frame ends at 2.375 s, which is 1.625 s after the dose began at
    // 0.75 s.
    const double before = platform::AudioPlayer::AudioClock();
    host.Step(2.0f);
    const double elapsed = platform::AudioPlayer::AudioClock() - before;
    ASSERT_NEAR(elapsed, 2.0, 1e-3);
    EXPECT_EQ(players[0]->clip, phorDoses[19]);
    EXPECT_NEAR(players[0]->time(), 0.375 + 2.0 - 0.75, 1e-3)
        << "the dose is heard from where the form ended, not from the frame after";
    EXPECT_TRUE(summary->IsPlaying());
    // Fourteen frames add 1.75 s and reach 4.125 s, beyond the dose's end.
    host.Step(Frame, 14);
    EXPECT_FALSE(summary->IsPlaying()) << "the dose's 3 s ended at 3.75 s";
}

TEST_F(MainBoardResumeTest, TheCaptionFollowsTheClipBeingSpoken) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    EXPECT_EQ(caption->Text(), "") << "no words before the narration is asked for";
    summary->PlayResumeAudioClip();
    // The drug 0.5 s, the form 0.25 s, the dose 0.375 s.
    const struct {
        // Frames are counted from the row before, so the rows are checked at 0.125, 0.375, 0.5,
        // 0.75 and 1.25 s. The third and fourth fall exactly on a clip's start, where the bold
        // must already have moved on; -1 means that no clip is being spoken.
        int frames;
        int spoken;
        const char* shown;
    } table[] = {
        {1, 0, "<b>Patarémacol</b> sous forme de comprimé à la dose de 300 mg"},
        {2, 0, "<b>Patarémacol</b> sous forme de comprimé à la dose de 300 mg"},
        {1, 1, "Patarémacol <b>sous forme de comprimé</b> à la dose de 300 mg"},
        {2, 2, "Patarémacol sous forme de comprimé <b>à la dose de 300 mg</b>"},
        // Over: the words stay, to be read at leisure.
        {4, -1, "Patarémacol sous forme de comprimé à la dose de 300 mg"},
    };
    double at = 0;
    for (const auto& row : table) {
        host.Step(Frame, row.frames);
        at += row.frames * Frame;
        SCOPED_TRACE(testing::Message() << at << " s");
        EXPECT_EQ(summary->SpokenClip(), row.spoken);
        EXPECT_EQ(caption->Text(), row.shown);
    }
    EXPECT_FALSE(summary->IsPlaying());

    // Stopped halfway, no word is in bold any more; shown again, the screen has none.
    summary->PlayResumeAudioClip();
    // At 0.625 s the form is being spoken, so there is bold text for the stop to remove.
    host.Step(Frame, 5);
    ASSERT_EQ(summary->SpokenClip(), 1);
    summary->StopResumeAudioClip();
    EXPECT_EQ(caption->Text(), "Patarémacol sous forme de comprimé à la dose de 300 mg");
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 300});
    EXPECT_EQ(caption->Text(), "");
}

TEST_F(MainBoardResumeTest, WithTheSoundOffTheWordsAreShownInsteadOfASilentNarration) {
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 200});
    // The mute matters only during the call, which decides between sound and words. It is lifted
    // before any check because the mixer is shared with the other tests.
    platform::AudioMixer::Shared().SetMuted(true);
    summary->PlayResumeAudioClip();
    platform::AudioMixer::Shared().SetMuted(false);
    EXPECT_FALSE(summary->IsPlaying());
    EXPECT_FALSE(platform::AudioMixer::Shared().HasActiveVoices());
    EXPECT_EQ(caption->Text(), "<b>Le son est coupé. Voici ce que dit la narration.</b>\n"
                               "Phormine en injection à la dose de 200 mg");
    // With the sound back, the narration plays.
    summary->PlayResumeAudioClip();
    EXPECT_TRUE(summary->IsPlaying());
    EXPECT_TRUE(players[0]->isPlaying());
}

} // namespace
