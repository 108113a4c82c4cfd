/*
 * Checks the screen that closes a run: what it shows of the learner's choice, the narration it
 * plays, and the ways back to the boards or the animation. The fixture builds a small scene in
 * code, with stand-alone boards, curves, clips and two counting resets, and hands them to the
 * screen through its elements. A test then writes a choice into the session, shows the screen, and
 * reads the scene back. Resets run during the call that asks for them, while changes of screen and
 * scene reloads wait for the next step, so tests step the host before looking at those.
 */
#include "screens/endscreen/EndScreen.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/Ui.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "screens/entry/GalenicFormIconUtils.hpp"
#include "screens/reset/ResetController.hpp"
#include "screens/reset/Resetable.hpp"
#include "simulation/SimuManager.hpp"

#include "FrenchTexts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quillon::Substance;

// Counts the resets that reach it.
class CountingReset : public platform::Cloneable<CountingReset, Resetable> {
public:
    // Tests compare this with a value read just before the action, since the count grows for as
    // long as the scene lives.
    int resets = 0;
    void ResetElement(bool resetAll) override {
        // The inherited test decides from resetAll and the component's own flag whether this
        // element is concerned. Counting after it records resets that take effect, not mere calls.
        if (!SkipAction(resetAll)) {
            ++resets;
        }
    }
};

// The 2000 samples at 1000 per second last two seconds. The narration tests depend on that: a
// half-second step stays inside the clip and a three-second step runs past its end.
std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
    return std::make_shared<platform::AudioClip>(name, 1, 1000, std::vector<float>(2000, 0.1f));
}

