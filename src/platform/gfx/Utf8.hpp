#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decodes UTF-8; each malformed byte becomes U+FFFD so no input is lost or misread.
// When offsets is given it receives the byte offset of each decoded character.
std::u32string DecodeUtf8(std::string_view text, std::vector<std::size_t>* offsets = nullptr);

std::string EncodeUtf8(std::u32string_view text);

} // namespace platform
