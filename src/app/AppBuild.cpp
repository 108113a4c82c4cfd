/*
 * Builds the interface pieces that the rest of the app is put together from: screens, popups,
 * panels, texts, buttons, glossary links and a lit material. The builders create their objects
 * through UiFactory, attach the behaviours they need and return references, so callers can go on
 * adjusting the result. A popup is made in steps that find each other through its components:
 * AddPopup makes the veil and its animation, AddPopupCard gives that animation its moving body,
 * and AddCloseButton looks upwards from the card for the same animation. Hide later plays it
 * backwards or switches the object off.
 */
#include "app/AppBuild.hpp"
#include "app/ui/KeyboardFocus.hpp"
#include "app/ui/LinkButtons.hpp"
#include "app/ui/ReferenceFrame.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Shader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/glossary/ClickableText.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "widgets/ui/Popup_In_Out.hpp"

using namespace platform;

// Both anchors and the pivot sit at {0, 0}, so x and y are the distance from that corner of the
// parent and the size is fixed, whatever the parent's size.
RectLayout Box(float x, float y, float width, float height) {
    RectLayout layout;
    layout.anchorMin = layout.anchorMax = {0, 0};
    layout.pivot = {0, 0};
    layout.sizeDelta = {width, height};
    layout.anchoredPosition = {x, y};
    return layout;
}

SceneObject& AddScreen(AppBuild& app, std::string name, Color background, ScreenFit fit,
                       bool shown) {
    Image& image = UiFactory::CreateImage(app.scene, std::move(name), app.canvas, UiFactory::Fill(),
                                          background);
    // With another fit the screen keeps the plain Fill layout and gets no ReferenceFrame.
    if (fit == ScreenFit::ReferenceFrame) {
        image.Object().AddComponent<ReferenceFrame>().Fit();
    }
    image.Object().SetActive(shown);
    return image.Object();
}

// Returns a hidden popup with no body yet: AddPopupCard must follow to give the animation its
// target.
SceneObject& AddPopup(AppBuild& app, std::string name) {
    Image& image = UiFactory::CreateImage(app.scene, std::move(name), app.canvas, UiFactory::Fill(),
                                          AppStyle::Veil);
    auto& frame = image.Object().AddComponent<ReferenceFrame>();
    // Set before Fit, so that the first fit already takes it into account.
    frame.cover = true;
    frame.Fit();
    image.Object().AddComponent<ModalPopup>();
    // Taken away from input while the popup pops out.
    image.Object().AddComponent<OpacityGroup>();
    // However it is shown, the popup grows in while the veil darkens; its card is the body.
    auto& pop = image.Object().AddComponent<Popup_In_Out>();
    pop.SetBackground(&image);
    // The veil fades up to the opacity its own colour was created with.
    pop.SetBackgroundAlphaTarget(AppStyle::Veil.a);
    pop.SetAnimationTime(AppStyle::PopupSeconds);
    pop.SetPopInWhenShown(true);
    image.Object().SetActive(false);
    return image.Object();
}

SceneObject& AddPanel(AppBuild& app, std::string name, SceneObject& parent,
                      const RectLayout& layout, Color color) {
    Image& image = UiFactory::CreateImage(app.scene, std::move(name), parent, layout, color);
    return image.Object();
}

TextLabel& AddText(AppBuild& app, std::string name, SceneObject& parent, const RectLayout& layout,
                   std::string text, float size, Color color, bool centred) {
    TextLabel& label = UiFactory::CreateLabel(app.scene, std::move(name), parent, layout,
                                              std::move(text), size, color);
    // Plain text lets the pointer through to whatever lies beneath; LinkToGlossary turns this back
    // on.
    label.raycastTarget = false;
    if (centred) {
        label.alignment = TextAlign::Center;
        label.verticalAlignment = TextVerticalAlign::Middle;
    }
    return label;
}

