/*
 * Each late frame compares the source label's text and text scale with those last shown, and a
 * difference leads to Show. Show measures the text and, when it is too tall, has Paginate cut it
 * and builds a fresh TextPage viewer with one label per page. Paginate knows nothing of labels: it
 * asks its callback, which here writes each candidate into the measure label. The page buttons
 * step the viewer and are then enabled or disabled from its index.
 */
#include "app/ui/PagedText.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextEncoding.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "widgets/ui/SelectableTextButton.hpp"
#include "widgets/ui/SimpleSpriteToggle.hpp"
#include "widgets/ui/TextPage.hpp"

#include <cstddef>

using namespace platform;

namespace {

// The text as the popup wrote it: the emphasis a hovered or focused link adds to its words is
// taken out, so that hovering a link does not cut the text anew.
std::string WithoutEmphasis(std::string text) {
    const std::string emphasis = Utf16ToUtf8(SelectableTextButton::EmphasisTag());
    // Each opening tag goes together with the first closing font tag after it, so the markup stays
    // balanced for Breaks.
    for (std::size_t at = text.find(emphasis); at != std::string::npos; at = text.find(emphasis)) {
        text.erase(at, emphasis.size());
        const std::size_t close = text.find("</font>", at);
        if (close != std::string::npos) {
            text.erase(close, 7);
        }
    }
    return text;
}

// Where a page may end: after a blank or a line break that no tag is open around.
std::vector<std::size_t> Breaks(const std::string& markup) {
    // Offsets just past each usable blank, in rising order. "a <b>c d</b> e" gives 2, 13 and 14:
    // the blank inside the bold tag is passed over, and 14 is the end.
    std::vector<std::size_t> breaks;
    int depth = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            const std::size_t end = markup.find('>', i);
            // After a '<' that is never closed no further break is looked for, so the rest stays
            // in one piece.
            if (end == std::string::npos) {
                break;
            }
            depth += markup.compare(i, 2, "</") == 0 ? -1 : 1;
            i = end;
        } else if (depth <= 0 && (markup[i] == ' ' || markup[i] == '\n')) {
            breaks.push_back(i + 1);
        }
    }
    // The end counts as a break, so Paginate has a candidate beyond start for as long as text is
    // left.
    breaks.push_back(markup.size());
    return breaks;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \n");
    const std::size_t last = text.find_last_not_of(" \n");
    // Text of blanks alone is caught first, because substr throws when it starts at npos.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

std::vector<std::string> PagedText::Paginate(const std::string& markup,
                                             const std::function<bool(const std::string&)>& fits) {
    const std::vector<std::size_t> breaks = Breaks(markup);
    std::vector<std::string> pages;
    std::size_t start = 0;
    std::size_t next = 0; // the first break after start
    // Each turn moves start to a later break, so the loop ends even when nothing fits.
    while (start < markup.size()) {
        while (next < breaks.size() && breaks[next] <= start) {
            ++next;
        }
        // The last break whose page still fits; the page grows with the break, so the fitting
        // breaks come first.
        std::size_t low = next;
        std::size_t high = breaks.size();
        // Binary search, as each trial lays out text. With breaks 2, 13 and 14 where only the last
        // is too long, 13 is tried and fits, 14 fails, and low stops at index 2, one past the
        // break to use.
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (fits(Trimmed(markup.substr(start, breaks[middle] - start)))) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        // When low has not moved, not even the shortest piece fits; it is taken all the same, or
        // start would never advance.
        const std::size_t end = low > next ? breaks[low - 1] : breaks[next];
        // A piece made only of blanks gives no page.
        if (std::string page = Trimmed(markup.substr(start, end - start)); !page.empty()) {
            pages.push_back(std::move(page));
        }
        start = end;
    }
    return pages;
}

TextPage* PagedText::Pages() const {
    // Null before the first paged text, and again while the current text fits its box.
    return _viewer ? _viewer->GetComponent<TextPage>() : nullptr;
}

void PagedText::NextPage() {
    if (TextPage* pages = Pages()) {
        pages->NextPage();
    }
    UpdateButtons();
}

void PagedText::PreviousPage() {
    if (TextPage* pages = Pages()) {
        pages->PreviousPage();
    }
    UpdateButtons();
}

