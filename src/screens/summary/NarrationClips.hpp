// The lesson's French narration clips, spoken at build time from content/fr/narration.json and
// built into the program as Ogg Vorbis. Ids: "drug.pataremacol", "drug.phormine"; "form.tablet",
// "form.tablet_gr", "form.injection", "form.suppository"; "dose.pataremacol.N" for N = 100,
// 200, ... and "dose.phormine.N" for N = 10, 20, ...; "end.DRUG.FORM" for the end screen's
// recap of each drug and form.
#pragma once

#include "platform/ui/AudioClip.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NarrationClips {
public:
    struct Entry {
        const char* id;
        const unsigned char* data;
        const std::size_t* size;
    };

    // The clip, read once and shared; null, with an error naming the id, when there is no such
    // clip or its data cannot be read.
    static std::shared_ptr<platform::AudioClip> Get(std::string_view id);
    // Every id built in, in content order.
    static std::vector<std::string> Ids();
    // What each clip says, by id, as written in the content.
    static const std::map<std::string, std::string, std::less<>>& Texts();

private:
    static const std::vector<Entry>& Table();
};
