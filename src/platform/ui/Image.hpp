#pragma once

#include "platform/gfx/Texture.hpp"
#include "platform/ui/Graphic.hpp"

#include <memory>

namespace platform {

// A picture, or a solid colour when it has none, stretched over its layout rectangle.
class Image : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Texture2D> sprite;

    void Populate(DrawList2D& list) const override;
};

} // namespace platform
