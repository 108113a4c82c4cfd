#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "screens/reset/Resetable.hpp"

#include <vector>

// Resets the listed elements in list order; absent entries are skipped.
class ResetController : public platform::Cloneable<ResetController> {
public:
    std::vector<platform::Ref<Resetable>> _refs;

    // Before replaying the animation: only the animation screen's elements act.
    void ResetAnimationOnly();
    // Before going back to the main board: every element acts.
    void ResetToMainBoard();

private:
    void ResetAll(bool resetAll);
};
