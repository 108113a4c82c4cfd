/*
 * Emphasises one link of a rich-text label by splicing a font tag pair into the label's markup,
 * and takes the pair out again when the emphasis ends. Pointer enter and select lead to the
 * splice, pointer exit and deselect to the removal, and one flag keeps the two alternating. Each
 * edit reads the label's current text, works on a UTF-16 copy and writes it back as UTF-8, so the
 * offsets agree with those of the tag search. A left click, or Return or keypad Enter while
 * emphasised, ends in the same click action.
 */
#include "widgets/ui/SelectableTextButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextEncoding.hpp"
#include "platform/ui/TextLabel.hpp"
#include "widgets/ui/DefinitionOpener.hpp"
#include "widgets/ui/ListExtensions.hpp"

using platform::Log;

namespace {

constexpr std::u16string_view ClosingLinkTag = u"</link>";
constexpr std::u16string_view ClosingFontTag = u"</font>";

// The first position in ascending `positions` greater than `after`, or -1.
int FirstAfter(const std::vector<int>& positions, int after) {
    // Relies on the ascending order: the first hit is also the nearest. With positions 4, 19 and
    // 40 and after = 10 it gives 19; a position equal to after does not count.
    for (const int position : positions) {
        if (position > after) {
            return position;
        }
    }
    return -1;
}

} // namespace

// Adding and removing both build the tag here, since the removal finds it by exact text and erases
// exactly its length.
std::u16string SelectableTextButton::EmphasisTag() {
    return u"<font=\"" + platform::Utf8ToUtf16(platform::FontAssets::ExtraBold) + u"\">";
}

// The closing bracket is part of the match, so the tag "dose" does not find a link written
// <link=dose2>.
std::u16string SelectableTextButton::OpeningTag() const {
    return u"<link=" + platform::Utf8ToUtf16(_tagInText) + u">";
}

void SelectableTextButton::SetTargetText(platform::TextLabel* label) {
    _targetText = platform::Ref<platform::TextLabel>(label);
}

void SelectableTextButton::SetDefinitionOpener(DefinitionOpener* opener) {
    _definitionOpener = platform::Ref<DefinitionOpener>(opener);
}

// Works on a copy and sets the flag last: a failed attempt leaves the label untouched, and the
// next hover or selection tries again.
void SelectableTextButton::AddBoldTagOnText() {
    if (_isBold) {
        return;
    }
    platform::TextLabel* label = _targetText.Get();
    if (label == nullptr) {
        return;
    }
    const std::u16string opening = OpeningTag();
    std::u16string text = platform::Utf8ToUtf16(label->Text());
    const size_t found = text.find(opening);
    _indexOfOpeningLinkTag = found == std::u16string::npos ? -1 : static_cast<int>(found);
    if (_indexOfOpeningLinkTag < 0) {
        Log::Error("SelectableTextButton on '", Object().Name(), "': the label has no link '",
                   _tagInText, "'");
        return;
    }
    // Only the first occurrence is emphasised, so the font tags stay paired.
    std::u16string emphasised = text;
    emphasised.insert(found + opening.size(), EmphasisTag());
    // Searched after the insertion, which shifts every later closing tag. The opening tag's own
    // index stays valid, as the insertion lies behind it.
    _closingLinkTagIndexes = ListExtensions::AllIndexesOf(emphasised, ClosingLinkTag);
    _closestClosingTagIndex = FirstAfter(_closingLinkTagIndexes, _indexOfOpeningLinkTag);
    if (_closestClosingTagIndex < 0) {
        Log::Error("SelectableTextButton on '", Object().Name(), "': the link '", _tagInText,
                   "' has no closing tag");
        return;
    }
    // Goes in just before the link's closing tag, so the font pair nests inside the link:
    // <link=dose>, font tag, words, </font></link>.
    emphasised.insert(static_cast<size_t>(_closestClosingTagIndex), ClosingFontTag);
    label->SetText(platform::Utf16ToUtf8(emphasised));
    _isBold = true;
    _boldFrame = platform::Time::FrameCount();
}

void SelectableTextButton::RemoveBoldTagOnText() {
    if (!_isBold) {
        return;
    }
    // Cleared before the label is looked at, so a vanished or rewritten label cannot block the
    // next emphasis.
    _isBold = false;
    platform::TextLabel* label = _targetText.Get();
    if (label == nullptr) {
        return;
    }
    const std::u16string opening = OpeningTag();
    const std::u16string emphasisedOpening = opening + EmphasisTag();
    std::u16string text = platform::Utf8ToUtf16(label->Text());
    const size_t found = text.find(opening);
    _indexOfOpeningLinkTag = found == std::u16string::npos ? -1 : static_cast<int>(found);
    const size_t emphasised = text.find(emphasisedOpening);
    if (emphasised == std::u16string::npos) {
        // The label was given another text meanwhile: nothing of ours to take out.
        return;
    }
    // For the tag "dose" the opening is 11 units long, so the erasing starts 11 past the match and
    // the link tag itself stays.
    text.erase(emphasised + opening.size(), EmphasisTag().size());
    // Listed only once the opening font tag is gone, so that the index fits the shortened text.
    // The field holds font tag positions here, not link ones.
    _closingLinkTagIndexes = ListExtensions::AllIndexesOf(text, ClosingFontTag);
    _closestClosingTagIndex = FirstAfter(_closingLinkTagIndexes, _indexOfOpeningLinkTag);
    if (_closestClosingTagIndex >= 0) {
        text.erase(static_cast<size_t>(_closestClosingTagIndex), ClosingFontTag.size());
    }
    label->SetText(platform::Utf16ToUtf8(text));
}

// A given action takes precedence, and the opener is then not consulted.
void SelectableTextButton::ClickAction() {
    if (_clickAction) {
        _clickAction();
        return;
    }
    DefinitionOpener* opener = _definitionOpener.Get();
    if (opener == nullptr) {
        Log::Error("SelectableTextButton on '", Object().Name(),
                   "': nothing in the scene opens definitions");
        return;
    }
    opener->OpenDefinition(_tagInText);
}

void SelectableTextButton::OnPointerEnter(platform::PointerEventData& eventData) {
    Selectable::OnPointerEnter(eventData);
    AddBoldTagOnText();
}

void SelectableTextButton::OnPointerExit(platform::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    RemoveBoldTagOnText();
}

void SelectableTextButton::OnPointerClick(platform::PointerEventData& eventData) {
    // A secondary click is not a press: a link follows the primary button only.
    if (eventData.button == platform::PointerButton::Left) {
        ClickAction();
    }
}

// Selecting a link already hovered adds no second font pair, as the flag is shared with the
// pointer.
void SelectableTextButton::OnSelect(platform::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    AddBoldTagOnText();
}

void SelectableTextButton::OnDeselect(platform::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    RemoveBoldTagOnText();
}

void SelectableTextButton::OnFirstFrame() {
    // An opener set before the first frame is kept; the scene is searched only without one.
    if (!_definitionOpener) {
        _definitionOpener =
            platform::Ref<DefinitionOpener>(GetScene().FindFirst<DefinitionOpener>());
    }
}

void SelectableTextButton::OnFrame() {
    Selectable::OnFrame();
    // Emphasis that came in during frame 120 lets a key press count from frame 121 on.
    if (_isBold && _boldFrame != platform::Time::FrameCount() &&
        (platform::Input::GetKeyDown(platform::Key::Return) ||
         platform::Input::GetKeyDown(platform::Key::KeypadEnter))) {
        ClickAction();
    }
}
