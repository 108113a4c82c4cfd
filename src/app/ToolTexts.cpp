#include "app/ToolTexts.hpp"

const std::vector<std::string_view>& ToolTextKeys() {
    static const std::vector<std::string_view> keys{
        "cursor.Liberated",
        "cursor.Absorbed",
        "cursor.Degraded",
        "cursor.Eliminated",
    };
    return keys;
}
