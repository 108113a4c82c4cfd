/*
 * Checks the parser that turns glossary JSON into entries plus a list of error messages, and then
 * the built-in French glossary. Parsing does not stop at a bad entry: it reports the entry by
 * index and keeps the valid ones.
 */
#include "screens/glossary/GlossaryContent.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GlossaryContent, ReadsEntriesInOrder) {
    const GlossaryContent content = ParseGlossary(R"({"entries": [
        {"key": "a", "description": "première"},
        {"key": "b", "description": ""},
        {"key": "a", "description": "seconde"}]})");
    // Repeated keys and empty descriptions are legal, so all three entries survive in their
    // written order; choosing between duplicates is left to the lookup.
    EXPECT_TRUE(content.errors.empty());
    ASSERT_EQ(content.entries.size(), 3u);
    EXPECT_EQ(content.entries[0], (DefinitionData{"a", "première"}));
    EXPECT_EQ(content.entries[1], (DefinitionData{"b", ""}));
    EXPECT_EQ(content.entries[2], (DefinitionData{"a", "seconde"}));
}

TEST(GlossaryContent, NamesWhatIsWrongAndKeepsTheGoodEntries) {
    // Each row gives an input, its single expected message and the number of entries kept. Indices
    // count from 0, and the key is quoted in the message once it is known.
    const struct {
        const char* json;
        const char* error;
        size_t kept;
    } cases[] = {
        {"{", "Glossary: the text is not valid JSON", 0},
        {"[]", "Glossary: expected an object with an \"entries\" array", 0},
        {R"({"entries": {}})", "Glossary: expected an object with an \"entries\" array", 0},
        {R"({"entries": [3, {"key": "k", "description": "d"}]})",
         "Glossary entry 0: expected an object", 1},
        {R"({"entries": [{"description": "d"}]})",
         "Glossary entry 0: \"key\" must be a non-empty string", 0},
        {R"({"entries": [{"key": "k", "description": "d"}, {"key": "x", "description": 2}]})",
         "Glossary entry 1 (\"x\"): \"description\" must be a string", 1},
    };
    for (const auto& c : cases) {
        const GlossaryContent content = ParseGlossary(c.json);
        ASSERT_EQ(content.errors.size(), 1u) << c.json;
        EXPECT_EQ(content.errors[0], c.error);
        EXPECT_EQ(content.entries.size(), c.kept) << c.json;
    }
}

TEST(GlossaryContent, BuiltInFrenchGlossaryIsSoundAndHoldsTheChainedEntries) {
    const GlossaryContent& content = FrenchGlossary();
    EXPECT_TRUE(content.errors.empty()) << content.errors.front();
    // Looks only at the first entry with the key and treats an empty description as missing.
    auto has = [&](const std::string& key) {
        for (const auto& entry : content.entries) {
            if (entry.Key == key) {
                return !entry.Description->empty();
            }
        }
        return false;
    };
    // The popup goes from the first of these entries to the second on closing, so both are
    // required.
    EXPECT_TRUE(has("galenicform"));
    EXPECT_TRUE(has("excipient"));
}

} // namespace
