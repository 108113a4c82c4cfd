// A one-line text field: focused (by a click, a tap or Tab) it takes the text the keyboard or an
// input method types, accents and all, with a blinking caret; Backspace and Delete take one
// character (a code point, so "é" goes whole), Left, Right, Home and End move the caret, and the
// input method's composition shows at the caret until it is committed. Return submits; Tab and
// Escape are the event system's and the popup's (next control, way out).
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/TextInput.hpp"

#include <cstddef>
#include <string>

namespace platform {
class LayoutRect;
class TextLabel;
} // namespace platform

struct AppBuild;

class TextField : public platform::Cloneable<TextField, platform::Selectable> {
public:
    // Characters a field holds at most: more are not taken.
    std::size_t maxCharacters = 40;
    // Return pressed in the field.
    platform::CallbackList<> onSubmit;

    struct Elements {
        platform::Ref<platform::TextLabel> label;
        platform::Ref<platform::LayoutRect> caret;
    };
    void SetElements(Elements elements) { _e = std::move(elements); }

    const std::string& Text() const { return _text; }
    // Replaces the text; the caret goes to its end.
    void SetText(std::string text);
    // The caret, in characters from the start.
    std::size_t Caret() const { return _caret; }

    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;
    void OnMove(platform::AxisEventData& eventData) override;
    void OnSubmit(platform::BaseEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;

protected:
    void OnHide() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Insert(const std::string& typed);
    void Edit(platform::TextEditKey key);
    void Show();

    Elements _e;
    std::string _text;
    std::size_t _caret = 0;
    std::string _shownComposition;
    // Real seconds since the caret last moved: it blinks from there.
    double _caretSince = 0;
};

// A field under parent, "name", with its label and caret, its text in the given size.
TextField& AddTextField(AppBuild& app, std::string name, platform::SceneObject& parent,
                        float textSize);
