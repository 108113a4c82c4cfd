// The app's icon as the window and the desktop show it: the dark rounded square with its
// capsule, transparent at its corners, at every size it is drawn in.
#include "app/AppIcon.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AppIconTest, IsTheRoundedSquareWithItsCapsuleAtEverySize) {
    for (const int size : {16, 64, 256}) {
        SCOPED_TRACE(size);
        const platform::RgbaImage icon = AppIcon::Rasterise(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size * 4));
        // The rounded corners are see-through, the square's edge middles opaque and dark.
        EXPECT_EQ(icon.At(0, 0)[3], 0);
        EXPECT_EQ(icon.At(size - 1, size - 1)[3], 0);
        const std::uint8_t* edge = icon.At(size / 2, size / 10);
        EXPECT_EQ(edge[3], 255);
        EXPECT_LT(edge[0] + edge[1] + edge[2], 3 * 80);
        // The capsule across the middle is light.
        const std::uint8_t* middle = icon.At(size / 2, size / 2);
        EXPECT_GT(middle[0] + middle[1] + middle[2], 3 * 180);
    }
    EXPECT_EQ(AppIcon::Svg().rfind("<svg ", 0), 0u);
}

} // namespace
