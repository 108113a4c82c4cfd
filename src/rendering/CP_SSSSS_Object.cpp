/*
 * Lends the object's renderer a host material for the mask camera's render and takes it back
 * afterwards. OnWillBeDrawn starts the loan when the camera's object bears the name in camName,
 * and subscribes RevertMaterial to the after-render notification that ends it. Between the two,
 * previousMat holds the object's own material.
 */
#include "rendering/CP_SSSSS_Object.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Graphics.hpp"

using namespace platform;

CP_SSSSS_Object::CP_SSSSS_Object(const CP_SSSSS_Object& other)
    : Cloneable(other), subsurfaceColor(other.subsurfaceColor), maskSource(other.maskSource),
      maskTex(other.maskTex), mainScript(other.mainScript) {}

void CP_SSSSS_Object::FindMainScript() {
    // A reference already set, or copied from another object, is kept; only an empty one costs a
    // scene search.
    if (!mainScript) {
        mainScript = GetScene().FindFirst<CP_SSSSS_Main>();
    }
}

void CP_SSSSS_Object::OnFirstFrame() {
    r = GetComponent<Renderer>();
}

void CP_SSSSS_Object::OnShow() {
    UpdateSSS();
}

void CP_SSSSS_Object::OnHide() {
    // With black the mask shader's strength is 0, so coverage is 0 whatever the mask texture
    // holds. UpdateSSS puts the colour back when the object is shown.
    if (propertiesHostMat) {
        propertiesHostMat->SetColor("_SSColor", Color::Black());
    }
}

void CP_SSSSS_Object::OnDestroy() {
    // The notification must never call a component that is gone.
    Graphics::AfterCameraRender().Unsubscribe(this);
}

void CP_SSSSS_Object::OnWillBeDrawn(Camera& camera) {
    FindMainScript();
    if (!mainScript) {
        return;
    }
    if (camera.Object().Name() != mainScript->camName) {
        return;
    }
    // The swap must come first: it records previousMat, whose main texture UpdateSSS then copies
    // into the host.
    SubstituteMaterial();
    UpdateSSS();
    Graphics::AfterCameraRender().Unsubscribe(this);
    Graphics::AfterCameraRender().Subscribe(this, [this](Camera& cam) { RevertMaterial(cam); });
}

void CP_SSSSS_Object::SubstituteMaterial() {
    if (!r) {
        r = GetComponent<Renderer>();
    }
    if (!r) {
        return;
    }
    // Lent twice without a return in between, the host must not be taken for the own material.
    if (r->sharedMaterial != propertiesHostMat || !previousMat) {
        previousMat = r->sharedMaterial;
    }
    r->sharedMaterial = propertiesHostMat;
}

void CP_SSSSS_Object::UpdateSSS() {
    FindMainScript();
    if (!r) {
        r = GetComponent<Renderer>();
    }
    if (!propertiesHostMat) {
        propertiesHostMat = std::make_shared<Material>(Shader::Find("Standard"));
        propertiesHostMat->name = "CP_SSSSS host of " + Object().Name();
        propertiesHostMat->hideAndDontSave = true;
    }
    if (previousMat) {
        propertiesHostMat->SetTexture("_MainTex", previousMat->MainTexture());
    }
    propertiesHostMat->SetColor("_SSColor", subsurfaceColor);
    propertiesHostMat->SetInt("_MaskSource", static_cast<int>(maskSource));
    // The mask shader samples _MaskTex only for source 1, so the other sources can leave an
    // earlier texture in place.
    if (maskSource == CP_SSSSS_MaskSource::separateTexture) {
        propertiesHostMat->SetTexture("_MaskTex", maskTex);
    }
}

void CP_SSSSS_Object::RevertMaterial(Camera& cam) {
    FindMainScript();
    if (mainScript && cam.Object().Name() == mainScript->camName) {
        if (!r) {
            r = GetComponent<Renderer>();
        }
        if (r && previousMat) {
            r->sharedMaterial = previousMat;
        }
    }
    Graphics::AfterCameraRender().Unsubscribe(this);
}
