/*
 * Finds the positions of one UTF-16 string in another by repeated searches.
 */
#include "widgets/ui/ListExtensions.hpp"

#include <stdexcept>

std::vector<int> ListExtensions::AllIndexesOf(std::u16string_view str, std::u16string_view value) {
    // An empty value would match without the search ever moving on.
    if (value.empty()) {
        throw std::invalid_argument("the string to find may not be empty (Parameter 'value')");
    }
    std::vector<int> indexes;
    // Stepping by the whole length skips overlaps: "aa" in "aaaa" gives 0 and 2.
    for (size_t index = str.find(value); index != std::u16string_view::npos;
         index = str.find(value, index + value.size())) {
        indexes.push_back(static_cast<int>(index));
    }
    return indexes;
}
