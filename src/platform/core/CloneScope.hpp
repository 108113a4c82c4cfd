#pragma once

#include "platform/core/Ref.hpp"

#include <unordered_map>
#include <unordered_set>

namespace platform {

// While one lives, every Ref that comes to life is noted; Finish points those that target an
// original of the map at its copy. Used by Scene::Instantiate, one at a time.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    void Map(const Referable& original, const Referable& copy) { _copies[&original] = &copy; }
    void Finish();

private:
    friend class RefBase;
    std::unordered_map<const Referable*, const Referable*> _copies;
    std::unordered_set<RefBase*> _refs;
};

} // namespace platform
