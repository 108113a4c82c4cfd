#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/TextLabel.hpp"
#include "widgets/ui/SimpleSpriteToggle.hpp"

#include <vector>

// A paged text viewer: the children of a container are its pages, shown one at a time, with one
// page dot each (made from a template the first time it is shown) and labels for the current
// page number and the page count. Every showing goes back to the first page. Pages are counted
// once; children added later are not paged.
class TextPage : public platform::Cloneable<TextPage> {
public:
    void SetTextesContainer(platform::Transform* container);
    void SetPageCircleContainer(platform::Transform* container);
    // A dot on an object template.
    void SetPageCirclePrefab(SimpleSpriteToggle* prefab);
    void SetCurrentPageIndexLabel(platform::TextLabel* label);
    void SetMaxPageIndexLabel(platform::TextLabel* label);

    int CurrentIndex() const { return _currentIndex; }
    int ChildCount() const { return _childCount; }
    const std::vector<platform::Ref<SimpleSpriteToggle>>& PageCircles() const {
        return _pageCircles;
    }

    // The next page, or nothing on the last one (no wrap).
    void NextPage();
    // The previous page, or nothing on the first one.
    void PreviousPage();
    // Page 1 shown alone, its dot active. Without pages only the index and label are reset.
    void Reset();
    // The index alone, without bounds, pages, dots or labels.
    void IncrementCurrentPageIndex() { ++_currentIndex; }
    void DecrementCurrentPageIndex() { --_currentIndex; }

protected:
    void OnShow() override;
    void OnFirstFrame() override;

private:
    void Initialize();
    void ShowPage(int index, bool shown);
    void ShowCurrentIndex();

    platform::Ref<platform::Transform> _textesContainer;
    platform::Ref<platform::Transform> _pageCircleContainer;
    platform::Ref<SimpleSpriteToggle> _pageCirclePrefab;
    platform::Ref<platform::TextLabel> _currentPageIndex;
    platform::Ref<platform::TextLabel> _maxPageIndex;
    std::vector<platform::Ref<platform::Transform>> _childrenTr;
    std::vector<platform::Ref<SimpleSpriteToggle>> _pageCircles;
    int _childCount = 0;
    int _currentIndex = 0;
    bool _alreadyInitialized = false;
};
