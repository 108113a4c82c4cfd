#pragma once

#include <functional>
#include <string>

namespace Quillon::Substance {

// Where the model writes its diagnostic lines; the caller decides (engine log, stderr, a test).
using InfoLog = std::function<void(const std::string&)>;

} // namespace Quillon::Substance
