/*
 * Looks clips up in the built-in table, loads each one on its first request and keeps it in a map
 * that later requests share. The words spoken come from a separate JSON document embedded in the
 * program, parsed once on first use. Clips and texts are joined by the id alone, so an id has to
 * be spelled the same in both.
 */
#include "screens/summary/NarrationClips.hpp"

#include "platform/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <span>

namespace platform::embedded {
extern const unsigned char frenchNarration[];
extern const std::size_t frenchNarrationSize;
} // namespace platform::embedded

std::shared_ptr<platform::AudioClip> NarrationClips::Get(std::string_view id) {
    static std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) {
        return found->second;
    }
    for (const Entry& entry : Table()) {
        if (id != entry.id) {
            continue;
        }
        platform::AudioClipLoad load = platform::LoadBuiltInOggVorbis(
            entry.id, std::span<const std::uint8_t>(entry.data, *entry.size));
        if (!load.clip) {
            platform::Log::Error("Narration clip '", id, "': ", load.error);
            // A failed load is not kept in the map, so a later request for the same id tries again
            // and logs again.
            return nullptr;
        }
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

const std::map<std::string, std::string, std::less<>>& NarrationClips::Texts() {
    static const std::map<std::string, std::string, std::less<>> texts = [] {
        std::map<std::string, std::string, std::less<>> found;
        // With exceptions turned off, malformed JSON gives a discarded value, which is not an
        // object and so ends in the error below with an empty map.
        const nlohmann::json document = nlohmann::json::parse(
            std::string_view(reinterpret_cast<const char*>(platform::embedded::frenchNarration),
                             platform::embedded::frenchNarrationSize),
            nullptr, false);
        // The build has spoken every clip of this file, so each has its id and text.
        if (!document.is_object() || !document.contains("clips") || !document["clips"].is_array()) {
            platform::Log::Error("Narration: the clips' texts cannot be read");
            return found;
        }
        for (const nlohmann::json& clip : document["clips"]) {
            if (clip.is_object() && clip.value("id", nlohmann::json()).is_string() &&
                clip.value("text", nlohmann::json()).is_string()) {
                // When an id occurs twice, emplace keeps the first text.
                found.emplace(clip["id"].get<std::string>(), clip["text"].get<std::string>());
            }
        }
        return found;
    }();
    return texts;
}
