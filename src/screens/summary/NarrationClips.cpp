/*
 * Turns a narration id into a clip by scanning the built-in table and loading the WAV bytes of the
 * matching entry, then remembers the result so that later requests for the same id share one clip.
 */
#include "screens/summary/NarrationClips.hpp"

#include "platform/core/Log.hpp"

#include <map>
#include <span>

std::shared_ptr<platform::AudioClip> NarrationClips::Get(std::string_view id) {
    static std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) {
        return found->second;
    }
    for (const Entry& entry : Table()) {
        if (id != entry.id) {
            continue;
        }
        platform::AudioClipLoad load =
            platform::LoadWav(entry.id, std::span<const std::uint8_t>(entry.data, *entry.size));
        if (!load.clip) {
            platform::Log::Error("Narration clip '", id, "': ", load.error);
            return nullptr;
        }
        // Only a successful load reaches the cache, so an id that failed is searched, loaded and
        // logged again at the next call.
        loaded.emplace(std::string(id), load.clip);
        return load.clip;
    }
    platform::Log::Error("Narration: no clip '", id, "' is built in");
    return nullptr;
}

std::vector<std::string> NarrationClips::Ids() {
    std::vector<std::string> ids;
    for (const Entry& entry : Table()) {
        ids.emplace_back(entry.id);
    }
    return ids;
}
