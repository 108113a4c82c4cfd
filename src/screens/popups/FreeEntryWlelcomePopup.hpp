#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class SceneObject;
}

// The free-entry welcome: its content appears at the end of the frame in which it is shown.
class FreeEntryWlelcomePopup : public platform::Cloneable<FreeEntryWlelcomePopup> {
public:
    void SetContent(platform::SceneObject* content);

protected:
    void OnShow() override;

private:
    platform::Routine ShowContent();

    platform::Ref<platform::SceneObject> _content;
};
