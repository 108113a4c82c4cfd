#pragma once

#include "platform/core/Ref.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/Image.hpp"

#include <memory>

// Switches the image of its own object between two pictures (page dots). Being shown does not
// apply the state; an object without an image loses this component, with an error.
class SimpleSpriteToggle : public platform::Cloneable<SimpleSpriteToggle> {
public:
    void SetSprites(std::shared_ptr<platform::Texture2D> activeSprite,
                    std::shared_ptr<platform::Texture2D> inactiveSprite);
    bool IsActive() const { return _isActive; }

    void SetActive(bool active);
    // The image shows the active or the inactive picture.
    void UpdateState();

protected:
    void OnShow() override;

private:
    std::shared_ptr<platform::Texture2D> _activeSprite;
    std::shared_ptr<platform::Texture2D> _inactiveSprite;
    platform::Ref<platform::Image> _image;
    bool _isActive = true;
};
