/*
 * Builds a page that shows the interface controls at work: buttons, toggles, a slider, images, a
 * sound and a glossary with its popup. BuildGalleryScene creates the objects section by section
 * and connects them through listeners, while the helpers above it make a picture, a tone and the
 * areas over text links. Listeners hold a Ref and test it at each call, because they may outlive
 * the object they act on. The popup is wired completely before it is hidden and handed to the
 * definition controller.
 */
#include "screens/gallery/GalleryScene.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/gallery/GalleryLayout.hpp"
#include "screens/glossary/ClickableText.hpp"
#include "screens/glossary/DefinitionController.hpp"
#include "screens/glossary/GlossaryContent.hpp"
#include "screens/glossary/LinkOpener.hpp"
#include "screens/glossary/MailOpener.hpp"
#include "screens/glossary/PopupPanel.hpp"
#include "widgets/ui/SelectableTextButton.hpp"

#include <cmath>
#include <numbers>

using namespace platform;
using namespace GalleryLayout;

namespace {

// A small picture drawn in code: a capsule on a checked ground.
std::shared_ptr<Texture2D> MakePicture() {
    constexpr int Size = 64;
    auto picture = std::make_shared<Texture2D>(Size, Size);
    picture->name = "gallery-capsule";
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Integer division groups the pixels into squares of 8. Pixel (7, 0) gives 0 and is
            // light, (8, 0) gives 1 and is dark.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            Color c = light ? Color::FromBytes(210, 220, 235) : Color::FromBytes(170, 185, 205);
            // The middle of pixels 0 to 63 is 31.5, so distances measured from there make the
            // shape symmetrical.
            const float dx = std::abs(static_cast<float>(x) - 31.5f);
            const float dy = std::abs(static_cast<float>(y) - 31.5f);
            const float half = 12.0f;
            // Distance to a horizontal segment reaching 12 pixels each side of the centre:
            // straight up or down beside the segment, and to its nearer end beyond it. Keeping the
            // pixels within 12 of it gives rounded ends. On the middle rows the capsule runs from
            // x 8 to x 55.
            const float reach = dx <= 12.0f ? dy : std::hypot(dx - 12.0f, dy);
            if (reach <= half) {
                c = x < 32 ? Color::FromBytes(220, 60, 70) : Color::FromBytes(250, 250, 250);
            }
            picture->SetPixel(x, y, c);
        }
    }
    picture->Apply();
    return picture;
}

// Half a second of a soft 660 Hz tone.
std::shared_ptr<AudioClip> MakeChime() {
    constexpr int Rate = 22050;
    // Half the rate gives 11025 samples, which is half a second on one channel.
    std::vector<float> samples(Rate / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The decay takes the level from 0.3 at the start to about 0.015 at the end, since exp(-3)
        // is near 0.05, so the tone dies away instead of being cut off loud.
        const float envelope = std::exp(-6.0f * t);
        samples[i] = 0.3f * envelope * std::sin(2.0f * std::numbers::pi_v<float> * 660.0f * t);
    }
    return std::make_shared<AudioClip>("chime", 1, Rate, std::move(samples));
}

