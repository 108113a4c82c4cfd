/*
 * Checks CP_SSSSS_Object, which lends its renderer a host material for the mask camera's draw and
 * gives the renderer's own one back afterwards. Some tests run frames and compare the materials
 * recorded for the two cameras; others call SubstituteMaterial and then RevertMaterial by hand.
 * The organs share the list of subscribers to Graphics::AfterCameraRender, which must be empty
 * again after a frame.
 */
#include "SsssScene.hpp"

namespace ssss_test {
namespace {

const RecordedCamera* CameraNamed(const RecordingDevice& device, const std::string& name) {
    for (const RecordedCamera& camera : device.cameras) {
        if (camera.cameraName == name) {
            return &camera;
        }
    }
    return nullptr;
}

// Null if the camera drew no such object; callers that dereference the result directly rely on the
// object being in the picture.
const RecordedDraw* DrawOf(const RecordedCamera& camera, const std::string& object) {
    for (const RecordedDraw& draw : camera.draws) {
        if (draw.objectName == object) {
            return &draw;
        }
    }
    return nullptr;
}

TEST_F(SsssScene, OrgansWearTheirHostMaterialOnlyForTheMaskCamera) {
    Build();
    host.Step();
    drawing.Device().Clear();
    host.Step();
    const RecordedCamera* mask = CameraNamed(drawing.Device(), "SSSSSMaskRenderCamera");
    const RecordedCamera* scene = CameraNamed(drawing.Device(), "Main Camera");
    ASSERT_TRUE(mask && scene);

    // Mask pass: each organ in its own host material, the plain object in its own.
    for (CP_SSSSS_Object* organ : {liver, stomach}) {
        const RecordedDraw* draw = DrawOf(*mask, organ->Object().Name());
        ASSERT_NE(draw, nullptr);
        ASSERT_TRUE(organ->propertiesHostMat);
        EXPECT_EQ(draw->materialId, organ->propertiesHostMat->Id());
        EXPECT_EQ(draw->shaderName, "Standard");
        EXPECT_EQ(draw->renderType, "Opaque");
    }
    // Each organ needs a host material of its own, since it carries that organ's colour and mask.
    EXPECT_NE(liver->propertiesHostMat, stomach->propertiesHostMat);
    EXPECT_EQ(DrawOf(*mask, "Table")->materialId, plainMaterial->Id());

    // Scene pass: every object in its own material.
    EXPECT_EQ(DrawOf(*scene, "Liver")->materialId, liverMaterial->Id());
    EXPECT_EQ(DrawOf(*scene, "Stomach")->materialId, stomachMaterial->Id());
    EXPECT_EQ(DrawOf(*scene, "Table")->materialId, plainMaterial->Id());
    EXPECT_EQ(liver->r->sharedMaterial, liverMaterial);
    EXPECT_EQ(liver->previousMat, liverMaterial);
    EXPECT_EQ(Graphics::AfterCameraRender().Count(), 0u) << "every organ unsubscribed";
}

TEST_F(SsssScene, HostMaterialCarriesTheScatteringSettings) {
    auto picture = std::make_shared<Texture2D>(2, 2);
    auto mask = std::make_shared<Texture2D>(2, 2);
    liverMaterial->SetMainTexture(picture);
    Build();
    // The stomach is changed after Build and before the frame, while the liver keeps its mask
    // source, so the two show both settings: 0 with no _MaskTex on the host material, 1 with it.
    stomach->maskSource = CP_SSSSS_MaskSource::separateTexture;
    stomach->maskTex = mask;
    stomach->subsurfaceColor = Color(0.5f, 0.1f, 0.1f, 1);
    host.Step();
    const Material& host1 = *liver->propertiesHostMat;
    EXPECT_EQ(host1.GetVector("_SSColor"), Vector4(1, 0.2f, 0.1f, 0));
    EXPECT_EQ(host1.GetFloat("_MaskSource"), 0.0f);
    EXPECT_EQ(host1.GetTexture("_MainTex"), picture);
    EXPECT_FALSE(host1.HasProperty("_MaskTex"));
    const Material& host2 = *stomach->propertiesHostMat;
    EXPECT_EQ(host2.GetVector("_SSColor"), Vector4(0.5f, 0.1f, 0.1f, 1));
    EXPECT_EQ(host2.GetFloat("_MaskSource"), 1.0f);
    EXPECT_EQ(host2.GetTexture("_MaskTex"), mask);
    EXPECT_EQ(host2.GetShader(), Shader::Find("Standard"));
    EXPECT_TRUE(host2.hideAndDontSave);
}

TEST_F(SsssScene, HidingAnOrganBlacksOutItsScatteringColour) {
    Build();
    host.Step();
    liver->SetEnabled(false);
    // No frame runs in between: the colour on the host material must change as soon as SetEnabled
    // is called.
    EXPECT_EQ(liver->propertiesHostMat->GetVector("_SSColor"), Vector4(Color::Black()));
    liver->SetEnabled(true);
    EXPECT_EQ(liver->propertiesHostMat->GetVector("_SSColor"), Vector4(1, 0.2f, 0.1f, 0));
}

TEST_F(SsssScene, WithoutAMainComponentOrgansDrawNormallyAndNeverSubstitute) {
    Build({}, false);
    host.Step(1.0f / 60, 2);
    EXPECT_FALSE(liver->mainScript);
    EXPECT_FALSE(liver->previousMat);
    EXPECT_EQ(liver->r->sharedMaterial, liverMaterial);
    const RecordedCamera* scene = CameraNamed(drawing.Device(), "Main Camera");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(DrawOf(*scene, "Liver")->materialId, liverMaterial->Id());
    EXPECT_EQ(Graphics::AfterCameraRender().Count(), 0u);
}

TEST_F(SsssScene, OrgansFindTheMainComponentInTheScene) {
    Build();
    host.Step();
    EXPECT_EQ(liver->mainScript.Get(), effect);
    EXPECT_EQ(stomach->mainScript.Get(), effect);
}

TEST_F(SsssScene, RevertIgnoresOtherCamerasButStillUnsubscribes) {
    Build();
    host.Step();
    liver->SubstituteMaterial();
    // The callback is empty so that the material goes back only through the calls below. The
    // first, with the wrong camera, must drop the subscription yet leave the host material on; the
    // second has to work with no subscription left.
    Graphics::AfterCameraRender().Subscribe(liver, [](Camera&) {});
    liver->RevertMaterial(*camera);
    EXPECT_EQ(liver->r->sharedMaterial, liver->propertiesHostMat) << "not the mask camera";
    EXPECT_FALSE(Graphics::AfterCameraRender().IsSubscribed(liver));
    liver->RevertMaterial(*effect->maskRenderCamera);
    EXPECT_EQ(liver->r->sharedMaterial, liverMaterial);
}

TEST_F(SsssScene, LendingTwiceStillGivesBackTheOwnMaterial) {
    Build();
    host.Step();
    liver->SubstituteMaterial();
    // This call finds the host material already on the renderer. If it were remembered as the
    // previous one, RevertMaterial would put it back and the organ would go on wearing it.
    liver->SubstituteMaterial();
    liver->RevertMaterial(*effect->maskRenderCamera);
    EXPECT_EQ(liver->r->sharedMaterial, liverMaterial);
}

TEST_F(SsssScene, DestroyedOrganLeavesNoCallbackBehind) {
    Build();
    host.Step();
    liver->SubstituteMaterial();
    // The callback uses liver, so if it outlived the organ, a later frame would call into a
    // destroyed object. The last Step draws one more frame after the count has been checked.
    Graphics::AfterCameraRender().Subscribe(liver, [this](Camera& c) { liver->RevertMaterial(c); });
    host.GetScene().Destroy(liver->Object());
    host.Step();
    EXPECT_EQ(Graphics::AfterCameraRender().Count(), 0u);
    host.Step();
}

} // namespace
} // namespace ssss_test
