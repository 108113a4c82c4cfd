#pragma once

#include "platform/core/Cloneable.hpp"
#include "substance/Types.hpp"

#include <memory>

namespace platform {
class Image;
class Scene;
class Texture2D;
} // namespace platform

// The icon of each galenic form. One lives in the scene; screens look it up when they need an
// icon.
class GalenicFormIconUtils : public platform::Cloneable<GalenicFormIconUtils> {
public:
    // The form's icon; no picture for a value outside the enumeration or an icon not set.
    std::shared_ptr<platform::Texture2D>
    GetGalenicFormIcon(Quillon::Substance::GalenicForm galenicForm) const;

    // Shows on image the form's icon from the scene's utils; no picture without utils.
    static void ShowIcon(const platform::Scene& scene, platform::Image& image,
                         Quillon::Substance::GalenicForm galenicForm);

    // A value outside the enumeration has no icon to set: refused with an error message.
    void SetIcon(Quillon::Substance::GalenicForm galenicForm,
                 std::shared_ptr<platform::Texture2D> icon);

private:
    std::shared_ptr<platform::Texture2D> _tabletIcon;
    std::shared_ptr<platform::Texture2D> _tabletGrIcon;
    std::shared_ptr<platform::Texture2D> _injectionIcon;
    std::shared_ptr<platform::Texture2D> _suppositoryIcon;

    // The field holding the form's icon, or nullptr; const or not as the utils are.
    template <class Self>
    static auto Slot(Self& self, Quillon::Substance::GalenicForm galenicForm)
        -> decltype(&self._tabletIcon);
};