TextLabel& AddHeading(AppBuild& app, std::string name, SceneObject& parent,
                      const RectLayout& layout, std::string text, float size, Color color,
                      bool centred) {
    TextLabel& label =
        AddText(app, std::move(name), parent, layout, std::move(text), size, color, centred);
    label.fontName = FontAssets::Bold;
    return label;
}

void LinkToGlossary(AppBuild& app, TextLabel& label) {
    LinkToGlossary(&app.glossary, label);
}

// Needs a label that already exists, since it undoes the raycast setting AddText made: without it
// the links could not be clicked.
void LinkToGlossary(DefinitionController* glossary, TextLabel& label) {
    label.raycastTarget = true;
    label.Object().AddComponent<ClickableText>().SetDefinitionController(glossary);
    label.Object().AddComponent<LinkButtons>().definitions = Ref<DefinitionController>(glossary);
}

Button& AddButton(AppBuild& app, std::string name, SceneObject& parent, const RectLayout& layout,
                  std::string text, float size) {
    Button& button =
        UiFactory::CreateButton(app.scene, std::move(name), parent, layout, std::move(text));
    if (auto* label = button.Object().GetComponentInChildren<TextLabel>(true)) {
        label->fontSize = size;
        label->fontName = FontAssets::Bold;
    }
    // The focus shows as a frame: the fill keeps its colour, which tells a lit choice or a
    // warning apart from the others.
    button.colors.selectedColor = button.colors.normalColor;
    AddFocusFrame(app.scene, button);
    return button;
}

SceneObject& AddPopupCard(AppBuild& app, SceneObject& popup, float width, float height) {
    SceneObject& card = AddPanel(app, "Card", popup, UiFactory::At({0.5f, 0.5f}, {width, height}),
                                 AppStyle::PanelLight);
    if (auto* pop = popup.GetComponent<Popup_In_Out>()) {
        pop->SetTarget(&card.GetTransform());
    }
    // The card and a margin around it fit the window, whichever way it is turned.
    if (auto* frame = popup.GetComponent<ReferenceFrame>()) {
        // The 120 units leave 60 on each side of the centred card: a card of 800 by 500 gets a
        // reference of 920 by 620. Fit runs again because AddPopup fitted the frame before this
        // size was known.
        frame->reference = {width + 120, height + 120};
        frame->Fit();
    }
    return card;
}

Button& AddCloseButton(AppBuild& app, SceneObject& card, const RectLayout& layout,
                       std::string text) {
    Button& close = AddButton(app, "CloseButton", card, layout, std::move(text));
    close.Object().GetComponent<Image>()->color = AppStyle::Accent;
    PressOnEscape(close);
    // Unusable while the popup pops in or out.
    if (auto* pop = card.GetComponentInParent<Popup_In_Out>()) {
        pop->SetCloseButton(&close);
    }
    return close;
}

void HidesOnClick(Button& button, SceneObject& popup) {
    // The listener keeps a Ref rather than the reference itself, and Hide accepts the null that
    // Get may return.
    button.onClick.AddListener([popup = Ref<SceneObject>(popup)] { Hide(popup.Get()); });
}

// An object with no Popup_In_Out, or with a disabled one, is also switched off at once, so this
// works on plain panels too.
void Hide(SceneObject* popup) {
    if (popup == nullptr) {
        return;
    }
    // A popup still moving refuses a pop-out: it goes at once rather than stay up.
    if (auto* pop = popup->GetComponent<Popup_In_Out>();
        pop != nullptr && pop->Enabled() && !pop->IsInTransition()) {
        pop->PopOut();
    } else {
        popup->SetActive(false);
    }
}

// Each call makes a new material, so recolouring one object leaves the others alone, even those
// sharing its mesh.
std::shared_ptr<Material> LitMaterial(std::string name, Color color, float gloss) {
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->name = std::move(name);
    material->SetColor("_Color", color);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

// The old one goes off before the new one comes on, so the two are not active together; given the
// same object twice, it ends up shown.
void Switch(SceneObject& from, SceneObject& to) {
    from.SetActive(false);
    to.SetActive(true);
}