// The raw pointers below refer to objects in the host's scene. A reload runs Build again, which
// points them at the new objects; the session is the exception, as it outlives the scene.
class EndScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene goes in as a build list, not a single scene, so that the screen's own reset
        // can load it a second time.
        host.SetBuildList({[this](platform::Scene& scene) { Build(scene); }});
        host.LoadScene(0);
        host.Step();
        // Messages logged while the scene was being set up are dropped, so a test reads those of
        // its own actions.
        host.ClearLog();
    }

    void Build(platform::Scene& scene) {
        // One after SetUp; the reload test expects two.
        ++builds;
        // On a reload the session from the first build is still there. Creating another would
        // leave the tests holding a manager that may not be the one the screen reads.
        if (SimuManager::Instance().Get() == nullptr) {
            session = &scene.CreateObject("Session").AddComponent<SimuManager>();
        }
        auto& icons = scene.CreateObject("Icons").AddComponent<GalenicFormIconUtils>();
        icons.SetIcon(GalenicForm::Intravenous_Injection, injectionIcon);
        using F = platform::UiFactory;
        platform::SceneObject& canvas = F::CreateCanvas(scene, "Canvas");
        classBoard = &F::CreateElement(scene, "ClassBoard", canvas, F::Fill());
        freeBoard = &F::CreateElement(scene, "FreeBoard", canvas, F::Fill());
        animation = &F::CreateElement(scene, "Animation", canvas, F::Fill());
        redo = &F::CreateElement(scene, "Redo", canvas, F::Fill());
        // The boards start closed, so one found open later was opened by the screen under test.
        for (platform::SceneObject* o : {classBoard, freeBoard, animation, redo}) {
            o->SetActive(false);
        }
        EndScreen::Elements e;
        e.texts = FrenchTexts();
        platform::SceneObject& reset = scene.CreateObject("Reset");
        auto& controller = reset.AddComponent<ResetController>();
        // Two resets that differ in their animation-screen flag tell a partial reset from a full
        // one: going back to the animation must reach the first alone, going back to the main
        // board must reach both.
        onAnimation = &reset.AddComponent<CountingReset>();
        onAnimation->_isOnAnimationScreen = true;
        elsewhere = &reset.AddComponent<CountingReset>();
        controller._refs = {onAnimation, elsewhere};
        e.resetController = &controller;
        const char* names[] = {"Lib", "Deg", "Abs", "Eli"};
        for (int i = 0; i < 4; ++i) {
            anim[i] =
                &F::CreateElement(scene, std::string("Anim") + names[i], *animation, F::Fill())
                     .AddComponent<platform::PolylineShape>();
            // The x of the single point is the curve's index, so an end curve wired to the wrong
            // animation curve shows up as a wrong number.
            anim[i]->AddPoint({static_cast<float>(i), 1.0f});
        }
        screen = &F::CreateElement(scene, "End", canvas, F::Fill());
        for (int i = 0; i < 4; ++i) {
            // The end curves get no points of their own; what they hold in the tests comes from
            // the animation curves.
            end[i] = &F::CreateElement(scene, std::string("End") + names[i], *screen, F::Fill())
                          .AddComponent<platform::PolylineShape>();
        }
        e.animLibLine = anim[0];
        e.animDegLine = anim[1];
        e.animAbsLine = anim[2];
        e.animLEliLine = anim[3];
        e.endLibLine = end[0];
        e.endDegLine = end[1];
        e.endAbsLine = end[2];
        e.endEliLine = end[3];
        title = &F::CreateLabel(scene, "Title", *screen, F::At({0.5f, 0.1f}, {800, 60}), "");
        icon = &F::CreateImage(scene, "Icon", *screen, F::At({0.1f, 0.1f}, {80, 80}),
                               platform::Color::White());
        middle = &F::CreateLabel(scene, "Middle", *screen, F::At({0.1f, 0.5f}, {80, 40}), "");
        top = &F::CreateLabel(scene, "Top", *screen, F::At({0.1f, 0.2f}, {80, 40}), "");
        e.title = title;
        e.galenicFormIcon = icon;
        e.mgMiddleDoseText = middle;
        e.mgMaxDoseText = top;
        // Panels are indexed by form in the order tablet, gastro-resistant tablet, injection,
        // suppository, the same order as the clips of each drug.
        for (int i = 0; i < 4; ++i) {
            pata[i] = &F::CreateElement(scene, "Pata" + std::to_string(i), *screen, F::Fill());
            phor[i] = &F::CreateElement(scene, "Phor" + std::to_string(i), *screen, F::Fill());
            e.galenicFormResumePata.emplace_back(pata[i]);
            e.galenicFormResumePhor.emplace_back(phor[i]);
        }
        e.pataClips = {clips[0], clips[1], clips[2], clips[3]};
        e.phorClips = {clips[4], clips[5], clips[6], clips[7]};
        words = &F::CreateLabel(scene, "Words", *screen, F::Fill(), "");
        e.narrationText = words;
        // Words are looked up by the clip's name, so the key must equal the name given to
        // clips[6]. The other clips have no words here.
        e.clipTexts = {{"phorInjection", "Injectée dans une veine, la Phormine..."}};
        player = &screen->AddComponent<platform::AudioPlayer>();
        e.audioSource = player;
        e.classEntryMainBoard = classBoard;
        e.freeEntryMainBoard = freeBoard;
        e.animationScreen = animation;
        e.askToRedoWithPopup = redo;
        endScreen = &screen->AddComponent<EndScreen>();
        endScreen->SetElements(e);
        // Hidden until ShowWith has stored a choice, because the screen takes the choice from the
        // session when it is shown.
        screen->SetActive(false);
    }

    // Shows the screen afresh for a choice. It must be hidden first: a screen left open by an
    // earlier call would not be shown anew and would keep the earlier choice. The session is
    // written between the two, before the screen reads it.
    void ShowWith(const Objective& choice) {
        screen->SetActive(false);
        host.Step();
        session->userMainBoardParams = choice;
        screen->SetActive(true);
        host.Step();
    }

    // Counts over both drugs' panels, so a panel of the other drug left open is noticed as well.
    int ShownPanels() const {
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            shown += pata[i]->ActiveSelf() + phor[i]->ActiveSelf();
        }
        return shown;
    }

    platform::UiTestHost host;
    int builds = 0;
    std::shared_ptr<platform::Texture2D> injectionIcon =
        std::make_shared<platform::Texture2D>(1, 1);
    // Patarémacol tablet, gastro-resistant, injection, suppository; then the same for Phormine.
    std::shared_ptr<platform::AudioClip> clips[8] = {
        Clip("pataComprime"),    Clip("pataComprimeGr"), Clip("pataInjection"),
        Clip("pataSuppository"), Clip("phorComprime"),   Clip("phorComprimeGr"),
        Clip("phorInjection"),   Clip("phorSuppository")};
    // Set by the first build and left alone by later ones.
    SimuManager* session = nullptr;
    platform::SceneObject* classBoard = nullptr;
    platform::SceneObject* freeBoard = nullptr;
    platform::SceneObject* animation = nullptr;
    platform::SceneObject* redo = nullptr;
    platform::SceneObject* screen = nullptr;
    platform::SceneObject* pata[4] = {};
    platform::SceneObject* phor[4] = {};
    platform::PolylineShape* anim[4] = {};
    platform::PolylineShape* end[4] = {};
    platform::TextLabel* title = nullptr;
    platform::TextLabel* middle = nullptr;
    platform::TextLabel* top = nullptr;
    platform::Image* icon = nullptr;
    platform::AudioPlayer* player = nullptr;
    platform::TextLabel* words = nullptr;
    CountingReset* onAnimation = nullptr;
    CountingReset* elsewhere = nullptr;
    EndScreen* endScreen = nullptr;
};