// Places a transparent, pointer-sensitive area over the characters of one link of a label,
// holding the selectable text button for that link.
SelectableTextButton& AddLinkButton(Scene& scene, TextLabel& label, const std::string& linkId) {
    // These grow into the box around all glyphs of the link. The box is measured once from the
    // present layout, so the label needs its final text and placement beforehand, and the area
    // won't follow later changes. If no glyph carries linkId, the corners coincide and the area
    // has no size.
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool found = false;
    const auto layout = label.Layout();
    const RichText& parsed = label.Parsed();
    for (const TextLine& line : layout->lines) {
        for (const LaidGlyph& glyph : line.glyphs) {
            const int link = parsed.runs[static_cast<size_t>(glyph.run)].link;
            // A negative link marks a run outside any link; it must be tested first, as it can't
            // serve as an index into links.
            if (link < 0 || parsed.links[static_cast<size_t>(link)] != linkId) {
                continue;
            }
            const float x0 = glyph.penX;
            const float x1 = glyph.penX + glyph.advance;
            // The first matching glyph sets the bounds outright; taking the minimum with the
            // initial 0 would stretch the box to the origin. A link broken over two lines gets one
            // box covering both, including any other text that falls inside it.
            left = found ? std::min(left, x0) : x0;
            right = found ? std::max(right, x1) : x1;
            top = found ? std::min(top, line.top) : line.top;
            bottom = found ? std::max(bottom, line.top + line.height) : line.top + line.height;
            found = true;
        }
    }
    LayoutRect& labelRect = *label.Rect();
    const ScreenPlacement placement = labelRect.Placement();
    const UiRect local = labelRect.Rect();
    const Vector2 min = placement.ToLocal({left, top});
    const Vector2 max = placement.ToLocal({right, bottom});
    SceneObject& area = UiFactory::CreateElement(
        scene, "Link " + linkId, label.Object(),
        TopLeft({min.x - local.x, min.y - local.y}, {max.x - min.x, max.y - min.y}));
    // The image is there to receive the pointer, not to be seen. The transition is set to None
    // below so that the button's states give it no look of their own.
    area.AddComponent<Image>().color = Color::Clear();
    auto& button = area.AddComponent<SelectableTextButton>();
    button.transition = SelectableTransition::None;
    button.SetTargetText(&label);
    button.SetTagInText(linkId);
    return button;
}

} // namespace

