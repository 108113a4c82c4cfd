// The learner's hold on the sound through the app scene: the entry screen's switch silences the
// whole session, a scene reload included, and a narration asked for then shows its words with
// the reason instead of playing unheard; a narration's
// stop button stands in for its listen button while it plays, on the summary and on the end
// screen, and stops it for good.
#include "AppRun.hpp"
#include "SettlePopups.hpp"
#include "app/AppContent.hpp"

#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "screens/summary/MainBoardResume.hpp"
#include "screens/summary/NarrationClips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace platform;
using namespace AppPages;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;

// The loudest sample of the shared mixer's next few milliseconds.
float Loudest() {
    std::vector<float> out(2 * 2048);
    AudioMixer::Shared().Mix(out.data(), 2048);
    float loudest = 0;
    for (const float sample : out) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

// The choice taken to the summary, where it is narrated.
const AppRun::Choice Tablets{.drug = "Pataremacol", .form = "Tablet"};

TEST(SoundControlsTest, TheEntrySwitchSilencesTheWholeSession) {
    UiTestHost host;
    AppRun::Load(host);
    const AppContent& texts = FrenchAppContent();
    const std::string label = EntryPage::SoundLabel;
    EXPECT_EQ(host.LabelText(label), texts.Text("sound.on"));
    ASSERT_TRUE(host.Click(EntryPage::SoundButton));
    EXPECT_TRUE(AudioMixer::Shared().Muted());
    EXPECT_EQ(host.LabelText(label), texts.Text("sound.off"));

    // "Écouter" says that the sound is off and shows the words instead of a silent narration,
    // on the summary and on the end screen.
    const std::string soundOff = texts.Text("narration.soundOff");
    AppRun::Choose(host, Tablets);
    ASSERT_TRUE(host.Click(SummaryPage::ListenButton));
    host.Step(0.1f, 2);
    EXPECT_FALSE(host.FindComponent<MainBoardResume>(SummaryPage::Root)->IsPlaying());
    EXPECT_FALSE(AudioMixer::Shared().HasActiveVoices());
    EXPECT_TRUE(host.IsShown(SummaryPage::ListenButton)) << "nothing to stop";
    const std::string caption = host.LabelText(SummaryPage::Caption).value_or("");
    EXPECT_EQ(caption.rfind("<b>" + soundOff + "</b>\n", 0), 0u) << caption;
    const auto& words = NarrationClips::Texts();
    EXPECT_NE(caption.find(words.at("drug.pataremacol") + " " + words.at("form.tablet")),
              std::string::npos)
        << caption;
    ASSERT_TRUE(host.Click(SummaryPage::StartButton));
    AppRun::FinishRun(host);
    ASSERT_TRUE(host.Click(EndPage::ListenButton));
    host.Step(0.1f, 2);
    EXPECT_FALSE(AudioMixer::Shared().HasActiveVoices());
    ASSERT_TRUE(host.IsShown(EndPage::NarrationText));
    EXPECT_EQ(host.LabelText(EndPage::NarrationText).value_or(""),
              "<b>" + soundOff + "</b>\n\n" + words.at("end.pataremacol.tablet"));

    // Still silent after the whole app restarts from the end screen.
    ASSERT_TRUE(host.Click(EndPage::RestartButton));
    host.Step(0.1f, 3);
    ASSERT_TRUE(host.IsShown(EntryPage::Root));
    EXPECT_TRUE(AudioMixer::Shared().Muted());
    EXPECT_EQ(host.LabelText(label), texts.Text("sound.off"));

    // Back on: the narration is heard.
    ASSERT_TRUE(host.Click(EntryPage::SoundButton));
    EXPECT_FALSE(AudioMixer::Shared().Muted());
    AppRun::Choose(host, Tablets);
    ASSERT_TRUE(host.Click(SummaryPage::ListenButton));
    host.Step(0.1f, 2);
    EXPECT_GT(Loudest(), 0.0f);
}

TEST(SoundControlsTest, TheStopButtonStandsInForListenWhileTheNarrationPlays) {
    UiTestHost host;
    AppRun::Load(host);
    AppRun::Choose(host, Tablets);
    EXPECT_FALSE(host.IsShown(SummaryPage::StopButton));
    ASSERT_TRUE(host.Click(SummaryPage::ListenButton));
    host.Step(0.1f, 2);
    ASSERT_TRUE(host.IsShown(SummaryPage::StopButton));
    EXPECT_FALSE(host.IsShown(SummaryPage::ListenButton));
    ASSERT_TRUE(host.Click(SummaryPage::StopButton));
    host.Step(0.1f, 2);
    auto* resume = host.FindComponent<MainBoardResume>(SummaryPage::Root);
    EXPECT_FALSE(resume->IsPlaying());
    EXPECT_TRUE(host.IsShown(SummaryPage::ListenButton));
    EXPECT_FALSE(host.IsShown(SummaryPage::StopButton));
    // The clips still to come do not start later.
    host.Step(0.5f, 20);
    EXPECT_FALSE(resume->IsPlaying());
    EXPECT_FALSE(AudioMixer::Shared().HasActiveVoices());

    ASSERT_TRUE(host.Click(SummaryPage::StartButton));
    AppRun::FinishRun(host);
    ASSERT_TRUE(host.Click(EndPage::ListenButton));
    host.Step(0.1f, 2);
    ASSERT_TRUE(host.IsShown(EndPage::StopButton));
    ASSERT_TRUE(host.Click(EndPage::StopButton));
    host.Step(0.1f, 2);
    EXPECT_FALSE(host.FindComponent<AudioPlayer>(EndPage::Voice)->isPlaying());
    EXPECT_TRUE(host.IsShown(EndPage::ListenButton));
    EXPECT_FALSE(AudioMixer::Shared().HasActiveVoices());
}

} // namespace