TEST_F(EndScreenTest, EachChoiceShowsItsPanelAndChoosesItsClip) {
    using G = GalenicForm;
    // The panel follows from the form alone, while the clip also depends on the drug: the
    // injection is panel 2 for both, with clip 2 for Patarémacol and clip 2 + 4 = 6 for Phormine.
    const struct {
        DrugType drug;
        GalenicForm form;
        int panel;
        int clip;
    } cases[] = {
        {DrugType::Patarémacol, G::Tablet, 0, 0},
        {DrugType::Patarémacol, G::Gastro_Resistant_Tablet, 1, 1},
        {DrugType::Patarémacol, G::Intravenous_Injection, 2, 2},
        {DrugType::Patarémacol, G::Suppository, 3, 3},
        {DrugType::Phormine, G::Tablet, 0, 4},
        {DrugType::Phormine, G::Gastro_Resistant_Tablet, 1, 5},
        {DrugType::Phormine, G::Intravenous_Injection, 2, 6},
        {DrugType::Phormine, G::Suppository, 3, 7},
    };
    // The choices follow one another on the same screen, so a count of one also proves that the
    // previous choice's panel was closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.drug) + " " + EnumName(c.form));
        ShowWith({c.drug, c.form, 0, 100});
        platform::SceneObject* const* panels = c.drug == DrugType::Phormine ? phor : pata;
        EXPECT_TRUE(panels[c.panel]->ActiveSelf());
        EXPECT_EQ(ShownPanels(), 1);
        EXPECT_EQ(endScreen->ClipToPlay(), clips[c.clip]);
    }
}

TEST_F(EndScreenTest, TheRunIsRecalledAndTheCurvesShareTheirPoints) {
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 55});
    EXPECT_EQ(endScreen->UserParams(),
              Objective(DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 55));
    EXPECT_EQ(title->Text(), "Phormine 55 mg (injection intraveineuse)");
    EXPECT_EQ(icon->sprite, injectionIcon);
    // An odd dose fixes the rounding of the middle mark: half of 55 is 27.5, and the fraction is
    // dropped.
    EXPECT_EQ(middle->Text(), "27");
    EXPECT_EQ(top->Text(), "55");
    for (int i = 0; i < 4; ++i) {
        // The point lists themselves are compared, not their contents: the end curve must use the
        // animation curve's list, since a copy would miss the later changes checked below.
        EXPECT_EQ(end[i]->SharedPoints(), anim[i]->SharedPoints()) << i;
        ASSERT_EQ(end[i]->PointCount(), 1u);
        EXPECT_EQ(end[i]->Points()[0].point.x, static_cast<float>(i));
    }
    // The simulation curves' reset empties the end curves too.
    anim[0]->ClearPoints();
    EXPECT_EQ(end[0]->PointCount(), 0u);
    // Sharing works for additions too: the one point from the build plus this one makes two.
    anim[1]->AddPoint({5.0f, 5.0f});
    EXPECT_EQ(end[1]->PointCount(), 2u);
}

