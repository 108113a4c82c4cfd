/*
 * Turns recorded drawing commands into short lines of text and gives tests a fixture that builds
 * the scene. The two Describe overloads go from a command list to strings, with TargetName naming
 * the textures and blit ends, so a test can compare a whole list as text. SsssScene owns the host
 * and the drawing back end. A test calls Build first, which fills in the raw pointers, and reads
 * what was recorded through LastEffectList; effect stays null when the scene is built without the
 * main component.
 */
#pragma once
// A small scene for the scattering tests: a main camera with the effect, two scattering
// organs and one plain object, drawn on the headless back end into a recording device.
#include "rendering/CP_SSSSS_Main.hpp"
#include "rendering/CP_SSSSS_Object.hpp"
#include "rendering/SsssShaders.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/gfx/Graphics.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/RecordingDevice.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace ssss_test {

using namespace platform;

// A texture target without a texture gives "null"; the "?" at the end is reached only by a kind
// outside the three cases.
inline std::string TargetName(const RenderTargetIdentifier& target) {
    switch (target.kind) {
    case RenderTargetIdentifier::Kind::CameraTarget:
        return "camera";
    case RenderTargetIdentifier::Kind::Temporary:
        return Shader::PropertyName(target.nameId);
    case RenderTargetIdentifier::Kind::Texture:
        return target.texture ? target.texture->name : "null";
    }
    return "?";
}

// One line per command, numbers to four significant digits.
inline std::string Describe(const Command& command) {
    std::ostringstream out;
    // The precision stays set on the stream for all the floats that follow: 0.123456 prints as
    // 0.1235.
    out << std::setprecision(4);
    std::visit(
        [&out](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, commands::SetGlobalFloat>) {
                out << "float " << Shader::PropertyName(c.nameId) << " " << c.value;
            } else if constexpr (std::is_same_v<T, commands::SetGlobalVector>) {
                out << "vector " << Shader::PropertyName(c.nameId) << " " << c.value;
            } else if constexpr (std::is_same_v<T, commands::SetGlobalTexture>) {
                out << "texture " << Shader::PropertyName(c.nameId) << " " << TargetName(c.value);
            } else if constexpr (std::is_same_v<T, commands::GetTemporary>) {
                // A format other than the three tested prints as 8bit, and a filter other than
                // bilinear prints as point.
                out << "get " << Shader::PropertyName(c.nameId) << " " << c.width << "x" << c.height
                    << " depth " << c.depthBits
                    << (c.format == RenderTextureFormat::ARGBFloat  ? " float"
                        : c.format == RenderTextureFormat::ARGBHalf ? " half"
                        : c.format == RenderTextureFormat::Default  ? " camera's format"
                                                                    : " 8bit")
                    << (c.filter == FilterMode::Bilinear ? " bilinear" : " point");
            } else if constexpr (std::is_same_v<T, commands::ReleaseTemporary>) {
                out << "release " << Shader::PropertyName(c.nameId);
            } else if constexpr (std::is_same_v<T, commands::SetScissor>) {
                out << "scissor";
                if (c.enabled) {
                    out << " " << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                        << c.rect.height;
                } else {
                    out << " off";
                }
            } else {
                // This last branch takes every command type not named above. A new type without
                // these blit fields fails to compile here until it gets a branch of its own.
                out << "blit " << TargetName(c.source) << " > " << TargetName(c.destination);
                // The pass number is written only with a material, so a blit without one ends at
                // its destination unless it is drawn over geometry.
                if (c.material) {
                    out << " pass " << c.pass;
                }
                if (c.overGeometry) {
                    out << " over geometry";
                }
            }
        },
        command);
    return out.str();
}

inline std::vector<std::string> Describe(const std::vector<Command>& commands) {
    std::vector<std::string> lines;
    for (const Command& command : commands) {
        lines.push_back(Describe(command));
    }
    return lines;
}

class SsssScene : public ::testing::Test {
protected:
    SsssScene() : drawing(host.Backend()) {}

    // Builds the scene; adjust runs on the effect before it is first shown.
    void Build(const std::function<void(CP_SSSSS_Main&)>& adjust = {}, bool withMain = true) {
        // adjust is captured by value, so the loader can run after Build has returned; the fixture
        // itself is captured by pointer and must outlive the loader.
        host.Load([this, adjust, withMain](Scene& scene) {
            SceneObject& cameraObject = scene.CreateObject("Main Camera");
            cameraObject.SetTag("MainCamera");
            camera = &cameraObject.AddComponent<Camera>();
            if (withMain) {
                effect = &cameraObject.AddComponent<CP_SSSSS_Main>();
                effect->shader = SsssShaders::Effect();
                effect->maskReplacementShader = SsssShaders::MaskReplacement();
                // An empty std::function throws when called, hence the test. The shaders are
                // already set at this point, so adjust can replace or clear them.
                if (adjust) {
                    adjust(*effect);
                }
            }
            liver = &AddOrgan(scene, "Liver", liverMaterial);
            stomach = &AddOrgan(scene, "Stomach", stomachMaterial);
            SceneObject& plain = scene.CreateObject("Table");
            // It shares the organs' mesh and has a renderer, but no CP_SSSSS_Object, which is the
            // one difference in components between it and an organ.
            plainRenderer = &plain.AddComponent<Renderer>(mesh, plainMaterial);
        });
    }

    CP_SSSSS_Object& AddOrgan(Scene& scene, const std::string& name,
                              const std::shared_ptr<Material>& material) {
        // The renderer goes on first, so it is already there when the scattering component is
        // added.
        SceneObject& object = scene.CreateObject(name);
        object.AddComponent<Renderer>(mesh, material);
        return object.AddComponent<CP_SSSSS_Object>();
    }

    // Runs from the member initialisers below, while the fixture is still being built, so it must
    // not read other members. Each call makes a new material, which keeps the three objects'
    // materials separate.
    std::shared_ptr<Material> Named(const char* name) {
        auto material = std::make_shared<Material>(Shader::Find("Standard"));
        material->name = name;
        return material;
    }

    const RecordedCommandList& LastEffectList() {
        const auto& lists = drawing.Device().commandLists;
        // The ASSERT macros cannot be used in a function that returns a value, so this check
        // records a failure without returning. Callers must have drawn at least one list, and
        // should take what they need from the reference before drawing more.
        EXPECT_FALSE(lists.empty());
        return lists.back();
    }

    // Must stay declared before drawing: members are initialised in this order, and drawing is
    // constructed from the host's back end.
    TestHost host;
    HeadlessDrawing drawing;
    std::shared_ptr<Mesh> mesh = MeshGenerators::Ellipsoid({1, 1, 1}, 8, 6);
    std::shared_ptr<Material> liverMaterial = Named("liver");
    std::shared_ptr<Material> stomachMaterial = Named("stomach");
    std::shared_ptr<Material> plainMaterial = Named("table");
    // These point to components that belong to the loaded scene; the fixture does not own them.
    Camera* camera = nullptr;
    CP_SSSSS_Main* effect = nullptr;
    CP_SSSSS_Object* liver = nullptr;
    CP_SSSSS_Object* stomach = nullptr;
    Renderer* plainRenderer = nullptr;
};

} // namespace ssss_test