void PagedText::UpdateButtons() {
    const TextPage* pages = Pages();
    const int index = pages != nullptr ? pages->CurrentIndex() : 0;
    if (Button* previous = previousButton.Get()) {
        previous->SetInteractable(index > 0);
    }
    if (Button* next = nextButton.Get()) {
        // With no pages this compares 0 with -1, so the next button is disabled too; PageCount
        // returns a signed int for this.
        next->SetInteractable(index < PageCount() - 1);
    }
}

void PagedText::OnLateFrame() {
    const TextLabel* label = source.Get();
    if (label == nullptr) {
        return;
    }
    std::string text = WithoutEmphasis(label->Text());
    // A new text size in presentation mode cuts the pages afresh.
    const float scale = label->TextScale();
    // _hasShown lets the very first text through even when it is empty and so equal to the initial
    // _shown.
    if (!_hasShown || text != _shown || scale != _shownScale) {
        _shownScale = scale;
        Show(text);
    }
}

bool PagedText::Fits(const std::string& text) const {
    TextLabel* label = measure.Get();
    if (label == nullptr) {
        // With nothing to measure with, every text counts as fitting and stays whole in the source
        // label.
        return true;
    }
    // Each trial overwrites the measure label, so its text means nothing between calls.
    label->SetText(text);
    const auto layout = label->Layout();
    const LayoutRect* rect = label->GetComponent<LayoutRect>();
    return !layout || rect == nullptr ||
           layout->bounds.height <= rect->ScreenRectangle().height + 0.5f;
}

void PagedText::Show(const std::string& text) {
    // Recorded before any early return, so that the next late frame does not run Show again for
    // the same text.
    _shown = text;
    _hasShown = true;
    if (TextPage* old = Pages()) {
        // The dots are given a container of their own outside the viewer, so destroying the viewer
        // alone would leave them behind.
        for (const Ref<SimpleSpriteToggle>& dot : old->PageCircles()) {
            if (dot) {
                GetScene().Destroy(dot->Object());
            }
        }
        GetScene().Destroy(*_viewer);
    }
    _viewer = {};
    _pages = Fits(text) ? std::vector<std::string>{}
                        : Paginate(text, [this](const std::string& page) { return Fits(page); });
    // A single page, such as one overlong word, is not worth a pager: the source label goes on
    // showing it.
    const bool paged = _pages.size() > 1;
    source->Object().SetActive(!paged);
    if (navigation) {
        navigation->SetActive(paged);
    }
    SceneObject* area = pagesArea.Get();
    if (!paged || area == nullptr) {
        // PageCount then reports 0 whenever there is no viewer.
        _pages.clear();
        return;
    }
    SceneObject& viewer = UiFactory::CreateElement(GetScene(), "Pager", *area, UiFactory::Fill());
    // Kept inactive until its pages are made and the TextPage has its containers, template and
    // labels.
    viewer.SetActive(false);
    SceneObject& texts = UiFactory::CreateElement(GetScene(), "Texts", viewer, UiFactory::Fill());
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        TextLabel& page =
            UiFactory::CreateLabel(GetScene(), "Page" + std::to_string(i + 1), texts,
                                   UiFactory::Fill(), _pages[i], source->fontSize, source->color);
        page.fontName = source->fontName;
        page.raycastTarget = false;
        if (preparePage) {
            preparePage(page);
        }
    }
    auto& viewerPages = viewer.AddComponent<TextPage>();
    viewerPages.SetTextesContainer(&texts.GetTransform());
    viewerPages.SetPageCircleContainer(dots.Get());
    viewerPages.SetPageCirclePrefab(dotTemplate.Get());
    viewerPages.SetCurrentPageIndexLabel(currentPage.Get());
    viewerPages.SetMaxPageIndexLabel(pageCount.Get());
    viewer.SetActive(true);
    // The dots side by side, centred in their row.
    const auto& circles = viewerPages.PageCircles();
    constexpr float Spacing = 30;
    // Centres the row on 0: three dots stand at -30, 0 and 30, four at -45, -15, 15 and 45.
    const float first = -Spacing * static_cast<float>(circles.size() - 1) / 2;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        if (auto* dot = circles[i] ? circles[i]->GetComponent<LayoutRect>() : nullptr) {
            dot->SetAnchoredPosition({first + Spacing * static_cast<float>(i), 0});
        }
    }
    // Set before UpdateButtons, which finds the TextPage through it.
    _viewer = Ref<SceneObject>(viewer);
    UpdateButtons();
}
