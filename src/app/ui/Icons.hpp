// The app's pictures, drawn in code: one icon per galenic form, the evaluation's success and
// failure marks, and each amount's mark, its particles' shape and colour.
#pragma once

#include "substance/Types.hpp"

#include <memory>

namespace platform {
class Texture2D;
}

struct Amount;

namespace Icons {
std::shared_ptr<platform::Texture2D> FormIcon(Quillon::Substance::GalenicForm form);
std::shared_ptr<platform::Texture2D> Success();
std::shared_ptr<platform::Texture2D> Failure();
// A page dot of a paged text: filled for the page shown, a ring for the others.
std::shared_ptr<platform::Texture2D> PageDot(bool current);
std::shared_ptr<platform::Texture2D> StateMark(const Amount& amount);
} // namespace Icons
