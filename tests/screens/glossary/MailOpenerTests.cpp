#include "screens/glossary/LinkOpener.hpp"
#include "screens/glossary/MailOpener.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MyEscapeURL, EncodesForAMailtoAddress) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"", ""},
        {" ", "%20"},
        {"Formulaire de contact", "Formulaire%20de%20contact"},
        {"Corvane/Meridal - Formulaire de contact",
         "Corvane%2fMeridal%20-%20Formulaire%20de%20contact"},
        {"/", "%2f"},
        {"é", "%c3%a9"},
        {"Objet 2 - essai-A", "Objet%202%20-%20essai-A"},
        {"a+b c", "a%2bb%20c"},
        {"ligne\nsuivante", "ligne%0asuivante"},
        {"@&;:<=>?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3d%3e%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"._~*()-", "._~*()-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MailOpener::MyEscapeURL(c.input), c.expected) << "input: " << c.input;
        EXPECT_EQ(LinkOpener::MyEscapeURL(c.input), c.expected) << "input: " << c.input;
    }
}

} // namespace
