#include "screens/reset/ResetController.hpp"

void ResetController::ResetAnimationOnly() {
    ResetAll(false);
}

void ResetController::ResetToMainBoard() {
    ResetAll(true);
}

void ResetController::ResetAll(bool resetAll) {
    // A handler may be destroyed by another's reset; each entry is checked when its turn comes.
    for (std::size_t i = 0; i < _refs.size(); ++i) {
        if (Resetable* element = _refs[i].Get()) {
            element->ResetElement(resetAll);
        }
    }
}
