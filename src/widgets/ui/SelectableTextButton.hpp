#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/Selectable.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class TextLabel;
}
class DefinitionOpener;

// Makes one glossary link of a rich-text label behave like a button: while hovered or
// selected the link's words switch to the extra-bold font (by editing the label's markup),
// and a click, or Return while emphasised, opens the link's definition through the definition
// opener (the one set, else the scene's first) or does the click action given instead.
// The label must hold the link once, with its closing tag after it; otherwise the text is
// left as it is and the fault is logged.
class SelectableTextButton
    : public platform::Cloneable<SelectableTextButton, platform::Selectable> {
public:
    // The emphasis font tag: the extra-bold font asset of the text renderer.
    static std::u16string EmphasisTag();

    void SetTargetText(platform::TextLabel* label);
    void SetTagInText(std::string tag) { _tagInText = std::move(tag); }
    void SetDefinitionOpener(DefinitionOpener* opener);
    // What a press does instead of opening the definition (a link to a mail or a web page).
    void SetClickAction(std::function<void()> action) { _clickAction = std::move(action); }
    const std::string& TagInText() const { return _tagInText; }
    bool IsBold() const { return _isBold; }

    void AddBoldTagOnText();
    void RemoveBoldTagOnText();
    void ClickAction();

    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::u16string OpeningTag() const;

    platform::Ref<platform::TextLabel> _targetText;
    std::string _tagInText;
    platform::Ref<DefinitionOpener> _definitionOpener;
    std::vector<int> _closingLinkTagIndexes;
    int _indexOfOpeningLinkTag = -1;
    int _closestClosingTagIndex = -1;
    bool _isBold = false;
    // The frame the emphasis came in: a Return of that frame gave it the focus (closing a popup
    // hands the focus back) and is not a press.
    std::int64_t _boldFrame = -1;
    std::function<void()> _clickAction;
};

// A marker component of the selectable text family, with no fields and no behaviour.
class SelecteMe : public platform::Cloneable<SelecteMe> {};
