/*
 * Keeps one process-wide list of listeners and tells each of them, in the order they were added,
 * when a resource id is gone.
 */
#include "platform/gfx/GpuResources.hpp"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Never destroyed: shaders and textures held by statics notify while the program exits.
std::vector<GpuResourceListener*>& Listeners() {
    static auto* listeners = new std::vector<GpuResourceListener*>;
    return *listeners;
}

} // namespace

void GpuResources::AddListener(GpuResourceListener* listener) {
    if (listener != nullptr &&
        std::find(Listeners().begin(), Listeners().end(), listener) == Listeners().end()) {
        Listeners().push_back(listener);
    }
}

void GpuResources::RemoveListener(GpuResourceListener* listener) {
    std::erase(Listeners(), listener);
}

void GpuResources::NotifyGone(GpuResourceKind kind, std::uint64_t id) {
    // A listener must not add or remove listeners from its callback, since that would invalidate
    // this loop's iterators.
    for (GpuResourceListener* listener : Listeners()) {
        listener->OnGpuResourceGone(kind, id);
    }
}

} // namespace platform
