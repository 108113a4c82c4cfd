#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiEventTarget.hpp"

class DefinitionController;

// On a text: a primary click on one of its links opens that link's glossary definition.
class ClickableText : public platform::Cloneable<ClickableText>, public platform::UiEventTarget {
public:
    void SetDefinitionController(DefinitionController* controller);

    void OnPointerClick(platform::PointerEventData& eventData) override;

protected:
    void OnFirstFrame() override;

private:
    platform::Ref<DefinitionController> _definitionController;
};
