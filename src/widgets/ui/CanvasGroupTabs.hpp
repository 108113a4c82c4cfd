#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "widgets/ui/ITabs.hpp"
#include "widgets/ui/TabSourceLink.hpp"

#include <vector>

// Cross-fading tab pages: each page is an opacity group whose alpha follows the alpha of its
// tab on the tab source of the same object, and which is active exactly while that alpha is
// above 0. Place it after its source, whose first-frame set-up must run first. With a page
// count that differs from the tab count it logs an error and stays inert.
class CanvasGroupTabs : public platform::Cloneable<CanvasGroupTabs> {
public:
    void SetCanvasGroups(std::vector<platform::Ref<platform::OpacityGroup>> groups) {
        _canvasGroup = std::move(groups);
    }

    // Applies the source's alphas to the pages.
    void OnAlphaChanged();

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<platform::OpacityGroup>> _canvasGroup;
    TabSourceLink<IAlphaTabs> _tabManager;
};
