/*
 * Shows a long list of cards one page at a time by activating the current page's cards and
 * deactivating the rest. Turning a page goes through ShowPage, which clamps the page and updates
 * the buttons and the label; the focus moves only afterwards, to a card already active. _page
 * outlives hiding, so OnShow returns to the same page.
 */
#include "app/entry/CasePages.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/TextLabel.hpp"

#include <algorithm>

std::size_t CasePages::PageCount() const {
    // Rounds up: 5 cards give (5 + 3) / 4 = 2 pages. Without cards there is still one page, so
    // PageCount() - 1 cannot wrap.
    return std::max<std::size_t>(1, (cards.size() + PerPage - 1) / PerPage);
}

void CasePages::ShowPage(std::size_t page) {
    _page = std::min(page, PageCount() - 1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (platform::SceneObject* card = cards[i].Get()) {
            card->SetActive(i / PerPage == _page);
        }
    }
    if (platform::Button* button = previous.Get()) {
        button->SetInteractable(_page > 0);
    }
    if (platform::Button* button = next.Get()) {
        button->SetInteractable(_page + 1 < PageCount());
    }
    if (platform::TextLabel* label = pageNumber.Get()) {
        std::string text = pageFormat;
        for (const auto& [mark, value] : {std::pair{std::string("{0}"), _page + 1},
                                          std::pair{std::string("{1}"), PageCount()}}) {
            if (const std::size_t at = text.find(mark); at != std::string::npos) {
                text.replace(at, mark.size(), std::to_string(value));
            }
        }
        label->SetText(text);
    }
}

void CasePages::NextPage() {
    ShowPage(_page + 1);
    FocusFirstCard();
}

void CasePages::PreviousPage() {
    // _page is unsigned: 0 - 1 would wrap and ShowPage would clamp it to the last page.
    ShowPage(_page > 0 ? _page - 1 : 0);
    FocusFirstCard();
}

void CasePages::FocusFirstCard() {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events != nullptr && _page * PerPage < cards.size()) {
        events->SetSelectedGameObject(cards[_page * PerPage].Get());
    }
}

void CasePages::OnShow() {
    ShowPage(_page);
}
