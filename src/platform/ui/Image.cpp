/*
 * Adds one item per call to the draw list, an image or a plain rectangle in the faded colour, and
 * nothing when the object has no LayoutRect.
 */
#include "platform/ui/Image.hpp"

#include "platform/ui/LayoutRect.hpp"

namespace platform {

void Image::Populate(DrawList2D& list) const {
    const LayoutRect* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const UiRect r = rect->ScreenRectangle();
    const ScreenRect screen{r.x, r.y, r.width, r.height};
    if (sprite) {
        list.AddImage(screen, sprite, DrawnColor());
    } else {
        list.AddRect(screen, DrawnColor());
    }
}

} // namespace platform
