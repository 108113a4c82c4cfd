// The Open Sans faces built into the program (regular, bold, extra bold), for the glyphs the
// screens draw and for the fonts a PDF page embeds.
#pragma once

#include <cstddef>

namespace platform::embedded {
extern const unsigned char OpenSansRegular[];
extern const std::size_t OpenSansRegularSize;
extern const unsigned char OpenSansBold[];
extern const std::size_t OpenSansBoldSize;
extern const unsigned char OpenSansExtraBold[];
extern const std::size_t OpenSansExtraBoldSize;
} // namespace platform::embedded
