#include "widgets/ui/TabsGameObjectActivator.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"

#include <algorithm>

void TabsGameObjectActivator::OnFirstFrame() {
    _tabManager = Object().GetComponent<ITabs>();
    ITabs* source = _tabManager.Get();
    if (source == nullptr) {
        platform::Log::Error("TabsGameObjectActivator on '", Object().Name(),
                             "': no tab source on the object");
        return;
    }
    if (source->TabCount() != static_cast<int>(_gameObjects.size())) {
        platform::Log::Error("Tab count must be == to gameobject group count");
        return;
    }
    // A copy of a live object holds the original's subscription, already pointed at the copy.
    if (_listener != 0) {
        source->OnSelectedChanged().RemoveListener(_listener);
    }
    _listener = source->OnSelectedChanged().AddListener(
        [self = platform::Ref<TabsGameObjectActivator>(this)] {
            if (TabsGameObjectActivator* tabs = self.Get()) {
                tabs->OnSelectedChanged();
            }
        });
    OnSelectedChanged();
}

void TabsGameObjectActivator::OnSelectedChanged() {
    const ITabs* source = _tabManager.Get();
    if (source == nullptr) {
        return;
    }
    const int count = std::min(source->TabCount(), static_cast<int>(_gameObjects.size()));
    for (int i = 0; i < count; ++i) {
        if (platform::SceneObject* page = _gameObjects[static_cast<std::size_t>(i)].Get()) {
            page->SetActive(i == source->SelectedTab());
        }
    }
}

void TabsGameObjectActivator::OnDestroy() {
    if (ITabs* source = _tabManager.Get(); source != nullptr && _listener != 0) {
        source->OnSelectedChanged().RemoveListener(_listener);
    }
    _listener = 0;
}
