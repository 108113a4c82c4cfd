/*
 * Runs whole frames of a small scene with the scattering effect on its camera and checks what the
 * recording device saw: cameras drawn, command lists run, resources released. The usual path is
 * Build() for scene and settings, host.Step() for a frame, then assertions on the records or on
 * the effect's own fields. Expected lists are text, compared with what Describe makes of the
 * recorded commands, so a changed order, target or value shows up as a differing line. Records
 * pile up over frames, so a test that looks at a single later frame clears the device before it.
 */
#include "SsssScene.hpp"

#include "platform/gfx/DebugOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace ssss_test {
namespace {

// The command list from its start up to the first blur iteration.
std::vector<std::string> Head() {
    // _CPSSSSSBlur2 and _CPSSSSSSource both start as copies of the camera's picture: the blur
    // reads and overwrites the first, while the second stays untouched for the composite. The
    // scissor comes before the copies, so it limits them too.
    return {
        "texture _MaskTex SSSSS mask",
        // No depth of their own: no pass reads or tests one (those over the organs test the
        // camera's).
        "get _CPSSSSSBlur1 -1x-1 depth 0 half bilinear",
        "get _CPSSSSSBlur2 -1x-1 depth 0 camera's format bilinear",
        "get _CPSSSSSSource -1x-1 depth 0 camera's format bilinear",
        "float _SoftDepthBias 0.0005",
        // The organs reach behind the camera (it stands inside them): the whole screen.
        "scissor 0,0 1920x1080",
        "blit camera > _CPSSSSSBlur2",
        "blit camera > _CPSSSSSSource",
    };
}

// Four blits swap between the two targets, along x, y and both diagonals; 0.7071 is 1/√2, which
// keeps the direction at unit length. The even count brings the result back to _CPSSSSSBlur2,
// where the next iteration and Tail() read it. An odd count would leave it in _CPSSSSSBlur1.
std::vector<std::string> Iteration(const std::string& blurStr) {
    return {
        "float _BlurStr " + blurStr,
        "vector _BlurVec (1, 0, 0, 0)",
        "blit _CPSSSSSBlur2 > _CPSSSSSBlur1 pass 0",
        "vector _BlurVec (0, 1, 0, 0)",
        "blit _CPSSSSSBlur1 > _CPSSSSSBlur2 pass 0 over geometry",
        "vector _BlurVec (0.7071, 0.7071, 0, 0)",
        "blit _CPSSSSSBlur2 > _CPSSSSSBlur1 pass 0",
        "vector _BlurVec (-0.7071, 0.7071, 0, 0)",
        "blit _CPSSSSSBlur1 > _CPSSSSSBlur2 pass 0 over geometry",
    };
}

// With no iteration _CPSSSSSBlur2 still holds the plain copy made in Head(), so the composite has
// an input in that case too. The scissor goes off only after the last blit, and each target taken
// in Head() is released here.
std::vector<std::string> Tail(const std::string& effectStr, const std::string& preserve) {
    return {
        "texture _BlurTex _CPSSSSSBlur2",
        "float _EffectStr " + effectStr,
        "float _PreserveOriginal " + preserve,
        "blit _CPSSSSSSource > camera pass 1 over geometry",
        "scissor off",
        "release _CPSSSSSBlur1",
        "release _CPSSSSSBlur2",
        "release _CPSSSSSSource",
    };
}

// blurStrengths holds the strengths as the list prints them, one per iteration, and exactStrengths
// the same values as floats, so both need as many entries as iterations are run.
struct ListCase {
    const char* name;
    int blurIterations;
    float scatterDistance;
    float scatterIntensity;
    float affectDirect;
    std::vector<std::string> blurStrengths;
    std::vector<float> exactStrengths;
};

// Test listings name the case, not its bytes.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandListTests : public SsssScene, public ::testing::WithParamInterface<ListCase> {};

// Joins Head(), one Iteration() per strength and Tail(), then compares the whole list at once, so
// an extra command fails as surely as a missing one. The second walk over the commands checks what
// the text does not settle: the floats beyond their printed digits and the material of the blits.
TEST_P(CommandListTests, ListRunsTheBlurAndCompositeInOrder) {
    const ListCase& c = GetParam();
    Build([&c](CP_SSSSS_Main& main) {
        main.blurIterations = c.blurIterations;
        main.scatterDistance = c.scatterDistance;
        main.scatterIntensity = c.scatterIntensity;
        main.affectDirect = c.affectDirect;
    });
    host.Step();

    std::vector<std::string> expected = Head();
    for (const std::string& strength : c.blurStrengths) {
        const std::vector<std::string> iteration = Iteration(strength);
        expected.insert(expected.end(), iteration.begin(), iteration.end());
    }
    std::ostringstream effectStr;
    std::ostringstream preserve;
    effectStr << c.scatterIntensity;
    preserve << 1 - c.affectDirect;
    const std::vector<std::string> tail = Tail(effectStr.str(), preserve.str());
    expected.insert(expected.end(), tail.begin(), tail.end());

    const RecordedCommandList& list = LastEffectList();
    EXPECT_EQ(list.cameraName, "Main Camera");
    EXPECT_EQ(list.event, CameraEvent::BeforeImageEffectsOpaque);
    EXPECT_EQ(list.name, "Screen Space Subsurface Scattering");
    EXPECT_EQ(Describe(list.commands), expected);

    // The strengths to float precision, and the blur pass count.
    std::vector<float> strengths;
    int blurPasses = 0;
    for (const Command& command : list.commands) {
        if (const auto* f = std::get_if<commands::SetGlobalFloat>(&command);
            f && f->nameId == Shader::PropertyToID("_BlurStr")) {
            strengths.push_back(f->value);
        }
        // Blits without a material are the plain copies of Head(). The composite has one but uses
        // pass 1, so its material is checked and it adds nothing to the count.
        if (const auto* b = std::get_if<commands::Blit>(&command); b && b->material) {
            EXPECT_EQ(b->material, effect->material());
            blurPasses += b->pass == 0 ? 1 : 0;
        }
    }
    // This must be an ASSERT: the loop below indexes exactStrengths by the recorded count, so a
    // mismatch has to end the test first.
    ASSERT_EQ(strengths.size(), c.exactStrengths.size());
    for (std::size_t i = 0; i < strengths.size(); ++i) {
        EXPECT_NEAR(strengths[i], c.exactStrengths[i], 1e-6f) << "iteration " << i + 1;
    }
    EXPECT_EQ(blurPasses, 4 * std::max(c.blurIterations, 0));
}

// Strengths drop by 0.02 an iteration and stop at zero: 0.028, 0.008, then 0 where another step
// would give -0.012. At the other end a distance of 10 stops at 1. In the last case affectDirect
// 0.25 makes _PreserveOriginal 0.75. The case name becomes part of the test name, so it must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Settings, CommandListTests,
    ::testing::Values(
        ListCase{"Defaults", 1, 0.4f, 1, 0.5f, {"0.028"}, {0.028f}},
        ListCase{
            "ThreeIterations", 3, 0.4f, 1, 0.5f, {"0.028", "0.008", "0"}, {0.028f, 0.008f, 0.0f}},
        ListCase{"FarScatterIsClamped", 1, 10, 1, 0.5f, {"1"}, {1.0f}},
        ListCase{"NoIterationKeepsThePlainCopy", 0, 0.4f, 2, 0.25f, {}, {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// The first frame is cleared from the record, so the check is on a frame where the mask camera and
// the list already exist. The mask has to be drawn before the main camera, because the list that
// runs within that camera reads it as _MaskTex.
TEST_F(SsssScene, EachFrameTheMaskCameraDrawsFirstThenTheSceneThenTheList) {
    Build();
    host.Step();
    drawing.Device().Clear();
    host.Step();
    const std::vector<std::string> events{
        "camera SSSSSMaskRenderCamera", "camera Main Camera",
        "commands Main Camera BeforeImageEffectsOpaque Screen Space Subsurface Scattering"};
    EXPECT_EQ(drawing.Device().events, events);
    const RecordedCamera& mask = drawing.Device().cameras.at(0);
    EXPECT_EQ(mask.replacementShader, "Hidden/CP_SSSSS_Mask");
    EXPECT_EQ(mask.targetId, effect->maskTexture->Id());
    EXPECT_EQ(mask.pixelWidth, 1920);
    EXPECT_EQ(mask.pixelHeight, 1080);
}

// The camera is changed after Build(), so the values found on the mask camera must have been
// copied during the frame. The settings the mask does not share are checked after them: forward
// path, no HDR, its own target and the replacement shader.
TEST_F(SsssScene, MaskCameraIsHiddenDisabledAndCopiesTheRenderingCamera) {
    Build();
    camera->settings.fieldOfView = 35;
    camera->GetTransform().SetLocalPosition({0, 1, -5});
    camera->settings.backgroundColor = Color(0, 0, 0, 0);
    camera->settings.lens = {0.1f, 0.05f, 0.6f, 0.7f};
    host.Step();
    ASSERT_TRUE(effect->maskRenderCamera);
    Camera& mask = *effect->maskRenderCamera;
    EXPECT_EQ(mask.Object().Name(), "SSSSSMaskRenderCamera");
    EXPECT_FALSE(mask.Enabled());
    EXPECT_FLOAT_EQ(mask.settings.fieldOfView, 35);
    EXPECT_EQ(mask.settings.lens, camera->settings.lens) << "the mask must lie on the picture";
    EXPECT_EQ(mask.GetTransform().WorldPosition(), Vector3(0, 1, -5));
    EXPECT_EQ(mask.settings.backgroundColor, Color(0, 0, 0, 0));
    EXPECT_EQ(mask.settings.renderingPath, RenderingPath::Forward);
    EXPECT_FALSE(mask.settings.allowHDR);
    EXPECT_EQ(mask.settings.targetTexture, effect->maskTexture);
    EXPECT_EQ(mask.settings.replacementShader, effect->maskReplacementShader);
    EXPECT_EQ(mask.settings.replacementTag, "RenderType");
    EXPECT_EQ(effect->maskTexture->DepthBits(), 16);
    EXPECT_EQ(effect->maskTexture->Format(), RenderTextureFormat::ARGB32);
    ASSERT_TRUE(effect->material());
    EXPECT_TRUE(effect->material()->hideAndDontSave);
    EXPECT_EQ(effect->material()->GetShader(), effect->shader);
}

TEST_F(SsssScene, TheMaskFollowsTheCameraWhenTheScreenIsResized) {
    Build();
    host.Step();
    // Holding this reference keeps the old texture alive to the end of the test, so a release
    // count of 1 means the effect released it outright and did not merely drop its pointer.
    const std::shared_ptr<RenderTexture> first = effect->maskTexture;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 1920);
    EXPECT_EQ(first->Height(), 1080);
    host.Step();
    EXPECT_EQ(effect->maskTexture, first) << "kept while the size stays";
    drawing.Device().screenSize = {800, 1280};
    host.Step();
    ASSERT_TRUE(effect->maskTexture);
    EXPECT_EQ(effect->maskTexture->Width(), 800);
    EXPECT_EQ(effect->maskTexture->Height(), 1280);
    EXPECT_EQ(first->ReleaseCount(), 1) << "the old one is freed at once";
    // A frame records the mask camera and then the main camera, so the newest mask record is the
    // second from the end.
    const RecordedCamera& mask = drawing.Device().cameras.at(drawing.Device().cameras.size() - 2);
    EXPECT_EQ(mask.cameraName, "SSSSSMaskRenderCamera");
    EXPECT_EQ(mask.pixelWidth, 800) << "the mask camera draws at the new size, with its aspect";
    EXPECT_EQ(mask.pixelHeight, 1280);
}

TEST_F(SsssScene, HidingAndShowingDetachesAndReattachesTheListAndReusesTheMaskCamera) {
    Build();
    host.Step();
    // These shared pointers keep the old list, texture and material alive while the effect is
    // hidden. New objects therefore can't land at the same addresses, and the EXPECT_NE checks
    // further down prove a real replacement.
    const std::shared_ptr<CommandBuffer> firstList = effect->buffer;
    const std::shared_ptr<RenderTexture> firstMask = effect->maskTexture;
    const std::shared_ptr<Material> firstMaterial = effect->material();
    Camera* firstMaskCamera = effect->maskRenderCamera.Get();
    ASSERT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeImageEffectsOpaque),
              std::vector<std::shared_ptr<CommandBuffer>>{firstList});

    effect->SetEnabled(false);
    EXPECT_TRUE(camera->CommandBuffers().empty());
    EXPECT_FALSE(effect->buffer);
    EXPECT_EQ(firstList->Size(), 0u) << "the list is cleared";
    EXPECT_FALSE(effect->m_Material);
    EXPECT_FALSE(effect->maskTexture);
    EXPECT_EQ(firstMask->ReleaseCount(), 1);
    EXPECT_TRUE(effect->maskRenderCamera) << "the mask camera stays";
    drawing.Device().Clear();
    host.Step();
    EXPECT_TRUE(drawing.Device().commandLists.empty());
    EXPECT_EQ(drawing.Device().events, std::vector<std::string>{"camera Main Camera"});

    effect->SetEnabled(true);
    ASSERT_TRUE(effect->buffer);
    EXPECT_NE(effect->buffer, firstList);
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeImageEffectsOpaque),
              std::vector<std::shared_ptr<CommandBuffer>>{effect->buffer});
    EXPECT_NE(effect->maskTexture, firstMask);
    EXPECT_NE(effect->material(), firstMaterial);
    EXPECT_EQ(effect->maskRenderCamera.Get(), firstMaskCamera);
    host.Step();
    // Counting by name catches a second mask camera that the pointer check above would miss, since
    // the effect could still point at the first one.
    int maskCameras = 0;
    for (Camera* c : host.GetScene().FindAll<Camera>(true)) {
        maskCameras += c->Object().Name() == "SSSSSMaskRenderCamera" ? 1 : 0;
    }
    EXPECT_EQ(maskCameras, 1);
    EXPECT_EQ(drawing.Device().commandLists.size(), 1u);
}

