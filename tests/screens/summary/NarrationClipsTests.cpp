/*
 * Checks the narration clips built into the program, looked up by text id through NarrationClips,
 * against the sound files in the folder named by PHARMACO_NARRATION_WAVS. Ids lists what exists
 * and Get returns a shared clip, or null with a logged error. The tests cover the format and
 * likeness of each listed clip, decoding on first play, and the ids the screens rely on.
 */
#include "screens/summary/NarrationClips.hpp"

#include "platform/core/TestHost.hpp"
#include "platform/ui/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(NarrationClips, EveryBuiltInClipIsSpokenFrenchSound) {
    const std::vector<std::string> ids = NarrationClips::Ids();
    // The loops over Ids would pass without checking anything if the list were empty, so that is
    // ruled out here.
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const auto clip = NarrationClips::Get(id);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), id);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GT(clip->length(), 0.3);
        EXPECT_LT(clip->length(), 20.0);
        const auto data = clip->data();
        EXPECT_TRUE(std::any_of(data.begin(), data.end(), [](float s) { return s > 0.05f; }))
            << "the clip is not silent";
        // Compares pointers, not sound: a second Get has to return the very same clip object.
        EXPECT_EQ(NarrationClips::Get(id), clip) << "read once and shared";
    }
}

// The clips are built in as Ogg Vorbis; each holds, sample for sample, as many samples as the
// WAV espeak-ng spoke, and sounds like it: what differs is small beside the voice itself.
TEST(NarrationClips, EachClipIsTheSpokenWaveSampleForSample) {
    for (const std::string& id : NarrationClips::Ids()) {
        SCOPED_TRACE(id);
        const std::filesystem::path wav =
            std::filesystem::path(PHARMACO_NARRATION_WAVS) / (id + ".wav");
        std::ifstream in(wav, std::ios::binary);
        ASSERT_TRUE(in) << wav;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const platform::AudioClipLoad spoken = platform::LoadWav(id, bytes);
        ASSERT_TRUE(spoken.clip) << spoken.error;
        const auto clip = NarrationClips::Get(id);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), spoken.clip->frequency());
        EXPECT_EQ(clip->channels(), spoken.clip->channels());
        // Has to stop the test on a mismatch, since the loop below uses one index for both sample
        // arrays.
        ASSERT_EQ(clip->samples(), spoken.clip->samples());
        // Sums of squares over the same number of samples, so their roots compare as average
        // loudness without dividing by the count. A voice sum of 100 has root 10 and allows a
        // difference root below 2.5, a sum below 6.25. A silent reference fails, as 0 is not less
        // than 0.
        double voice = 0;
        double difference = 0;
        const auto a = spoken.clip->data();
        const auto b = clip->data();
        for (std::size_t i = 0; i < a.size(); ++i) {
            voice += a[i] * a[i];
            difference += (a[i] - b[i]) * (a[i] - b[i]);
        }
        EXPECT_LT(std::sqrt(difference), 0.25 * std::sqrt(voice));
    }
}

// A clip is held encoded until it plays: its length is known at once, its samples decoded
// when the mixer starts it, the same as read at once.
TEST(NarrationClips, AClipIsDecodedOnlyWhenItPlays) {
    const std::string id = "dose.phormine.10";
    std::ifstream in(std::filesystem::path(PHARMACO_NARRATION_WAVS) / (id + ".ogg"),
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Loaded afresh from the file and not fetched with Get, because the shared clip may already
    // have been decoded by an earlier use.
    const platform::AudioClipLoad load = platform::LoadOggVorbis(id, bytes);
    ASSERT_TRUE(load.clip) << load.error;
    EXPECT_FALSE(load.clip->Decoded());
    const auto shared = NarrationClips::Get(id);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(load.clip->samples(), shared->samples()) << "known before decoding";
    // A mixer of its own keeps this voice out of the shared one. Decoded is asked right after
    // Start returns, so the decoding must happen within that call.
    platform::AudioMixer mixer;
    mixer.Start(load.clip, 0, 1, false);
    EXPECT_TRUE(load.clip->Decoded()) << "decoded as it starts, not on the sound thread";
    const auto a = load.clip->data();
    const auto b = shared->data();
    // The three-iterator std::equal reads as many samples from b as a has, so the sizes must agree
    // first.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
}

TEST(NarrationClips, TheScreensFindEveryClipTheyNeed) {
    // Adds up to 54 ids: six for drugs and forms, forty doses and eight endings. Doses run from
    // 100 to 2000 mg and from 10 to 200 mg, twenty steps each. Further built-in clips do not fail
    // the test, as the check goes one way only.
    std::vector<std::string> needed = {"drug.pataremacol", "drug.phormine",  "form.tablet",
                                       "form.tablet_gr",   "form.injection", "form.suppository"};
    for (int k = 1; k <= 20; ++k) {
        needed.push_back("dose.pataremacol." + std::to_string(k * 100));
        needed.push_back("dose.phormine." + std::to_string(k * 10));
    }
    for (const char* drug : {"pataremacol", "phormine"}) {
        for (const char* form : {"tablet", "tablet_gr", "injection", "suppository"}) {
            needed.push_back(std::string("end.") + drug + "." + form);
        }
    }
    const std::vector<std::string> ids = NarrationClips::Ids();
    for (const std::string& id : needed) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    }
    // Longer numbers take longer to say.
    EXPECT_LT(NarrationClips::Get("dose.phormine.10")->length(),
              NarrationClips::Get("dose.pataremacol.1700")->length());
}

TEST(NarrationClips, AnUnknownIdIsNamed) {
    // Must exist before Get is called, so that the error is caught in its log. The id has the
    // right pattern, but 50 is not among the doses, which start at 100 for this drug.
    platform::TestHost host;
    EXPECT_EQ(NarrationClips::Get("dose.pataremacol.50"), nullptr);
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    EXPECT_EQ(host.ErrorLog()[0], "Narration: no clip 'dose.pataremacol.50' is built in");
}

} // namespace
