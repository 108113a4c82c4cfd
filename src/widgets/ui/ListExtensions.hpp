#pragma once

#include <string_view>
#include <vector>

class ListExtensions {
public:
    // Every position of `value` in `str`, ascending, occurrences never overlapping;
    // positions count UTF-16 units. Throws std::invalid_argument when `value` is empty.
    static std::vector<int> AllIndexesOf(std::u16string_view str, std::u16string_view value);
};
