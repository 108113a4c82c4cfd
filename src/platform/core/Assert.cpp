/*
 * Reports a broken contract on stderr and ends the program.
 */
#include "platform/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void AssertionFailed(const char* condition, const char* file, int line,
                     const std::string& message) {
    std::fprintf(stderr, "%s:%d: engine assertion failed (%s): %s\n", file, line, condition,
                 message.c_str());
    // abort need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

} // namespace platform::detail
