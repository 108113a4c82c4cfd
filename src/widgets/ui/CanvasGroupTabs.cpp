/*
 * Copies the alphas of a tab source onto pages. OnFirstFrame connects to the source through the
 * link, passing the page count and the callback; OnAlphaChanged then gives each page the alpha of
 * the tab with the same index, until OnDestroy disconnects.
 */
#include "widgets/ui/CanvasGroupTabs.hpp"

#include "platform/core/SceneObject.hpp"

#include <algorithm>

namespace {

constexpr TabSourceLink<IAlphaTabs>::Wiring SourceWiring{
    "CanvasGroupTabs", "no tab source with alphas on the object",
    "Tab count must be == to canvas group count", &IAlphaTabs::OnAlphaChanged};

} // namespace

void CanvasGroupTabs::OnFirstFrame() {
    _tabManager.Connect(*this, SourceWiring, _canvasGroup.size(), &CanvasGroupTabs::OnAlphaChanged);
}

void CanvasGroupTabs::OnAlphaChanged() {
    const IAlphaTabs* source = _tabManager.Get();
    if (source == nullptr) {
        return;
    }
    // The smaller count bounds the loop, so neither side is read past its end even if
    // SetCanvasGroups changes the pages after connecting.
    const int count = std::min(source->TabCount(), static_cast<int>(_canvasGroup.size()));
    for (int i = 0; i < count; ++i) {
        platform::OpacityGroup* group = _canvasGroup[static_cast<std::size_t>(i)].Get();
        if (group == nullptr) {
            continue;
        }
        const float alpha = source->TabAlpha(i);
        group->alpha = alpha;
        group->Object().SetActive(alpha > 0.0f);
    }
}

void CanvasGroupTabs::OnDestroy() {
    _tabManager.Disconnect();
}
