// The case screen's cards four at a time, when there are more than four: the page shown, its
// number, and the two buttons that turn it (unusable at either end). Turning a page hands the
// keyboard focus to its first card.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class Button;
class SceneObject;
class TextLabel;
} // namespace platform

class CasePages : public platform::Cloneable<CasePages> {
public:
    static constexpr std::size_t PerPage = 4;

    std::vector<platform::Ref<platform::SceneObject>> cards;
    platform::Ref<platform::Button> previous;
    platform::Ref<platform::Button> next;
    platform::Ref<platform::TextLabel> pageNumber;
    // "Page {0} sur {1}".
    std::string pageFormat;

    std::size_t PageCount() const;
    std::size_t Page() const { return _page; }
    // Shows the page's cards and hides the others; a page past the last shows the last.
    void ShowPage(std::size_t page);
    void NextPage();
    void PreviousPage();

protected:
    void OnShow() override;

private:
    void FocusFirstCard();

    std::size_t _page = 0;
};
