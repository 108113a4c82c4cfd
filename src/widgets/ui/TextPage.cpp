/*
 * Pages through the children of a container by switching their objects on and off together with
 * their dots. The first showing collects the pages and makes the dots; that and every later
 * showing then go through Reset, which leaves the first page alone on. Stepping switches the old
 * page off and the new one on before the index moves and the label is rewritten.
 */
#include "widgets/ui/TextPage.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/LayoutRect.hpp"

#include <string>

void TextPage::SetTextesContainer(platform::Transform* container) {
    _textesContainer = container;
}

void TextPage::SetPageCircleContainer(platform::Transform* container) {
    _pageCircleContainer = container;
}

void TextPage::SetPageCirclePrefab(SimpleSpriteToggle* prefab) {
    _pageCirclePrefab = prefab;
}

void TextPage::SetCurrentPageIndexLabel(platform::TextLabel* label) {
    _currentPageIndex = label;
}

void TextPage::SetMaxPageIndexLabel(platform::TextLabel* label) {
    _maxPageIndex = label;
}

void TextPage::OnShow() {
    if (!_alreadyInitialized) {
        Initialize();
    }
    Reset();
}

void TextPage::OnFirstFrame() {
    if (platform::Transform* container = _pageCircleContainer.Get()) {
        if (auto* rect = container->Object().GetComponent<platform::LayoutRect>()) {
            platform::LayoutRect::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

void TextPage::Initialize() {
    platform::Transform* pages = _textesContainer.Get();
    _childCount = pages != nullptr ? static_cast<int>(pages->ChildCount()) : 0;
    _childrenTr.clear();
    for (int i = 0; i < _childCount; ++i) {
        _childrenTr.emplace_back(&pages->GetChild(static_cast<std::size_t>(i)));
    }
    _pageCircles.clear();
    // The Reset that follows every showing poses the dots and the current page label.
    const SimpleSpriteToggle* prefab = _pageCirclePrefab.Get();
    if (prefab != nullptr) {
        for (int i = 0; i < _childCount; ++i) {
            _pageCircles.emplace_back(&GetScene().Instantiate(*prefab, _pageCircleContainer.Get()));
        }
    }
    if (platform::TextLabel* label = _maxPageIndex.Get()) {
        label->SetText(std::to_string(_childCount));
    }
    _alreadyInitialized = true;
}

void TextPage::Reset() {
    // Every page is switched off, not just the current one: on the first showing the children have
    // whatever state the scene gave them, and the index can be moved without touching the pages.
    for (int i = 0; i < _childCount; ++i) {
        ShowPage(i, false);
    }
    _currentIndex = 0;
    if (_childCount > 0) {
        ShowPage(0, true);
    }
    ShowCurrentIndex();
}

void TextPage::NextPage() {
    // The index can also be moved from outside, so both ends are checked. With 3 pages the last
    // index is 2, and 2 >= 2 returns; with none, 0 >= -1 returns.
    if (_currentIndex < 0 || _currentIndex >= _childCount - 1) {
        return;
    }
    ShowPage(_currentIndex, false);
    ShowPage(_currentIndex + 1, true);
    ++_currentIndex;
    ShowCurrentIndex();
}

void TextPage::PreviousPage() {
    if (_currentIndex <= 0 || _currentIndex >= _childCount) {
        return;
    }
    ShowPage(_currentIndex, false);
    ShowPage(_currentIndex - 1, true);
    --_currentIndex;
    ShowCurrentIndex();
}

void TextPage::ShowPage(int index, bool shown) {
    // A negative index becomes a huge unsigned value and fails both size checks. The lists are
    // checked separately because without a prefab there are pages but no dots.
    const auto i = static_cast<std::size_t>(index);
    if (i < _childrenTr.size()) {
        if (platform::Transform* page = _childrenTr[i].Get()) {
            page->Object().SetActive(shown);
        }
    }
    if (i < _pageCircles.size()) {
        if (SimpleSpriteToggle* dot = _pageCircles[i].Get()) {
            dot->SetActive(shown);
        }
    }
}

void TextPage::ShowCurrentIndex() {
    if (platform::TextLabel* label = _currentPageIndex.Get()) {
        // Readers count from 1: index 0 shows "1", and an empty container shows "0".
        label->SetText(std::to_string(_childCount > 0 ? _currentIndex + 1 : 0));
    }
}
