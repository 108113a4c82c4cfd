/*
 * Checks the effect and mask shaders through their GLSL ES sources. An empty string from
 * glsl_es::Check means no complaint, and its second argument is true for vertex sources and false
 * for fragment sources.
 */
#include "rendering/SsssShaders.hpp"

#include "GlslEs.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SsssShadersTests, EffectHasBlurThenCompositeAndBothAreValidGlslEs) {
    const auto effect = SsssShaders::Effect();
    // Stops the test on a wrong count, since passes 0 and 1 are indexed below.
    ASSERT_EQ(effect->PassCount(), 2);
    for (const platform::ShaderPass& pass : effect->Main()->passes) {
        EXPECT_FALSE(pass.depthTest);
        EXPECT_EQ(glsl_es::Check(pass.vertexSource, true), "");
        EXPECT_EQ(glsl_es::Check(pass.fragmentSource, false), "");
    }
    EXPECT_NE(effect->Main()->passes[0].fragmentSource.find("_BlurVec"), std::string::npos);
    EXPECT_NE(effect->Main()->passes[1].fragmentSource.find("_PreserveOriginal"),
              std::string::npos);
}

TEST(SsssShadersTests, MaskReplacementServesOpaqueObjectsOnly) {
    const auto mask = SsssShaders::MaskReplacement();
    EXPECT_NE(mask->FindSubShader("RenderType", "Opaque"), nullptr);
    EXPECT_EQ(mask->FindSubShader("RenderType", "Transparent"), nullptr);
    // Throws if there is no pass, so the test fails here rather than reading past the end.
    const platform::ShaderPass& pass = mask->Main()->passes.at(0);
    EXPECT_EQ(glsl_es::Check(pass.vertexSource, true), "");
    EXPECT_EQ(glsl_es::Check(pass.fragmentSource, false), "");
}

} // namespace
