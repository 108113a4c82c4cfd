/*
 * Keeps the pages' active flags in step with the selected tab. The link made on the first frame
 * subscribes the handler and calls it once, so the pages are right before any event arrives;
 * destruction drops the listener.
 */
#include "widgets/ui/TabsGameObjectActivator.hpp"

#include "platform/core/SceneObject.hpp"

#include <algorithm>

namespace {

constexpr TabSourceLink<ITabs>::Wiring SourceWiring{
    "TabsGameObjectActivator", "no tab source on the object",
    "Tab count must be == to gameobject group count", &ITabs::OnSelectedChanged};

} // namespace

void TabsGameObjectActivator::OnFirstFrame() {
    _tabManager.Connect(*this, SourceWiring, _gameObjects.size(),
                        &TabsGameObjectActivator::OnSelectedChanged);
}

void TabsGameObjectActivator::OnSelectedChanged() {
    const ITabs* source = _tabManager.Get();
    if (source == nullptr) {
        return;
    }
    // The page list can be replaced after the counts were compared, so the smaller count bounds
    // the loop.
    const int count = std::min(source->TabCount(), static_cast<int>(_gameObjects.size()));
    for (int i = 0; i < count; ++i) {
        if (platform::SceneObject* page = _gameObjects[static_cast<std::size_t>(i)].Get()) {
            page->SetActive(i == source->SelectedTab());
        }
    }
}

void TabsGameObjectActivator::OnDestroy() {
    _tabManager.Disconnect();
}
