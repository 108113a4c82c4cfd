#pragma once

#include <sstream>
#include <string>

namespace platform::detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line,
                                  const std::string& message);
}

// Always on, in every build type: a broken engine contract stops the program with a message that
// says what went wrong. The message is a stream expression: PLATFORM_ASSERT(i < n, "index " << i).
#define PLATFORM_ASSERT(condition, message)                                                        \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::ostringstream platformAssertStream_;                                              \
            platformAssertStream_ << message;                                                      \
            ::platform::detail::AssertionFailed(#condition, __FILE__, __LINE__,                    \
                                                platformAssertStream_.str());                      \
        }                                                                                          \
    } while (false)
