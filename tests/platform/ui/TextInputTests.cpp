// Text input between the back end and a field: nothing is taken until a field asks for it; what
// is typed arrives in the frame after, in the order it came, committed text and editing keys
// mixed; a commit ends the composition; stopping drops what was not yet handed on and tells the
// back end, which starting told too, with the field's place.
#include "platform/ui/TextInput.hpp"
#include "platform/ui/UiTestHost.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextInput::SetBackend([this](bool active, Vector2 position, Vector2 size) {
            calls.push_back({active, position, size});
        });
        host.Load([](Scene&) {});
        host.Step();
    }
    void TearDown() override { TextInput::SetBackend({}); }

    struct Call {
        bool active;
        Vector2 position;
        Vector2 size;
    };
    std::vector<Call> calls;
    UiTestHost host;
};

TEST_F(TextInputTest, TextArrivesInOrderOnlyWhileAFieldAsks) {
    TextInput::FeedText("ignoré");
    TextInput::FeedEditKey(TextEditKey::Backspace);
    TextInput::FeedComposition("ni");
    host.Step();
    EXPECT_TRUE(TextInput::Events().empty());
    EXPECT_EQ(TextInput::Composition(), "");
    EXPECT_TRUE(calls.empty());

    TextInput::Start({10, 20}, {300, 60});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].active);
    EXPECT_EQ(calls[0].position, (Vector2{10, 20}));
    EXPECT_EQ(calls[0].size, (Vector2{300, 60}));
    TextInput::FeedText("Zo");
    TextInput::FeedEditKey(TextEditKey::Left);
    TextInput::FeedText("é");
    TextInput::FeedComposition("に");
    EXPECT_TRUE(TextInput::Events().empty()) << "handed on before the frame";
    host.Step();
    const std::vector<TextInputEvent>& events = TextInput::Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].text, "Zo");
    EXPECT_EQ(events[1].key, TextEditKey::Left);
    EXPECT_EQ(events[2].text, "é");
    EXPECT_EQ(TextInput::Composition(), "に");
    host.Step();
    EXPECT_TRUE(TextInput::Events().empty()) << "handed on twice";
    EXPECT_EQ(TextInput::Composition(), "に") << "a composition lasts until committed";
    TextInput::FeedText("に");
    EXPECT_EQ(TextInput::Composition(), "");

    TextInput::Stop();
    host.Step();
    EXPECT_TRUE(TextInput::Events().empty()) << "typed before the stop, handed on after it";
    EXPECT_FALSE(TextInput::Active());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].active);
    TextInput::Stop();
    EXPECT_EQ(calls.size(), 2u) << "stopped twice";
}

} // namespace
} // namespace platform
