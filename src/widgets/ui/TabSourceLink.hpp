#pragma once

#include "platform/core/Log.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/CallbackList.hpp"

#include <cstddef>

// The link of a tab page component to the tab source on its own object: the source, found on
// the component's first frame, and the one listener the component keeps on one of its events.
template <class Source> class TabSourceLink {
public:
    using Event = platform::CallbackList<>& (Source::*)();

    // What differs between the page components: their name and errors, and the event followed.
    struct Wiring {
        const char* componentName;
        const char* noSourceError;
        const char* countMismatchError;
        Event event;
    };

    // Finds the source on the owner's object; when it has one tab per page, subscribes
    // onChanged to the wired event and calls it once. Otherwise the error is logged and
    // nothing is subscribed.
    template <class Owner>
    void Connect(Owner& owner, const Wiring& wiring, std::size_t pageCount,
                 void (Owner::*onChanged)()) {
        _event = wiring.event;
        _source = owner.Object().template GetComponent<Source>();
        Source* source = _source.Get();
        if (source == nullptr) {
            platform::Log::Error(wiring.componentName, " on '", owner.Object().Name(),
                                 "': ", wiring.noSourceError);
            return;
        }
        if (source->TabCount() != static_cast<int>(pageCount)) {
            platform::Log::Error(wiring.countMismatchError);
            return;
        }
        // A copy of a live object holds the original's subscription, already pointed at the copy.
        if (_listener != 0) {
            (source->*_event)().RemoveListener(_listener);
        }
        _listener =
            (source->*_event)().AddListener([self = platform::Ref<Owner>(owner), onChanged] {
                if (Owner* pages = self.Get()) {
                    (pages->*onChanged)();
                }
            });
        (owner.*onChanged)();
    }

    // Harmless when nothing was subscribed.
    void Disconnect() {
        if (Source* source = _source.Get(); source != nullptr && _listener != 0) {
            (source->*_event)().RemoveListener(_listener);
        }
        _listener = 0;
    }

    Source* Get() const { return _source.Get(); }

private:
    platform::Ref<Source> _source;
    Event _event = nullptr;
    platform::CallbackList<>::ListenerId _listener = 0;
};
