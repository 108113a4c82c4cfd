#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// An event: listeners called in the order they were added. Each listener gets an id by
// which it can be removed. Listeners added or removed while the event is being raised take
// effect from the next raise.
template <class... Args> class CallbackList {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    CallbackList() = default;
    // A copy (a control copied from a template) holds copies of the listeners, ids kept, so
    // that references they hold are pointed at the copy and their state is their own.
    CallbackList(const CallbackList& other) : _nextId(other._nextId) {
        _listeners.reserve(other._listeners.size());
        for (const Entry& entry : other._listeners) {
            _listeners.push_back({entry.id, std::make_shared<Listener>(*entry.listener)});
        }
    }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            CallbackList copy(other);
            _listeners = std::move(copy._listeners);
            _nextId = copy._nextId;
        }
        return *this;
    }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++_nextId;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot) {
            (*entry.listener)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        // Shared, so that a listener keeps its own state across raises.
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 0;
};

} // namespace platform
