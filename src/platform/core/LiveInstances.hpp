#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// The instances of T alive now, in the order they were made; the latest is the current one.
// Each instance adds itself when made and removes itself when destroyed, in any order, so the
// current one is never a freed instance.
template <class T> class LiveInstances {
public:
    static void Add(T& instance) { List().push_back(&instance); }
    static void Remove(T& instance) { std::erase(List(), &instance); }
    // The latest instance still alive, or nullptr.
    static T* Latest() { return List().empty() ? nullptr : List().back(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

} // namespace platform
