/*
 * A single-line text field that keeps its text as UTF-8 and its caret as a count of code points.
 * While it is selected, OnFrame applies the shared TextInput's events through Insert and Edit, and
 * Show then rewrites the label, with any unfinished composition coloured in at the caret.
 * OnLateFrame places the caret from the label's laid-out glyphs. Starting and stopping TextInput
 * follows selection, deselection and hiding, and the caret must stay within the text throughout,
 * since inserting and splitting depend on it.
 */
#include "app/ui/TextField.hpp"

#include "app/AppBuild.hpp"
#include "app/ui/KeyboardFocus.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/gfx/Utf8.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextInput.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Used both for the label's margins and for the caret's place when there is no glyph to follow.
constexpr float Padding = 16;
constexpr float CaretWidth = 3;
constexpr double BlinkSeconds = 0.5;
// The composition's colour, apart from what is typed.
constexpr const char* CompositionColour = "#5A6E96";

// Characters a name or a class never holds: control characters, and the angle brackets the
// label would read as its tags.
bool Refused(char32_t c) {
    // The second range is Unicode's other block of control characters; U+FFFD is its replacement
    // character, which stands for undecodable input.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == '<' || c == '>' || c == 0xFFFD;
}

std::u32string Kept(std::string_view typed) {
    std::u32string kept = DecodeUtf8(typed);
    std::erase_if(kept, Refused);
    return kept;
}

} // namespace

void TextField::SetText(std::string text) {
    std::u32string kept = Kept(text);
    // The limit counts code points, not bytes, so an accented letter stored in two bytes takes one
    // place.
    kept.resize(std::min(kept.size(), maxCharacters));
    _text = EncodeUtf8(kept);
    _caret = kept.size();
    Show();
}

void TextField::Insert(const std::string& typed) {
    std::u32string text = DecodeUtf8(_text);
    const std::u32string added = Kept(typed);
    // Compared before subtracting, because the sizes are unsigned and would wrap around for a text
    // already over the limit.
    const std::size_t room = maxCharacters > text.size() ? maxCharacters - text.size() : 0;
    const std::size_t taken = std::min(room, added.size());
    // What does not fit is dropped from the end of the typed text: with a limit of 20 and 18
    // characters present, typing 5 inserts the first 2 and moves the caret by 2.
    text.insert(_caret, added, 0, taken);
    _caret += taken;
    _text = EncodeUtf8(text);
}

void TextField::Edit(TextEditKey key) {
    std::u32string text = DecodeUtf8(_text);
    switch (key) {
    case TextEditKey::Backspace:
        if (_caret > 0) {
            // The caret steps back first, so the character erased is the one before it.
            text.erase(--_caret, 1);
        }
        break;
    case TextEditKey::Delete:
        if (_caret < text.size()) {
            text.erase(_caret, 1);
        }
        break;
    case TextEditKey::Left:
        _caret = _caret > 0 ? _caret - 1 : 0;
        break;
    case TextEditKey::Right:
        _caret = std::min(_caret + 1, text.size());
        break;
    case TextEditKey::Home:
        _caret = 0;
        break;
    case TextEditKey::End:
        _caret = text.size();
        break;
    }
    _text = EncodeUtf8(text);
}

void TextField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    UiRect box;
    if (const auto* rect = Object().GetComponent<LayoutRect>()) {
        box = rect->ScreenRectangle();
    }
    TextInput::Start(box.Min(), box.Size());
    // Restarts the blink, so the caret is visible as soon as the field is selected.
    _caretSince = Time::UnscaledNow();
    Show();
}

void TextField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    TextInput::Stop();
    Show();
}

void TextField::OnHide() {
    // TextInput is shared, so hiding a field that is not selected must not end the typing in
    // another one.
    if (HasSelection()) {
        TextInput::Stop();
    }
    Selectable::OnHide();
}

// Left and Right move the caret (as the text input's keys), never the focus.
void TextField::OnMove(AxisEventData& eventData) {
    if (eventData.moveDir == MoveDirection::Left || eventData.moveDir == MoveDirection::Right) {
        eventData.used = true;
        return;
    }
    Selectable::OnMove(eventData);
}

void TextField::OnSubmit(BaseEventData& eventData) {
    eventData.used = true;
    onSubmit.Invoke();
}

void TextField::OnPointerClick(PointerEventData& eventData) {
    eventData.used = true;
    // Clicking a field that is already selected changes nothing, and its text input is not started
    // again.
    if (!HasSelection()) {
        Select();
    }
}

void TextField::OnFrame() {
    Selectable::OnFrame();
    if (!HasSelection() || !TextInput::Active()) {
        return;
    }
    const std::vector<TextInputEvent>& events = TextInput::Events();
    // Keys and text are applied in the order they came, so a letter followed by Backspace cancels
    // out.
    for (const TextInputEvent& event : events) {
        if (event.key) {
            Edit(*event.key);
        } else {
            Insert(event.text);
        }
    }
    // A composition can change without any event, and the label must still follow it.
    if (!events.empty() || TextInput::Composition() != _shownComposition) {
        _caretSince = Time::UnscaledNow();
        Show();
    }
}

