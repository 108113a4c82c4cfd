#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneObject.hpp"
#include "widgets/ui/ITabs.hpp"
#include "widgets/ui/TabSourceLink.hpp"

#include <vector>

// Switching tab pages: exactly the page of the selected tab of the tab source on the same
// object is active. With a page count that differs from the tab count it logs an error and
// stays inert.
class TabsGameObjectActivator : public platform::Cloneable<TabsGameObjectActivator> {
public:
    void SetGameObjects(std::vector<platform::Ref<platform::SceneObject>> pages) {
        _gameObjects = std::move(pages);
    }

    // Activates the selected tab's page and deactivates the others.
    void OnSelectedChanged();

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<platform::SceneObject>> _gameObjects;
    TabSourceLink<ITabs> _tabManager;
};
