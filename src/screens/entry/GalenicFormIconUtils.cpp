/*
 * Keeps one texture per galenic form and hands it out by form. Reading and writing both go through
 * Slot, so the match between form and field is written in one place. ShowIcon is the screens'
 * shortcut: it finds the utils in the scene and puts the result on an image.
 */
#include "screens/entry/GalenicFormIconUtils.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gfx/Texture.hpp"
#include "platform/ui/Image.hpp"

using Quillon::Substance::GalenicForm;

// Self is deduced as const or non-const, so the getter receives a pointer it can't write through
// while SetIcon can assign. A new form needs a case here, or it ends at the nullptr below.
template <class Self>
auto GalenicFormIconUtils::Slot(Self& self, GalenicForm galenicForm)
    -> decltype(&self._tabletIcon) {
    switch (galenicForm) {
    case GalenicForm::Tablet:
        return &self._tabletIcon;
    case GalenicForm::Gastro_Resistant_Tablet:
        return &self._tabletGrIcon;
    case GalenicForm::Suppository:
        return &self._suppositoryIcon;
    case GalenicForm::Intravenous_Injection:
        return &self._injectionIcon;
    }
    return nullptr;
}

std::shared_ptr<platform::Texture2D>
GalenicFormIconUtils::GetGalenicFormIcon(GalenicForm galenicForm) const {
    const auto* slot = Slot(*this, galenicForm);
    return slot != nullptr ? *slot : nullptr;
}

void GalenicFormIconUtils::ShowIcon(const platform::Scene& scene, platform::Image& image,
                                    GalenicForm galenicForm) {
    const auto* icons = scene.FindFirst<GalenicFormIconUtils>();
    image.sprite = icons != nullptr ? icons->GetGalenicFormIcon(galenicForm) : nullptr;
}

void GalenicFormIconUtils::SetIcon(GalenicForm galenicForm,
                                   std::shared_ptr<platform::Texture2D> icon) {
    auto* slot = Slot(*this, galenicForm);
    if (slot == nullptr) {
        platform::Log::Error("GalenicFormIconUtils: no icon for galenic form ",
                             Quillon::Substance::EnumName(galenicForm));
        return;
    }
    *slot = std::move(icon);
}