// The caret follows the text as laid out, and blinks while the field has the focus.
void TextField::OnLateFrame() {
    LayoutRect* caret = _e.caret.Get();
    const TextLabel* label = _e.label.Get();
    const auto* field = Object().GetComponent<LayoutRect>();
    if (caret == nullptr || label == nullptr || field == nullptr) {
        return;
    }
    // On for the first half of each second since the last change: hidden at 0.7 seconds, visible
    // again at 1.2.
    const bool on = HasSelection() &&
                    std::fmod(Time::UnscaledNow() - _caretSince, 2 * BlinkSeconds) < BlinkSeconds;
    caret->Object().SetActive(on);
    if (!on) {
        return;
    }
    // The composition is drawn at the caret, which then stands after it: caret 3 with a
    // composition of 2 characters looks for position 5.
    const std::size_t at = _caret + DecodeUtf8(_shownComposition).size();
    const UiRect box = field->ScreenRectangle();
    // Keeps the divisions below from dividing by zero when the field is scaled to nothing.
    const float scale = std::max(std::abs(field->Placement().scale.x), 1e-6f);
    float x = Padding;
    if (const std::shared_ptr<const TextLayout> layout = label->Layout()) {
        for (const LaidGlyph* glyph : layout->Glyphs()) {
            const auto source = static_cast<std::size_t>(glyph->source);
            if (source < at) {
                // Glyph positions are on screen and the caret's are in the field's own units: 260
                // in a box starting at 100, at scale 0.5, becomes 320. The right edge of the last
                // glyph before the caret serves when no glyph follows.
                x = (glyph->penX + glyph->advance - box.x) / scale;
            } else if (source == at) {
                x = (glyph->penX - box.x) / scale;
                break;
            }
        }
    }
    // Text longer than the field leaves the caret at the right edge instead of outside it.
    caret->SetAnchoredPosition({std::min(x, box.width / scale - CaretWidth), 10});
}

void TextField::Show() {
    TextLabel* label = _e.label.Get();
    if (label == nullptr) {
        return;
    }
    // Filtered like typed text, since an angle bracket would be read as a tag by the label. The
    // composition is only shown here and does not enter _text.
    _shownComposition = HasSelection() ? EncodeUtf8(Kept(TextInput::Composition())) : "";
    const std::u32string text = DecodeUtf8(_text);
    // Split by code points, so that no character is cut in the middle of its bytes.
    const std::string before = EncodeUtf8(text.substr(0, _caret));
    const std::string after = EncodeUtf8(text.substr(_caret));
    label->SetText(_shownComposition.empty() ? _text
                                             : before + "<color=" + CompositionColour + ">" +
                                                   _shownComposition + "</color>" + after);
}

TextField& AddTextField(AppBuild& app, std::string name, SceneObject& parent, float textSize) {
    Image& box = UiFactory::CreateImage(app.scene, std::move(name), parent, Box(0, 0, 400, 70),
                                        Color::White());
    auto& field = box.Object().AddComponent<TextField>();
    field.targetGraphic = Ref<Graphic>(box);
    field.colors.selectedColor = Color::White();
    TextLabel& label = UiFactory::CreateLabel(app.scene, "Text", box.Object(),
                                              UiFactory::Fill(Padding, 0, Padding, 0), "", textSize,
                                              AppStyle::DarkInk);
    // Neither the label nor the caret takes pointer hits, so a click reaches the box that carries
    // the field.
    label.raycastTarget = false;
    // One line only: OnLateFrame moves the caret sideways and never down.
    label.wrap = false;
    label.verticalAlignment = TextVerticalAlign::Middle;
    // As tall as the field, less a margin above and under.
    RectLayout caretLayout;
    caretLayout.anchorMin = {0, 0};
    caretLayout.anchorMax = {0, 1};
    caretLayout.pivot = {0, 0};
    // The anchors stretch the caret over the field's height, and -20 with an offset of 10 leaves
    // 10 at each end: 50 units in a field of 70.
    caretLayout.sizeDelta = {CaretWidth, -20};
    caretLayout.anchoredPosition = {Padding, 10};
    Image& caret =
        UiFactory::CreateImage(app.scene, "Caret", box.Object(), caretLayout, AppStyle::DarkInk);
    caret.raycastTarget = false;
    caret.Object().SetActive(false);
    // Until this call Show and OnLateFrame find no elements and return early.
    field.SetElements(
        {Ref<TextLabel>(label), Ref<LayoutRect>(*caret.Object().GetComponent<LayoutRect>())});
    AddFocusFrame(app.scene, field);
    return field;
}
