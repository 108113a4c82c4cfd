/*
 * Checks the shaders that come with the platform at two levels: their GLSL text goes through a
 * validator, and the registry is asked for them by name to compare their tags. The validator
 * answers with an empty string for valid source, so a failed comparison prints what it said
 * instead.
 */
#include "platform/gfx/BuiltinShaders.hpp"

#include "GlslEs.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BuiltinShadersTests, EveryBuiltinPassIsValidGlslEs) {
    for (const std::shared_ptr<Shader>& shader : BuiltinShaders::All()) {
        for (const SubShader& sub : shader->SubShaders()) {
            for (const ShaderPass& pass : sub.passes) {
                EXPECT_EQ(glsl_es::Check(pass.vertexSource, true), "") << shader->Name();
                EXPECT_EQ(glsl_es::Check(pass.fragmentSource, false), "") << shader->Name();
            }
        }
    }
    // These sources are fetched on their own, so they are checked whether or not a registered
    // shader uses them.
    EXPECT_EQ(glsl_es::Check(BuiltinShaders::BlitVertexSource(), true), "");
    EXPECT_EQ(glsl_es::Check(BuiltinShaders::CopyFragmentSource(), false), "");
    EXPECT_EQ(glsl_es::Check(BuiltinShaders::Vertex2DSource(), true), "");
    EXPECT_EQ(glsl_es::Check(BuiltinShaders::Fragment2DSource(), false), "");
}

TEST(BuiltinShadersTests, TheValidatorRejectsDesktopOnlyGlsl) {
    // gl_FragColor does not exist in GLSL ES 3.00: the check must catch such slips.
    EXPECT_NE(glsl_es::Check("void main() { gl_FragColor = vec4(1.0); }", false), "");
}

TEST(BuiltinShadersTests, RegistryFindsTheBuiltinsWithTheirTags) {
    struct Case {
        const char* name;
        const char* renderType;
        const char* queue;
    };
    for (const Case& c :
         {Case{"Standard", "Opaque", "Geometry"}, Case{"Unlit", "Opaque", "Geometry"},
          Case{"Transparent", "Transparent", "Transparent"}}) {
        const std::shared_ptr<Shader> shader = Shader::Find(c.name);
        // A null shader ends the test here, before Main() is called through it.
        ASSERT_TRUE(shader) << c.name;
        EXPECT_EQ(shader->Main()->Tag("RenderType"), c.renderType);
        EXPECT_EQ(shader->Main()->Tag("Queue"), c.queue);
    }
    EXPECT_FALSE(Shader::Find("Nope"));
    EXPECT_EQ(Shader::PropertyToID("_BlurStr"), Shader::PropertyToID("_BlurStr"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_BlurStr")), "_BlurStr");
    // A negative id belongs to no property here: the lookup must give an empty name rather than
    // fail.
    EXPECT_EQ(Shader::PropertyName(-3), "");
}

} // namespace
} // namespace platform
