#pragma once

#include "platform/ui/CallbackList.hpp"

// A source of tabs: how many there are and which one is chosen, with an event raised when the
// choice changes. Tab pages listen to it (TabsGameObjectActivator).
class ITabs {
public:
    virtual ~ITabs() = default;
    virtual int TabCount() const = 0;
    virtual int SelectedTab() const = 0;
    virtual platform::CallbackList<>& OnSelectedChanged() = 0;
};

// A tab source that also cross-fades its tabs: the current alpha (0..1) of each one, with an
// event raised at every fade step (CanvasGroupTabs).
class IAlphaTabs : public ITabs {
public:
    virtual float TabAlpha(int index) const = 0;
    virtual platform::CallbackList<>& OnAlphaChanged() = 0;
};
