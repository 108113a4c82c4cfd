#pragma once

#include "simulation/ChoiceNames.hpp"
#include "substance/Objective.hpp"
#include "widgets/utils/TextTable.hpp"

#include <string>
#include <string_view>

namespace platform {
class Image;
class Scene;
class SceneObject;
class TextLabel;
} // namespace platform

// The steps by which the screens after the board (the choice summary, the evaluation, the end
// screen) recall the learner's choice, alike on each.

// choice becomes a copy of the session's choice; without a session it is kept and the fault
// logged, naming the screen (its type and object).
void CopyLearnerChoice(Quillon::Substance::Objective& choice, std::string_view screenType,
                       const platform::SceneObject& screen);

// The icon shows the session's form (not a copy taken earlier); nothing without an icon or a
// session.
void ShowLearnerFormIcon(const platform::Scene& scene, platform::Image* icon);

// The title shows RunTitle; nothing without a title.
void ShowRunTitle(platform::TextLabel* title, const TextTable& texts,
                  const Quillon::Substance::Objective& choice);