TEST_F(EndScreenTest, AFormOutsideTheEnumerationShowsNoPanelAndKeepsTheClip) {
    // A valid choice comes first so that there is a clip to keep, clips[3]. The value 9 that
    // follows matches no form, so the panels close, the form's name in the title is empty and the
    // icon is cleared, but the clip stays.
    ShowWith({DrugType::Patarémacol, GalenicForm::Suppository, 0, 700});
    ShowWith({DrugType::Phormine, static_cast<GalenicForm>(9), 0, 50});
    EXPECT_EQ(ShownPanels(), 0);
    EXPECT_EQ(endScreen->ClipToPlay(), clips[3]);
    EXPECT_EQ(title->Text(), "Phormine 50 mg ()");
    EXPECT_EQ(icon->sprite, nullptr);
}

TEST_F(EndScreenTest, TheNarrationPlaysOnRequestAndStopsWhenHidden) {
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    EXPECT_FALSE(player->isPlaying());
    endScreen->PlayResumeAudioClip();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip, clips[6]);
    // Moves playback to about half a second, so a time under 0.1 after the second press can come
    // only from a restart.
    host.Step(0.5f);
    endScreen->PlayResumeAudioClip();
    EXPECT_LT(player->time(), 0.1) << "a second press starts it again from the beginning";
    // Hiding takes effect at once, with no step in between, and also releases the clip from the
    // player.
    screen->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->clip, nullptr);
}

TEST_F(EndScreenTest, TheNarrationsWordsTakeThePanelsPlaceWithTheSoundOnOrOff) {
    const std::string said = "Injectée dans une veine, la Phormine...";
    const struct {
        bool muted;
        std::string shown;
    } table[] = {
        {false, said},
        {true, "<b>Le son est coupé. Voici ce que dit la narration.</b>\n\n" + said},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.muted ? "sound off" : "sound on");
        ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
        EXPECT_FALSE(words->Object().ActiveSelf()) << "the summary panel first";
        ASSERT_TRUE(phor[2]->ActiveSelf());
        // The mixer is shared by the whole process, so the sound is switched back on right after
        // the press, before any check that could end the test. The press alone has to see the
        // muted state.
        platform::AudioMixer::Shared().SetMuted(row.muted);
        endScreen->PlayResumeAudioClip();
        platform::AudioMixer::Shared().SetMuted(false);
        EXPECT_TRUE(words->Object().ActiveSelf());
        EXPECT_EQ(words->Text(), row.shown);
        EXPECT_EQ(ShownPanels(), 0);
        // The sound is back on by now, so a silent player means the press itself started nothing,
        // not that the mixer is hiding it.
        EXPECT_EQ(player->isPlaying(), !row.muted) << "no narration played unheard";
        EXPECT_EQ(platform::AudioMixer::Shared().HasActiveVoices(), !row.muted);
        // Three seconds outlast the two-second clip.
        host.Step(3.0f);
        EXPECT_TRUE(words->Object().ActiveSelf()) << "the words stay once the clip has ended";
        player->Stop();
    }
    // A new showing undoes the press: the words go and the summary panel returns.
    ShowWith({DrugType::Phormine, GalenicForm::Intravenous_Injection, 0, 50});
    EXPECT_FALSE(words->Object().ActiveSelf());
    EXPECT_TRUE(phor[2]->ActiveSelf());
}

