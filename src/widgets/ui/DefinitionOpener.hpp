#pragma once

#include <string>

// What shows a glossary entry's definition when a link is pressed. The glossary implements it
// on a component of the scene; the widgets below it reach it through this only.
class DefinitionOpener {
public:
    virtual ~DefinitionOpener() = default;
    virtual void OpenDefinition(const std::string& key) = 0;
};
