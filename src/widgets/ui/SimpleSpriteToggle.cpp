/*
 * Holds an on/off state and shows it by assigning one of two shared textures to the image that
 * OnShow finds on the same object.
 */
#include "widgets/ui/SimpleSpriteToggle.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

void SimpleSpriteToggle::SetSprites(std::shared_ptr<platform::Texture2D> activeSprite,
                                    std::shared_ptr<platform::Texture2D> inactiveSprite) {
    _activeSprite = std::move(activeSprite);
    _inactiveSprite = std::move(inactiveSprite);
}

void SimpleSpriteToggle::OnShow() {
    _image = Object().GetComponent<platform::Image>();
    if (!_image) {
        platform::Log::Error("SimpleSpriteToggle on '", Object().Name(),
                             "': the object has no image; the toggle removes itself");
        GetScene().Destroy(*this);
    }
}

void SimpleSpriteToggle::SetActive(bool active) {
    // The state is stored even while no image is held; in that case the picture changes only at a
    // later UpdateState or SetActive call.
    _isActive = active;
    UpdateState();
}

void SimpleSpriteToggle::UpdateState() {
    if (platform::Image* image = _image.Get()) {
        image->sprite = _isActive ? _activeSprite : _inactiveSprite;
    }
}