// The object made beforehand has no Camera, so the effect must find it by name and give it one.
// Two roots at the end, this object and the main camera, show that no other was created.
TEST_F(SsssScene, AnExistingObjectNamedLikeTheMaskCameraIsTakenOver) {
    host.Load([this](Scene& scene) {
        scene.CreateObject("SSSSSMaskRenderCamera");
        SceneObject& cameraObject = scene.CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        effect = &cameraObject.AddComponent<CP_SSSSS_Main>();
        effect->shader = SsssShaders::Effect();
        effect->maskReplacementShader = SsssShaders::MaskReplacement();
    });
    host.Step();
    SceneObject* found = host.Find("SSSSSMaskRenderCamera");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetComponent<Camera>(), effect->maskRenderCamera.Get());
    EXPECT_EQ(host.GetScene().RootCount(), 2u);
}

struct RefusalCase {
    const char* name;
    bool imageEffects;
    bool withShader;
};

// Test listings name the case, not its bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusalTests : public SsssScene, public ::testing::WithParamInterface<RefusalCase> {};

// Each case takes away one requirement and keeps the other. A refusal must leave nothing behind,
// neither a list on the camera nor a mask camera, and the main camera still draws the scene.
TEST_P(RefusalTests, WithoutSupportTheEffectTurnsItselfOffAndInstallsNothing) {
    const RefusalCase& c = GetParam();
    drawing.Device().supportsImageEffects = c.imageEffects;
    Build([&c](CP_SSSSS_Main& main) {
        if (!c.withShader) {
            main.shader = nullptr;
        }
    });
    host.Step();
    EXPECT_FALSE(effect->Enabled());
    EXPECT_FALSE(effect->buffer);
    EXPECT_TRUE(camera->CommandBuffers().empty());
    EXPECT_FALSE(effect->maskRenderCamera);
    EXPECT_EQ(host.Find("SSSSSMaskRenderCamera"), nullptr);
    EXPECT_EQ(drawing.Device().events, std::vector<std::string>{"camera Main Camera"});
    EXPECT_EQ(host.WarningLog().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusalTests,
                         ::testing::Values(RefusalCase{"NoImageEffects", false, true},
                                           RefusalCase{"NoShader", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the shader pointer is set, unlike in the NoShader case, so a null check alone would let it
// through.
TEST_F(SsssScene, AnUnsupportedShaderTurnsTheEffectOff) {
    auto broken = std::make_shared<Shader>("Broken", std::vector<SubShader>{{{}, {ShaderPass{}}}});
    Build([&broken](CP_SSSSS_Main& main) { main.shader = broken; });
    host.Step();
    EXPECT_FALSE(effect->Enabled());
    EXPECT_TRUE(camera->CommandBuffers().empty());
}

// The frame itself logs one error and disables the effect. The two direct calls then add one more
// between them, which names the missing camera.
TEST_F(SsssScene, WithoutAnyCameraTheEffectRefusesAndItsOperationsDoNothing) {
    host.Load([this](Scene& scene) {
        effect = &scene.CreateObject("Effect").AddComponent<CP_SSSSS_Main>();
        effect->shader = SsssShaders::Effect();
        effect->maskReplacementShader = SsssShaders::MaskReplacement();
    });
    host.Step();
    EXPECT_FALSE(effect->Enabled());
    ASSERT_EQ(host.ErrorLog().size(), 1u);
    // Called from outside while hidden and with no camera anywhere: no list, no mask, no crash.
    effect->UpdateBuffer();
    effect->RenderMasks();
    EXPECT_FALSE(effect->buffer);
    EXPECT_FALSE(effect->maskTexture);
    EXPECT_EQ(host.ErrorLog().size(), 2u);
    EXPECT_NE(host.ErrorLog()[1].find("no camera"), std::string::npos);
}

TEST_F(SsssScene, ParameterChangesApplyAtTheNextFrame) {
    Build();
    host.Step();
    effect->scatterDistance = 1;
    effect->softDepthBias = 1;
    host.Step();
    const std::vector<std::string> lines = Describe(LastEffectList().commands);
    // The indices follow from Head(): the bias is its fifth line, and its eight lines put the
    // first _BlurStr at index 8. Adding or removing a line there shifts both. A softDepthBias of 1
    // is written as 0.01 and a scatterDistance of 1 as 0.1.
    EXPECT_EQ(lines[4], "float _SoftDepthBias 0.01");
    EXPECT_EQ(lines[8], "float _BlurStr 0.1");
}

// The organs before a camera standing back: the passes cover them and the blur's reach.
class ScatteringRectTests : public SsssScene {
protected:
    // From 10 units back both organs lie wholly in front of the camera. The liver spans x from -3
    // to -1, the stomach x from 1 to 3 and y from 0 to 2, so together they reach 3 units to either
    // side, 2 up and 1 down.
    void BuildBeforeCamera() {
        Build();
        camera->GetTransform().SetLocalPosition({0, 0, -10});
        liver->GetTransform().SetLocalPosition({-2, 0, 0});
        stomach->GetTransform().SetLocalPosition({2, 1, 0});
    }
    // Takes the first enabled scissor; the closing command that switches it off is passed over.
    // Empty when the list sets none.
    std::optional<ScreenRect> Scissor() {
        for (const Command& command : LastEffectList().commands) {
            if (const auto* s = std::get_if<commands::SetScissor>(&command); s && s->enabled) {
                return s->rect;
            }
        }
        return std::nullopt;
    }
    // Empty in two cases: the mask camera was not drawn, or it was drawn without a scissor.
    // MaskDraws() tells them apart. With several frames on record this answers for the oldest.
    std::optional<ScreenRect> MaskScissor() {
        for (const RecordedCamera& c : drawing.Device().cameras) {
            if (c.cameraName == "SSSSSMaskRenderCamera") {
                return c.scissorRect;
            }
        }
        return std::nullopt;
    }
    int MaskDraws() {
        int draws = 0;
        for (const RecordedCamera& c : drawing.Device().cameras) {
            draws += c.cameraName == "SSSSSMaskRenderCamera" ? 1 : 0;
        }
        return draws;
    }
};

// The boxes of unit ellipsoids 2 and 1 units off the axis, their fronts 9 units away, 60
// degrees of view on 1080 rows: 104 pixels a unit. The list's passes cover them and the pixel a
// bilinear tap reads beyond; the mask camera's clear and draws also the blur's reach around them,
// 0.028 x 1080 + 2 pixels.
TEST_F(ScatteringRectTests, PassesCoverTheOrgansAndTheMaskTheBlurReach) {
    BuildBeforeCamera();
    host.Step();
    // Half the screen height over the tangent of half the view angle is 935 pixels at distance 1,
    // so 104 at distance 9.
    const float unit = 540.0f / std::tan(30.0f * 3.14159265f / 180.0f) / 9.0f;
    const struct {
        const char* what;
        std::optional<ScreenRect> rect;
        float grownBy;
    } cases[] = {{"the list's passes", Scissor(), 2.0f},
                 {"the mask camera", MaskScissor(), 0.028f * 1080.0f + 2.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.rect) << c.what;
        const ScreenRect& rect = *c.rect;
        // The left edge is 960 - 312 - 2 = 646 for the list's passes and 960 - 312 - 32 = 616 for
        // the mask. The tolerance leaves room for rounding to whole pixels.
        EXPECT_NEAR(rect.x, 960 - 3 * unit - c.grownBy, 1.5f) << c.what;
        EXPECT_NEAR(rect.x + rect.width, 960 + 3 * unit + c.grownBy, 1.5f) << c.what;
        // Rows count from the top: the stomach's 2 units up set rect.y, and the liver's 1 unit
        // down sets the lower edge.
        EXPECT_NEAR(rect.y, 540 - 2 * unit - c.grownBy, 1.5f) << c.what;
        EXPECT_NEAR(rect.y + rect.height, 540 + 1 * unit + c.grownBy, 1.5f) << c.what;
        EXPECT_EQ(rect.x, std::floor(rect.x)) << c.what << ": whole pixels";
    }
    EXPECT_EQ(*MaskScissor(), *effect->ScatteringRect(*camera));
}

TEST_F(ScatteringRectTests, WithNoScatteringOrganInViewNothingOfThePassRuns) {
    BuildBeforeCamera();
    host.Step();
    ASSERT_EQ(MaskDraws(), 1);
    // Hidden organs, then organs out of the view: no mask, and an empty list.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> ways{
        {"hidden",
         [this](bool gone) {
             liver->Object().SetActive(!gone);
             stomach->Object().SetActive(!gone);
         }},
        {"out of view", [this](bool gone) {
             // At 10 units from the camera the view ends about 10.3 units to either side (10 x tan
             // 30° x 16/9), so 200 is far outside, even with the blur's reach added.
             liver->GetTransform().SetLocalPosition({gone ? 200.0f : -2.0f, 0, 0});
             stomach->GetTransform().SetLocalPosition({gone ? -200.0f : 2.0f, 1, 0});
         }}};
    // Each way is undone and checked again, which catches a pass that stays off for good and gives
    // the next way a drawn scene to start from. Clearing before each step keeps MaskDraws() to
    // that one frame.
    for (const auto& [what, make] : ways) {
        make(true);
        drawing.Device().Clear();
        host.Step();
        EXPECT_EQ(MaskDraws(), 0) << what;
        EXPECT_TRUE(LastEffectList().commands.empty()) << what;
        EXPECT_FALSE(effect->ScatteringRect(*camera)) << what;
        make(false);
        drawing.Device().Clear();
        host.Step();
        EXPECT_EQ(MaskDraws(), 1) << what << ", back";
        EXPECT_TRUE(Scissor()) << what << ", back";
    }
}

TEST_F(ScatteringRectTests, UnrestrictedPassesCoverTheWholeTarget) {
    BuildBeforeCamera();
    effect->restrictToObjects = false;
    host.Step();
    const auto& commands = LastEffectList().commands;
    // Stricter than an empty Scissor(): even a command that switches the scissor off may not be in
    // the list.
    EXPECT_TRUE(std::none_of(commands.begin(), commands.end(), [](const Command& command) {
        return std::holds_alternative<commands::SetScissor>(command);
    }));
    // Needed for the next check: with the mask known to be drawn, an empty MaskScissor() can only
    // mean that it had no limit.
    EXPECT_EQ(MaskDraws(), 1);
    EXPECT_FALSE(MaskScissor());
}

// The blur targets' size in the list: the camera's, or half of it.
std::vector<std::string> BlurTargets(const RecordedCommandList& list) {
    std::vector<std::string> gets;
    for (const std::string& line : Describe(list.commands)) {
        // rfind at position 0 is a starts-with test, which _CPSSSSSSource fails. Cutting before
        // the depth leaves, for example, "get _CPSSSSSBlur1 -1x-1".
        if (line.rfind("get _CPSSSSSBlur", 0) == 0) {
            gets.push_back(line.substr(0, line.find(" depth")));
        }
    }
    return gets;
}

struct AdaptCase {
    const char* name;
    bool software;
    bool adapt;
    // Real seconds of each frame, in turn, for 3 s; the form at the end.
    std::vector<float> frames;
    CP_SSSSS_Main::Form expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AdaptCase.
void PrintTo(const AdaptCase& c, std::ostream* out) {
    *out << c.name;
}

class FormTests : public SsssScene, public ::testing::WithParamInterface<AdaptCase> {};

TEST_P(FormTests, ASoftwareRendererSlowForTwoSecondsTakesTheReducedForm) {
    const AdaptCase& c = GetParam();
    drawing.Device().drawsInSoftware = c.software;
    Build([&c](CP_SSSSS_Main& main) { main.adaptForm = c.adapt; });
    host.Step();
    // Each case begins at the camera's size, in software too; only the frames that follow may
    // change it.
    EXPECT_EQ(BlurTargets(LastEffectList()),
              (std::vector<std::string>{"get _CPSSSSSBlur1 -1x-1", "get _CPSSSSSBlur2 -1x-1"}));
    float passed = 0;
    // The loop ends on time passed and not on a frame count, so the modulo repeats frames as often
    // as needed: about 60 steps at 0.05 s, about 90 at 1/30 s.
    for (std::size_t i = 0; passed < 3.0f; ++i) {
        const float seconds = c.frames[i % c.frames.size()];
        host.Step(seconds);
        passed += seconds;
    }
    EXPECT_EQ(effect->form, c.expected);
    // One more frame, so that the list read below was recorded after the form had settled.
    host.Step();
    const std::string size =
        c.expected == CP_SSSSS_Main::Form::Reduced ? std::to_string(HalfCameraPixelSize) : "-1";
    EXPECT_EQ(BlurTargets(LastEffectList()),
              (std::vector<std::string>{"get _CPSSSSSBlur1 " + size + "x" + size,
                                        "get _CPSSSSSBlur2 " + size + "x" + size}));
}

// A frame of 1/30 s keeps the full form and one of 0.05 s counts as slow. With the fast frame
// mixed in, 19 slow frames make 0.95 s before the 0.01 s one, so a slow run stays well under two
// seconds. The last two cases are slow throughout but each lacks one condition: drawing in
// software, or adaptForm.
INSTANTIATE_TEST_SUITE_P(
    Frames, FormTests,
    ::testing::Values(
        AdaptCase{"SlowInSoftware", true, true, {0.05f}, CP_SSSSS_Main::Form::Reduced},
        AdaptCase{
            "ThirtyFramesASecondInSoftware", true, true, {1 / 30.0f}, CP_SSSSS_Main::Form::Full},
        // A fast frame every second starts the count again.
        AdaptCase{"SlowButForLessThanTwoSecondsOnEnd",
                  true,
                  true,
                  {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f,
                   0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.01f},
                  CP_SSSSS_Main::Form::Full},
        AdaptCase{"SlowOnAGpu", false, true, {0.05f}, CP_SSSSS_Main::Form::Full},
        AdaptCase{"SlowButPinned", true, false, {0.05f}, CP_SSSSS_Main::Form::Full}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SsssScene, TheF12OverlaySaysTheForm) {
    drawing.Device().drawsInSoftware = true;
    Build();
    DebugOverlay::SetVisible(true);
    host.Step();
    // Reads the labels afresh at each call and joins them, so the searches need not know which
    // label holds the form.
    const auto said = [] {
        std::string text;
        for (const DebugLabel& label : DebugOverlay::Labels()) {
            text += label.text;
        }
        return text;
    };
    EXPECT_NE(said().find("Scattering: full form"), std::string::npos) << said();
    // Fifty frames of 0.05 s are 2.5 s, past the two seconds the change takes.
    host.Step(0.05f, 50);
    EXPECT_NE(said().find("Scattering: reduced form"), std::string::npos) << said();
    // The overlay's visibility is static and outlives this test, so it is switched off for the
    // tests that follow. A failed EXPECT does not end the test, so this line is still reached.
    DebugOverlay::SetVisible(false);
}

} // namespace
} // namespace ssss_test
