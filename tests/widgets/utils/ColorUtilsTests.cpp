/*
 * Checks that setting a colour's alpha keeps the other channels and lets values outside 0 to 1
 * through.
 */
#include "widgets/utils/ColorUtils.hpp"

#include <gtest/gtest.h>

using platform::Color;
using Quillon::Utils::ColorUtils;

TEST(ColorUtils, SetAlphaReplacesOnlyTheAlphaWithoutClamping) {
    EXPECT_EQ(ColorUtils::SetAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 0.5f), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(ColorUtils::SetAlpha(Color::White(), 1.5f).a, 1.5f);
    EXPECT_EQ(ColorUtils::SetAlpha(Color::White(), -1.0f).a, -1.0f);
}
