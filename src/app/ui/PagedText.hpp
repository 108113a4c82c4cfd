// A popup's text too long for its box, in pages: on the popup's card, it watches the label the
// popup writes its text in. A text that fits is shown as it is; a longer one is cut, between
// words and outside any tag, into pages that each fit the page box, shown one at a time by a
// TextPage with its dots, the page number and the previous and next buttons.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Button;
class SceneObject;
class TextLabel;
class Transform;
} // namespace platform

class SimpleSpriteToggle;
class TextPage;

class PagedText : public platform::Cloneable<PagedText> {
public:
    // The label the popup writes in, shown when the text fits.
    platform::Ref<platform::TextLabel> source;
    // A clear label of the page box's size and the source's font, at full scale (outside the
    // card, which grows in and out), that the pages are measured with.
    platform::Ref<platform::TextLabel> measure;
    // Where the pages' viewer is made, and the controls shown with it.
    platform::Ref<platform::SceneObject> pagesArea;
    platform::Ref<platform::SceneObject> navigation;
    platform::Ref<platform::Transform> dots;
    platform::Ref<SimpleSpriteToggle> dotTemplate;
    platform::Ref<platform::TextLabel> currentPage;
    platform::Ref<platform::TextLabel> pageCount;
    // Unusable on the first and on the last page.
    platform::Ref<platform::Button> previousButton;
    platform::Ref<platform::Button> nextButton;
    // Readies a page's label as the source is (its links, say).
    std::function<void(platform::TextLabel&)> preparePage;

    // Cuts markup into the fewest pages, in order, each as long as `fits` allows; a word too
    // long for a page makes a page of its own.
    static std::vector<std::string> Paginate(const std::string& markup,
                                             const std::function<bool(const std::string&)>& fits);

    int PageCount() const { return static_cast<int>(_pages.size()); }
    TextPage* Pages() const;
    void NextPage();
    void PreviousPage();

protected:
    void OnLateFrame() override;

private:
    void Show(const std::string& text);
    void UpdateButtons();
    bool Fits(const std::string& text) const;

    std::string _shown;
    bool _hasShown = false;
    float _shownScale = 1.0f;
    std::vector<std::string> _pages;
    platform::Ref<platform::SceneObject> _viewer;
};
