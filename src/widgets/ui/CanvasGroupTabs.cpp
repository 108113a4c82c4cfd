#include "widgets/ui/CanvasGroupTabs.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

#include <algorithm>

void CanvasGroupTabs::OnFirstFrame() {
    _tabManager = Object().GetComponent<IAlphaTabs>();
    IAlphaTabs* source = _tabManager.Get();
    if (source == nullptr) {
        platform::Log::Error("CanvasGroupTabs on '", Object().Name(),
                             "': no tab source with alphas on the object");
        return;
    }
    if (source->TabCount() != static_cast<int>(_canvasGroup.size())) {
        platform::Log::Error("Tab count must be == to canvas group count");
        return;
    }
    // A copy of a live object holds the original's subscription, already pointed at the copy.
    if (_listener != 0) {
        source->OnAlphaChanged().RemoveListener(_listener);
    }
    _listener = source->OnAlphaChanged().AddListener([self = platform::Ref<CanvasGroupTabs>(this)] {
        if (CanvasGroupTabs* tabs = self.Get()) {
            tabs->OnAlphaChanged();
        }
    });
    OnAlphaChanged();
}

void CanvasGroupTabs::OnAlphaChanged() {
    const IAlphaTabs* source = _tabManager.Get();
    if (source == nullptr) {
        return;
    }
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
    if (IAlphaTabs* source = _tabManager.Get(); source != nullptr && _listener != 0) {
        source->OnAlphaChanged().RemoveListener(_listener);
    }
    _listener = 0;
}