TEST_F(EndScreenTest, WithoutAClipTheNarrationControlDoesNothing) {
    // Replaces the elements before the first showing, so no clip list exists when the choice is
    // made and no clip is left from an earlier one.
    EndScreen::Elements e;
    e.audioSource = player;
    endScreen->SetElements(e);
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 100});
    endScreen->PlayResumeAudioClip();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(EndScreenTest, BackToTheMainBoardResetsEverythingThenOpensTheEntrysBoard) {
    for (const EntryType entry : {EntryType::Free, EntryType::Class}) {
        SCOPED_TRACE(EnumName(entry));
        const Objective choice(DrugType::Phormine, GalenicForm::Suppository, 0, 70);
        ShowWith(choice);
        // The first pass leaves a board open; closing both lets the second pass prove which one it
        // opens.
        classBoard->SetActive(false);
        freeBoard->SetActive(false);
        session->entryType = entry;
        const int before[2] = {onAnimation->resets, elsewhere->resets};
        // Both counters move within the call, whatever the entry type. The entry type decides only
        // which board opens on the following step.
        endScreen->ResetAndGoToMainBoard();
        EXPECT_EQ(onAnimation->resets, before[0] + 1);
        EXPECT_EQ(elsewhere->resets, before[1] + 1);
        EXPECT_TRUE(screen->ActiveSelf()) << "the board opens at the end of the frame";
        host.Step();
        EXPECT_EQ(freeBoard->ActiveSelf(), entry == EntryType::Free);
        EXPECT_EQ(classBoard->ActiveSelf(), entry == EntryType::Class);
        EXPECT_FALSE(screen->ActiveSelf());
        EXPECT_EQ(session->userMainBoardParams, choice);
    }
}

TEST_F(EndScreenTest, BackToTheAnimationResetsOnlyItsScreenAndSetsThePopups) {
    for (const bool withPopup : {true, false}) {
        SCOPED_TRACE(withPopup);
        const Objective choice(DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000);
        ShowWith(choice);
        animation->SetActive(false);
        session->entryType = EntryType::Class;
        // Starts from the opposite of the expected value, so the final check fails if the call
        // does not write the setting.
        session->showPopupDuringAnimation = !withPopup;
        const int before[2] = {onAnimation->resets, elsewhere->resets};
        if (withPopup) {
            endScreen->ResetAndGoToAnimationScreenWithPopup();
        } else {
            endScreen->ResetAndGoToAnimationScreenWithoutPopup();
        }
        EXPECT_EQ(onAnimation->resets, before[0] + 1);
        // Unlike the way back to the main board, this one leaves the unflagged reset untouched.
        EXPECT_EQ(elsewhere->resets, before[1]);
        EXPECT_EQ(session->showPopupDuringAnimation, withPopup);
        EXPECT_FALSE(animation->ActiveSelf());
        host.Step();
        EXPECT_TRUE(animation->ActiveSelf());
        EXPECT_FALSE(screen->ActiveSelf());
        EXPECT_EQ(session->userMainBoardParams, choice);
    }
}

TEST_F(EndScreenTest, RedoAsksHowToReplay) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000});
    endScreen->Redo();
    // No step is needed here: the question opens at once, unlike the changes of screen above.
    EXPECT_TRUE(redo->ActiveSelf());
}

TEST_F(EndScreenTest, ResetSceneReloadsTheSceneAndKeepsTheSession) {
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000});
    SimuManager* kept = session;
    endScreen->ResetScene();
    // The reload happens during this step. Build then runs a second time and finds the session
    // still present, with its dose of 1000.
    host.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(SimuManager::Instance().Get(), kept);
    EXPECT_EQ(kept->userMainBoardParams.dosePA, 1000);
}

TEST_F(EndScreenTest, WithoutAResetControllerTheWayOnIsStillTaken) {
    EndScreen::Elements e;
    e.animationScreen = animation;
    endScreen->SetElements(e);
    ShowWith({DrugType::Patarémacol, GalenicForm::Tablet, 0, 1000});
    // Drops what showing the screen with so few elements may have logged, leaving the messages of
    // the press to search.
    host.ClearLog();
    endScreen->ResetAndGoToAnimationScreenWithoutPopup();
    host.Step();
    EXPECT_TRUE(animation->ActiveSelf());
    EXPECT_EQ(onAnimation->resets, 0);
    const auto& errors = host.ErrorLog();
    // The missing controller is reported under the screen object's name, "End", and the animation
    // still opens; the zero count shows that nothing was reset on the way.
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "EndScreen 'End': no reset controller is set"),
        errors.end());
}

} // namespace