void BuildGalleryScene(Scene& scene) {
    SceneObject& canvas = GalleryLayout::CreatePage(scene, "Galerie des contrôles");

    // Buttons: a plain one counting its clicks, a disabled one, one with an animated look.
    Caption(scene, canvas, "ButtonsCaption", {60, 120}, "Boutons");
    Button& button =
        UiFactory::CreateButton(scene, "Button", canvas, TopLeft({60, 170}, {280, 80}), "Valider");
    TextLabel& clickCount = UiFactory::CreateLabel(
        scene, "ClickCount", canvas, TopLeft({60, 260}, {400, 40}), "Clics : 0", 26, Ink);
    // The count lives in the listener itself, hence mutable. It is raised before being shown, so
    // the first click displays 1.
    button.onClick.AddListener([count = Ref<TextLabel>(clickCount), clicks = 0]() mutable {
        if (TextLabel* label = count.Get()) {
            label->SetText("Clics : " + std::to_string(++clicks));
        }
    });
    Button& disabled = UiFactory::CreateButton(scene, "DisabledButton", canvas,
                                               TopLeft({370, 170}, {280, 80}), "Désactivé");
    disabled.SetInteractable(false);
    Button& animated = UiFactory::CreateButton(scene, "AnimatedButton", canvas,
                                               TopLeft({680, 170}, {280, 80}), "Animé");
    animated.transition = SelectableTransition::Animation;
    Animator& animator = animated.Object().AddComponent<Animator>();
    // Each state pairs a colour with a scale: highlighting enlarges the button by 8 %, pressing
    // shrinks it by 5 %, and the others keep its size. defaultState must name one of these
    // entries.
    animator.states = {{"Normal", Color::White(), Vector3::One()},
                       {"Highlighted", Accent, Vector3{1.08f, 1.08f, 1}},
                       {"Pressed", Color::FromBytes(230, 150, 40), Vector3{0.95f, 0.95f, 1}},
                       {"Selected", Color::FromBytes(255, 225, 150), Vector3::One()},
                       {"Disabled", Color::FromBytes(120, 120, 120), Vector3::One()}};
    animator.defaultState = "Normal";
    animator.fadeDuration = 0.12f;

    // Toggles in a group, and a lone check box.
    Caption(scene, canvas, "TogglesCaption", {60, 320}, "Bascules");
    // Fills the canvas, so the toggles inside it can be placed with the same coordinates as the
    // page's other controls.
    SceneObject& forms = UiFactory::CreateElement(scene, "Forms", canvas, UiFactory::Fill());
    ToggleGroup& group = forms.AddComponent<ToggleGroup>();
    const char* formNames[] = {"Comprimé", "Suppositoire", "Injection"};
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = UiFactory::CreateToggle(
            scene, "Toggle" + std::to_string(i), forms,
            TopLeft({60.0f + 300.0f * static_cast<float>(i), 370}, {280, 50}), formNames[i]);
        toggle.SetGroup(&group);
        // Switches on the first toggle and leaves the other two off. It follows SetGroup so that
        // the group already knows the toggle when its state is set.
        toggle.SetIsOnWithoutNotify(i == 0);
    }
    // Joins no group, so it can be switched without affecting the three forms.
    UiFactory::CreateToggle(scene, "Popups", canvas, TopLeft({960, 370}, {420, 50}),
                            "Afficher les fenêtres");

    // A slider with its value shown beside it.
    Caption(scene, canvas, "SliderCaption", {60, 510}, "Curseur");
    Slider& slider = UiFactory::CreateSlider(scene, "DoseSlider", canvas,
                                             TopLeft({60, 560}, {700, 50}), 0, 1000, 500, true);
    // The starting text repeats the slider's initial 500 by hand, because the listener is added
    // afterwards and writes on later changes. Change both together.
    TextLabel& dose = UiFactory::CreateLabel(scene, "DoseValue", canvas,
                                             TopLeft({790, 565}, {300, 40}), "500 mg", 30, Ink);
    slider.onValueChanged.AddListener([label = Ref<TextLabel>(dose)](float value) {
        if (TextLabel* l = label.Get()) {
            // The cast drops any fraction, so 499.9 would read as 499 mg.
            l->SetText(std::to_string(static_cast<int>(value)) + " mg");
        }
    });

    // Images: solid colour, picture, and a panel at half opacity that takes no input.
    Caption(scene, canvas, "ImagesCaption", {1100, 120}, "Images et opacité");
    UiFactory::CreateImage(scene, "SolidImage", canvas, TopLeft({1100, 170}, {120, 120}), Accent);
    UiFactory::CreateImage(scene, "PictureImage", canvas, TopLeft({1250, 170}, {120, 120}),
                           Color::White())
        .sprite = MakePicture();
    Image& faded =
        UiFactory::CreateImage(scene, "FadedPanel", canvas, TopLeft({1400, 170}, {420, 120}),
                               Color::FromBytes(90, 160, 220));
    // The label below is created as a child of this panel, so the group's opacity covers it as
    // well as the image.
    OpacityGroup& opacity = faded.Object().AddComponent<OpacityGroup>();
    opacity.alpha = 0.5f;
    opacity.interactable = false;
    UiFactory::CreateLabel(scene, "FadedLabel", faded.Object(), UiFactory::Fill(16, 16, 16, 16),
                           "Groupe à 50 % d’opacité", 28, Color::White());

    // A sound on demand.
    Button& sound = UiFactory::CreateButton(scene, "SoundButton", canvas,
                                            TopLeft({1500, 355}, {280, 80}), "Son");
    AudioPlayer& player = sound.Object().AddComponent<AudioPlayer>();
    player.clip = MakeChime();
    sound.onClick.AddListener([p = Ref<AudioPlayer>(player)] {
        if (AudioPlayer* audio = p.Get()) {
            audio->Play();
        }
    });

    // Glossary: a text with links, selectable links, contact and web links.
    Image& textPanel =
        UiFactory::CreateImage(scene, "TextPanel", canvas, TopLeft({60, 650}, {1800, 390}), Panel);
    // The link ids, not the visible words, identify the terms, so they must agree with the
    // glossary's keys. The last link is there to show a word that has no definition.
    TextLabel& glossaryText = UiFactory::CreateLabel(
        scene, "GlossaryText", textPanel.Object(), TopLeft({30, 20}, {1740, 110}),
        "La <link=galenicform><color=#FFC440>forme galénique</color></link> associe le "
        "<link=principeactif><color=#FFC440>principe actif</color></link> à des "
        "<link=excipient><color=#FFC440>excipients</color></link>. Le mot "
        "<link=inconnu><color=#FFC440>mystère</color></link> n’a pas de <b>définition</b>.",
        32, Ink);
    glossaryText.Object().AddComponent<ClickableText>();

    TextLabel& selectableText = UiFactory::CreateLabel(
        scene, "SelectableText", textPanel.Object(), TopLeft({30, 140}, {1740, 60}),
        "Survolez l’<link=absorption><color=#FFC440>absorption</color></link> ou "
        "l’<link=elimination><color=#FFC440>élimination</color></link> "
        "et appuyez sur Entrée.",
        32, Ink);
    // The label gives up the pointer so that it reaches the link areas added next.
    selectableText.raycastTarget = false;
    // Comes after the label is complete, since the area is measured from its laid-out glyphs. The
    // id must be spelt exactly as in the link tag above.
    AddLinkButton(scene, selectableText, "absorption");
    AddLinkButton(scene, selectableText, "elimination");

    TextLabel& contact = UiFactory::CreateLabel(
        scene, "ContactText", textPanel.Object(), TopLeft({30, 230}, {1740, 50}),
        "Écrivez-nous : <link=contact@corvane-meridal.example><color=#FFC440>"
        "contact@corvane-meridal.example</color></link>",
        30, Ink);
    contact.Object().AddComponent<MailOpener>();
    TextLabel& web = UiFactory::CreateLabel(
        scene, "WebText", textPanel.Object(), TopLeft({30, 300}, {1740, 50}),
        "Pour aller plus loin : "
        "<link=https://ansm.sante.fr><color=#FFC440>ansm.sante.fr</color></link>",
        30, Ink);
    web.Object().AddComponent<LinkOpener>();

    // The definition popup, over everything, hidden until a link opens it.
    Image& popupImage =
        UiFactory::CreateImage(scene, "Popup", canvas, UiFactory::At({0.5f, 0.5f}, {1000, 420}),
                               Color::FromBytes(250, 246, 236));
    // The panel component sits on the popup's own object, so hiding that object hides the
    // description and the Close button with it.
    PopupPanel& popup = popupImage.Object().AddComponent<PopupPanel>();
    // Starts empty, to be filled when a definition is shown. The larger last inset leaves the
    // lower part of the popup to the Close button.
    TextLabel& description = UiFactory::CreateLabel(scene, "Description", popupImage.Object(),
                                                    UiFactory::Fill(40, 40, 40, 120), "", 30,
                                                    Color::FromBytes(30, 40, 60));
    RectLayout closeLayout = UiFactory::At({0.5f, 1.0f}, {240, 70}, {0, -60});
    Button& close =
        UiFactory::CreateButton(scene, "Close", popupImage.Object(), closeLayout, "Fermer");
    // Relies on CreateButton having put an Image on the button's object; the result is used
    // without a test.
    close.Object().GetComponent<Image>()->color = Accent;
    popup.SetDescriptionLabel(&description);
    popup.SetCloseButton(&close);
    close.onClick.AddListener([panel = Ref<PopupPanel>(popup)] {
        if (PopupPanel* p = panel.Get()) {
            p->ClosePopup();
        }
    });
    popupImage.Object().SetActive(false);

    // Created on its own and not under the popup, so that the controller stays active while the
    // popup is hidden and can still open it.
    SceneObject& glossary = scene.CreateObject("Glossary");
    DefinitionController& definitions = glossary.AddComponent<DefinitionController>();
    const GlossaryContent& content = FrenchGlossary();
    // Errors in the content are reported but don't stop the page: the entries are handed over all
    // the same.
    for (const std::string& error : content.errors) {
        Log::Error(error);
    }
    definitions.SetDefinitions(content.entries);
    definitions.SetPopup(&popup);
}
