/*
 * Builds one page of live widget samples, each in a small builder function that works in the same
 * order: create the visible parts, add the widget component, hand it those parts through setters,
 * then attach listeners. Listeners capture Ref handles, not raw references, and test them when
 * they fire, so a click does nothing for a part that has gone. Two small components refresh
 * themselves on every late frame: one spaces the page dots, the other prints the model's turn and
 * zoom. The popup and the fade curtain share an overlay created after the rest of the page,
 * because later siblings draw on top.
 */
#include "screens/gallery/WidgetGalleryScene.hpp"

#include "platform/core/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/gallery/GalleryLayout.hpp"
#include "widgets/controller/ModelRotator.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"
#include "widgets/ui/BasicFade.hpp"
#include "widgets/ui/CanvasGroupTabs.hpp"
#include "widgets/ui/CustomToggle.hpp"
#include "widgets/ui/PlayPauseAnimation.hpp"
#include "widgets/ui/Popup_In_Out.hpp"
#include "widgets/ui/SimpleSpriteToggle.hpp"
#include "widgets/ui/SlidingCheckbox.hpp"
#include "widgets/ui/SlidingRadiobox.hpp"
#include "widgets/ui/TabsGameObjectActivator.hpp"
#include "widgets/ui/TextPage.hpp"
#include "widgets/ui/ToggleC.hpp"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;
using namespace GalleryLayout;

namespace {

// Resting colour shared by the sliding tracks, the idle toggles and the unchosen narration
// background. The "Normal" animator state uses it too, so a toggle's first frame already matches
// its image.
const Color Track = Color::FromBytes(60, 78, 110);

// Pivoted on its left edge, vertically centred in the parent: x 0 is the parent's pivot.
RectLayout LeftEdge(Vector2 size) {
    // The anchor is the middle of the parent's left edge and the pivot is the child's own left
    // edge, so anchoredPosition.x is the gap between the two left edges, whatever the child's
    // width.
    RectLayout layout = UiFactory::At({0.0f, 0.5f}, size);
    layout.pivot = {0.0f, 0.5f};
    return layout;
}

// Makes a label that fills its parent and centres its text both ways, for captions lying on top of
// a control.
TextLabel& Centred(Scene& scene, std::string name, SceneObject& parent, std::string text,
                   float size, Color color) {
    TextLabel& label = UiFactory::CreateLabel(scene, std::move(name), parent, UiFactory::Fill(),
                                              text, size, color);
    label.alignment = TextAlign::Center;
    label.verticalAlignment = TextVerticalAlign::Middle;
    // The label covers the whole control, so it must let the pointer through to the graphic
    // underneath, or it would take the clicks meant for the control.
    label.raycastTarget = false;
    return label;
}

// Looks the label up at the moment of the call and skips a null one, which lets listeners and
// per-frame code call it without a check of their own.
void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get()) {
        l->SetText(text);
    }
}

// The looks of a ToggleC: off, hovered, on, pressed and disabled.
void AddToggleLooks(SceneObject& object) {
    // Each state pairs a tint with a scale. On a 110 by 70 speed toggle, "Highlighted" grows it to
    // 115.5 by 73.5 and "Pressed" shrinks it to 104.5 by 66.5. defaultState has to match one of
    // the state names exactly.
    Animator& animator = object.AddComponent<Animator>();
    animator.states = {{"Normal", Track, Vector3::One()},
                       {"Highlighted", Color::FromBytes(90, 115, 160), Vector3{1.05f, 1.05f, 1}},
                       {"Selected", Accent, Vector3::One()},
                       {"Pressed", Color::FromBytes(230, 150, 40), Vector3{0.95f, 0.95f, 1}},
                       {"Disabled", Color::FromBytes(80, 80, 80), Vector3::One()}};
    animator.defaultState = "Normal";
    animator.fadeDuration = 0.1f;
}

// Assembles the image, the animator and the label first and adds ToggleC last, so the component
// joins an object that already has its looks. The caller gets the component and reaches the object
// through it.
ToggleC& CreateToggleC(Scene& scene, std::string name, SceneObject& parent, Vector2 position,
                       Vector2 size, std::string text) {
    SceneObject& object =
        UiFactory::CreateElement(scene, std::move(name), parent, TopLeft(position, size));
    object.AddComponent<Image>().color = Track;
    AddToggleLooks(object);
    Centred(scene, "Label", object, std::move(text), 28, Color::FromBytes(20, 28, 44));
    return object.AddComponent<ToggleC>();
}

// A dot drawn in code, filled or hollow.
std::shared_ptr<Texture2D> MakeDot(bool filled) {
    // The centre is 7.5, halfway between pixels 0 and 15. On row 7, x = 0 lies 7.52 away and stays
    // clear, x = 1 (6.52) and x = 2 (5.52) are painted in both versions, and x = 3 (4.53) is
    // painted only when filled. The hollow dot is therefore a ring two pixels thick there, and the
    // outermost pixels stay transparent.
    constexpr int Size = 16;
    // Starts fully transparent, so pixels the test below rejects need no write.
    auto dot = std::make_shared<Texture2D>(Size, Size, Color::Clear());
    dot->name = filled ? "gallery-dot-on" : "gallery-dot-off";
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float r = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
            if (r <= 7.5f && (filled || r >= 5.5f)) {
                dot->SetPixel(x, y, Color::White());
            }
        }
    }
    // Comes after the last SetPixel, so the finished drawing is applied in one go.
    dot->Apply();
    return dot;
}

// Lines its children up from left to right, `spacing` apart (the page dots).
class RowLayout : public Cloneable<RowLayout> {
public:
    float spacing = 30.0f;

protected:
    // Places the children again on every late frame, so dots added or removed later fall into line
    // without telling the row. With spacing 30, three children stand at 0, 30 and 60. Any local
    // position set on a child elsewhere is overwritten, and an empty row does nothing.
    void OnLateFrame() override {
        Transform& row = GetTransform();
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            row.GetChild(i).SetLocalPosition({spacing * static_cast<float>(i), 0.0f, 0.0f});
        }
    }
};

// Shows the model's turn and the zoom level under the rotation surface.
class ModelReadout : public Cloneable<ModelReadout> {
public:
    Ref<Transform> model;
    Ref<ScrollWheelOrganZoom> zoom;
    Ref<TextLabel> label;

protected:
    // Runs in the late frame and rebuilds the text from the current values each time, so neither
    // the rotator nor the zoom has to report a change.
    void OnLateFrame() override {
        const Transform* turned = model.Get();
        const ScrollWheelOrganZoom* level = zoom.Get();
        // With either source gone, the label keeps its last text.
        if (turned == nullptr || level == nullptr) {
            return;
        }
        std::ostringstream text;
        // Together with std::fixed this gives one digit after the point: a turn of 12.34 reads
        // 12.3, and a whole 45 reads 45.0.
        text.precision(1);
        text << std::fixed << "Rotation : " << turned->LocalEulerAngles().y
             << "°   Zoom : " << level->increment;
        SetText(label, text.str());
    }
};

void BuildRadiobox(Scene& scene, SceneObject& canvas) {
    Caption(scene, canvas, "RadioCaption", {60, 110}, "Sélecteur glissant et onglets");
    // With the pivot moved to mid-height, 195 is the middle of the row: 70 high, it covers 160 to
    // 230, between the caption and the first pages.
    RectLayout layout = TopLeft({60, 195}, {720, 70});
    layout.pivot = {0.0f, 0.5f};
    SceneObject& object = UiFactory::CreateElement(scene, "Radio", canvas, layout);
    // Creation order is drawing order here: track, hover marker, slider, focus frame, then the
    // names. Of these only the track still takes the pointer, so the whole row acts as one target.
    Image& track = UiFactory::CreateImage(scene, "Track", object, UiFactory::Fill(), Track);
    // The marker image is a child, because the radio box is given the LayoutRect of this plain
    // element to move. It starts hidden, with no pointer over the row yet.
    SceneObject& hover = UiFactory::CreateElement(scene, "Hover", object, LeftEdge({240, 70}));
    UiFactory::CreateImage(scene, "Marker", hover, UiFactory::Fill(), Color(1, 1, 1, 0.15f))
        .raycastTarget = false;
    hover.SetActive(false);
    Image& slider = UiFactory::CreateImage(scene, "Slider", object, LeftEdge({240, 70}), Accent);
    slider.raycastTarget = false;
    // Negative margins push the frame 4 units past each side, so the 720 by 70 row gets a 728 by
    // 78 highlight.
    Image& focus = UiFactory::CreateImage(scene, "Focus", object, UiFactory::Fill(-4, -4, -4, -4),
                                          Color(1, 1, 1, 0.2f));
    focus.raycastTarget = false;
    focus.Object().SetActive(false);
    const char* names[] = {"Comprimé", "Gélule", "Injection"};
    std::vector<Ref<Graphic>> icons;
    for (int i = 0; i < 3; ++i) {
        RectLayout at = LeftEdge({240, 70});
        // Three cells of 240 fill the 720 wide row: they start at 0, 240 and 480. The slider and
        // the hover marker have the same 240 width, so either covers exactly one cell. A change in
        // the number of steps or in the row width has to keep this sum.
        at.anchoredPosition = {240.0f * static_cast<float>(i), 0};
        SceneObject& cell = UiFactory::CreateElement(scene, "Step" + std::to_string(i), object, at);
        // A dim name always, and the icon over it while its step is chosen.
        Centred(scene, "Name", cell, names[i], 28, Ink).color.a = 0.45f;
        TextLabel& icon = Centred(scene, "Icon", cell, names[i], 28, Color::FromBytes(20, 28, 44));
        // Step 0 starts as the chosen one, in agreement with the slider, which is created at x 0.
        // The other two icons start invisible and show only the dim name below.
        icon.color.a = i == 0 ? 1.0f : 0.0f;
        icons.emplace_back(&icon);
    }
    // Added once all the parts exist. The icons are passed in step order, so index i in the list
    // is the icon of cell i.
    SlidingRadiobox& radio = object.AddComponent<SlidingRadiobox>();
    radio.SetBackground(&track);
    radio.SetSlidingElement(&slider);
    radio.SetSlidingIcons(icons);
    radio.SetHoverElement(hover.GetComponent<LayoutRect>());
    radio.SetSelectionBackground(&focus);
    radio.SetSlideDuration(0.3f);

    // Two kinds of pages for the same choice: switched at once, and cross-faded.
    const char* texts[] = {"Le comprimé se délite dans l’estomac.",
                           "La gélule gastrorésistante passe l’estomac intacte.",
                           "L’injection met le principe actif directement dans le sang."};
    std::vector<Ref<SceneObject>> pages;
    std::vector<Ref<OpacityGroup>> faded;
    for (int i = 0; i < 3; ++i) {
        // The three pages of a kind share one rectangle and would be drawn over each other if more
        // than one showed. Which one is visible is left to the tab components added below; every
        // page is created active.
        SceneObject& page = UiFactory::CreateElement(scene, "Page" + std::to_string(i), canvas,
                                                     TopLeft({60, 250}, {720, 44}));
        UiFactory::CreateLabel(scene, "Text", page, UiFactory::Fill(), texts[i], 26, Ink);
        pages.emplace_back(&page);
        SceneObject& fadePage = UiFactory::CreateElement(scene, "FadePage" + std::to_string(i),
                                                         canvas, TopLeft({60, 300}, {720, 44}));
        UiFactory::CreateLabel(scene, "Text", fadePage, UiFactory::Fill(),
                               std::string("Fondu : ") + names[i], 26, Accent);
        // The opacity group sits on the page object and not on its label, so the page fades as a
        // unit with whatever it holds.
        faded.emplace_back(&fadePage.AddComponent<OpacityGroup>());
    }
    // Neither tab component is handed the radio box: they sit on the same object as it. Both lists
    // are in step order, so page i belongs to step i.
    object.AddComponent<TabsGameObjectActivator>().SetGameObjects(pages);
    object.AddComponent<CanvasGroupTabs>().SetCanvasGroups(faded);
}

void BuildCheckbox(Scene& scene, SceneObject& canvas) {
    Caption(scene, canvas, "CheckboxCaption", {60, 370}, "Interrupteur glissant");
    // As in the radio box, y is the middle of the control: 455 with a height of 70 covers 420 to
    // 490.
    RectLayout layout = TopLeft({60, 455}, {200, 70});
    layout.pivot = {0.0f, 0.5f};
    SceneObject& object = UiFactory::CreateElement(scene, "Checkbox", canvas, layout);
    object.AddComponent<Image>().color = Track;
    // The knob is 70 wide in a 200 wide switch, which leaves it 130 units of travel. It starts
    // against the left edge.
    Image& knob = UiFactory::CreateImage(scene, "Knob", object, LeftEdge({70, 70}), Accent);
    knob.raycastTarget = false;
    // The anchors are fractions of the switch's width: 0.3 and 0.7 of 200 put the words around 60
    // and 140, the same distance from either end.
    RectLayout leftAt = UiFactory::At({0.3f, 0.5f}, {100, 70});
    RectLayout rightAt = UiFactory::At({0.7f, 0.5f}, {100, 70});
    TextLabel& leftIcon = UiFactory::CreateLabel(scene, "LeftIcon", object, leftAt, "Oui", 28, Ink);
    TextLabel& rightIcon =
        UiFactory::CreateLabel(scene, "RightIcon", object, rightAt, "Non", 28, Ink);
    for (TextLabel* icon : {&leftIcon, &rightIcon}) {
        icon->alignment = TextAlign::Center;
        icon->verticalAlignment = TextVerticalAlign::Middle;
        // Knob, words and focus frame all let the pointer through, so a click anywhere on the
        // switch reaches the background image on the object that carries the checkbox.
        icon->raycastTarget = false;
    }
    Image& focus = UiFactory::CreateImage(scene, "Focus", object, UiFactory::Fill(-4, -4, -4, -4),
                                          Color(1, 1, 1, 0.2f));
    focus.raycastTarget = false;
    focus.Object().SetActive(false);
    // Belongs to the page, not to the switch, and stays empty until one of the two slide events
    // below first writes to it.
    TextLabel& state = UiFactory::CreateLabel(scene, "CheckboxState", canvas,
                                              TopLeft({290, 435}, {500, 40}), "", 26, Ink);
    auto& box = object.AddComponent<Quillon::UI::SlidingCheckbox>();
    box.SetSlidingCircle(&knob);
    box.SetSlidingLeftIcon(&leftIcon);
    box.SetSlidingRightIcon(&rightIcon);
    box.SetSelectionBackground(&focus);
    box.ToogleToLeft().AddListener(
        [label = Ref<TextLabel>(state)] { SetText(label, "Fenêtres d’information : non"); });
    box.ToogleToRight().AddListener(
        [label = Ref<TextLabel>(state)] { SetText(label, "Fenêtres d’information : oui"); });
}

void BuildToggles(Scene& scene, SceneObject& canvas) {
    Caption(scene, canvas, "ToggleCaption", {60, 530}, "Bascules animées et lecture");
    // Fills the page, so the speed toggles inside it can use the same page coordinates as
    // everything else. It also carries the group. Play and Pause are created directly on the
    // canvas, so they are not children of that group.
    SceneObject& speeds = UiFactory::CreateElement(scene, "Speeds", canvas, UiFactory::Fill());
    speeds.AddComponent<ToggleGroupC>();
    TextLabel& state = UiFactory::CreateLabel(scene, "SpeedState", canvas,
                                              TopLeft({620, 595}, {300, 40}), "", 26, Ink);
    const char* names[] = {"x1", "x2", "x4"};
    std::vector<ToggleC*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 210, 340 and 470. Each is 110 wide, which leaves gaps of 20 and
        // ends the row at 580, short of the speed text at 620.
        ToggleC& toggle =
            CreateToggleC(scene, std::string("Speed") + names[i], speeds,
                          {210.0f + 130.0f * static_cast<float>(i), 580}, {110, 70}, names[i]);
        // The name is copied into the closure, so each listener keeps its own text after the loop
        // has moved on.
        toggle.onSelect.AddListener([label = Ref<TextLabel>(state), name = std::string(names[i])] {
            SetText(label, "Vitesse " + name);
        });
        toggles.push_back(&toggle);
    }
    // Play shows the pause control and starts at normal speed; pause shows play again.
    ToggleC& play = CreateToggleC(scene, "Play", canvas, {60, 580}, {130, 70}, "Lecture");
    // Takes the same place as Play, so only one of the two may be active at a time. Pause is
    // hidden at the start to hold to that.
    ToggleC& pause = CreateToggleC(scene, "Pause", canvas, {60, 580}, {130, 70}, "Pause");
    pause.Object().SetActive(false);
    PlayPauseAnimation& control = canvas.AddComponent<PlayPauseAnimation>();
    // The third argument is the "x1" toggle, the speed that playback begins with.
    control.SetToggles(&play, &pause, toggles[0]);
    play.onSelect.AddListener([c = Ref<PlayPauseAnimation>(control)] {
        if (PlayPauseAnimation* p = c.Get()) {
            p->PlayAction();
        }
    });
    // Swaps the two controls by hand. Both handles are checked before either object changes, so a
    // missing one can't leave the page with neither control showing.
    pause.onSelect.AddListener([p = Ref<ToggleC>(play), q = Ref<ToggleC>(pause)] {
        if (p && q) {
            p->Object().SetActive(true);
            q->Object().SetActive(false);
        }
    });

    // This element has no graphic of its own. Its two backgrounds are children stacked in the same
    // rectangle, with the accent one hidden at first, and the name is created after them so that
    // it stays readable above both.
    CustomToggle& custom =
        UiFactory::CreateElement(scene, "Narration", canvas, TopLeft({60, 670}, {420, 60}))
            .AddComponent<CustomToggle>();
    SceneObject& off =
        UiFactory::CreateImage(scene, "Off", custom.Object(), UiFactory::Fill(), Track).Object();
    SceneObject& on =
        UiFactory::CreateImage(scene, "On", custom.Object(), UiFactory::Fill(), Accent).Object();
    on.SetActive(false);
    TextLabel& name = Centred(scene, "Name", custom.Object(), "Narration", 28, Ink);
    // The toggle's own object has no image to offer, so the image of the "Off" child stands in as
    // its target graphic.
    custom.targetGraphic = off.GetComponent<Image>();
    custom.SetBackgrounds(&off, &on);
    custom.SetName(&name);
    custom.SetColors(Ink, Color::FromBytes(20, 28, 44));
}

// The two opening buttons go on the page itself, while the popup and the curtain go into the
// overlay that covers it.
void BuildPopupAndFade(Scene& scene, SceneObject& canvas, SceneObject& overlay) {
    Caption(scene, canvas, "PopupCaption", {1000, 110}, "Fenêtre, fondu et pages");
    Button& open = UiFactory::CreateButton(scene, "OpenPopup", canvas,
                                           TopLeft({1000, 160}, {300, 70}), "Ouvrir");
    Button& fadeButton = UiFactory::CreateButton(scene, "FadeButton", canvas,
                                                 TopLeft({1330, 160}, {300, 70}), "Fondu");

    SceneObject& popupObject =
        UiFactory::CreateElement(scene, "WidgetPopup", overlay, UiFactory::Fill());
    // Covers the whole overlay but starts with alpha 0. The popup receives it as its background
    // and the smaller body as the target it scales.
    Image& dim = popupObject.AddComponent<Image>();
    dim.color = Color(0, 0, 0, 0);
    Image& body =
        UiFactory::CreateImage(scene, "Body", popupObject, UiFactory::At({0.5f, 0.5f}, {800, 360}),
                               Color::FromBytes(250, 246, 236));
    UiFactory::CreateLabel(scene, "Text", body.Object(), UiFactory::Fill(40, 40, 40, 120),
                           "Une fenêtre qui s’ouvre en grandissant et se referme en rétrécissant.",
                           30, Color::FromBytes(30, 40, 60));
    // Anchored to the bottom edge, where a negative y moves up. The button's centre is 300 down
    // the 360 high body, so it spans 265 to 335, clear of the text, whose bottom margin of 120
    // ends it at 240.
    Button& close = UiFactory::CreateButton(
        scene, "Close", body.Object(), UiFactory::At({0.5f, 1.0f}, {240, 70}, {0, -60}), "Fermer");
    Popup_In_Out& popup = popupObject.AddComponent<Popup_In_Out>();
    popup.SetBackground(&dim);
    popup.SetTarget(&body.GetTransform());
    popup.SetCloseButton(&close);
    popup.SetAnimationTime(0.5f);
    // The popup starts closed: the body at scale zero and the whole object inactive. Without the
    // zero scale, the body could show at full size when the object is first activated.
    body.GetTransform().SetLocalScale(Vector3::Zero());
    popupObject.SetActive(false);
    open.onClick.AddListener([p = Ref<Popup_In_Out>(popup)] {
        if (Popup_In_Out* popupInOut = p.Get()) {
            popupInOut->PopIn();
        }
    });
    close.onClick.AddListener([p = Ref<Popup_In_Out>(popup)] {
        if (Popup_In_Out* popupInOut = p.Get()) {
            popupInOut->PopOut();
        }
    });

    // Created after the popup, so it also covers an open popup. It ignores the pointer, so the
    // buttons beneath it stay usable during a fade.
    Image& curtain = UiFactory::CreateImage(scene, "Curtain", overlay, UiFactory::Fill(),
                                            Color::FromBytes(22, 30, 46));
    curtain.raycastTarget = false;
    curtain.Object().SetActive(false);
    // Placed on the overlay, which stays active, and not on the curtain, which starts inactive.
    BasicFade& fade = overlay.AddComponent<BasicFade>();
    fade.SetFadeImage(&curtain);
    // Both colours have the same red, green and blue and differ only in alpha, so the fade changes
    // opacity without shifting the hue.
    fade.SetColors(Color::FromBytes(22, 30, 46), Color::FromBytes(22, 30, 46, 0));
    fadeButton.onClick.AddListener([f = Ref<BasicFade>(fade)] {
        if (BasicFade* basicFade = f.Get()) {
            basicFade->Fade();
        }
    });
}

void BuildTextPage(Scene& scene, SceneObject& canvas) {
    Image& panel =
        UiFactory::CreateImage(scene, "PagePanel", canvas, TopLeft({1000, 260}, {860, 300}), Panel);
    SceneObject& viewer = panel.Object();
    // The bottom margin of 110 keeps the texts out of the strip with the dots, the page number and
    // the buttons: in the 300 high panel they occupy 20 to 190.
    SceneObject& texts =
        UiFactory::CreateElement(scene, "Texts", viewer, UiFactory::Fill(30, 20, 30, 110));
    const char* pageTexts[] = {
        "Page 1 : la libération du principe actif hors de sa forme galénique.",
        "Page 2 : l’absorption, du tube digestif vers la circulation sanguine.",
        "Page 3 : la dégradation par le foie, puis l’élimination."};
    // The pages are the children of this container, in reading order, all in the same rectangle.
    // The paging component is given only the container, so anything else put in here would sit
    // among the pages.
    for (int i = 0; i < 3; ++i) {
        UiFactory::CreateLabel(scene, "Text" + std::to_string(i), texts, UiFactory::Fill(),
                               pageTexts[i], 28, Ink);
    }
    // The pivot is on the left and the row starts 40 before the panel's centre. Three dots of 20,
    // spaced 30 apart, take 60 + 20 = 80 units and so look centred. A fourth would make 110, and
    // the offset and width would have to follow.
    RectLayout dotsLayout = UiFactory::At({0.5f, 1.0f}, {80, 20}, {-40, -80});
    dotsLayout.pivot = {0.0f, 0.5f};
    SceneObject& dots = UiFactory::CreateElement(scene, "Dots", viewer, dotsLayout);
    dots.AddComponent<RowLayout>();
    // A template and not a part of the page: the paging component gets it as the model for its
    // dots. Its layout is pivoted on the left, so the x that the row assigns is the dot's left
    // edge.
    SceneObject& dotTemplate = scene.CreateTemplate("PageDot");
    dotTemplate.AddComponent<LayoutRect>().Configure(LeftEdge({20, 20}));
    dotTemplate.AddComponent<Image>().raycastTarget = false;
    SimpleSpriteToggle& dot = dotTemplate.AddComponent<SimpleSpriteToggle>();
    // The filled dot is passed first and the hollow one second.
    dot.SetSprites(MakeDot(true), MakeDot(false));
    // Around the panel's centre, the three labels meet edge to edge: current from -70 to -10, the
    // slash from -10 to 10, the maximum from 10 to 70. Aligning the current number to the right
    // keeps it next to the slash, whatever its digits.
    TextLabel& current = UiFactory::CreateLabel(
        scene, "Current", viewer, UiFactory::At({0.5f, 1.0f}, {60, 40}, {-40, -30}), "", 26, Ink);
    current.alignment = TextAlign::Right;
    UiFactory::CreateLabel(scene, "Slash", viewer, UiFactory::At({0.5f, 1.0f}, {20, 40}, {0, -30}),
                           "/", 26, Ink);
    TextLabel& max = UiFactory::CreateLabel(
        scene, "Max", viewer, UiFactory::At({0.5f, 1.0f}, {60, 40}, {40, -30}), "", 26, Ink);
    Button& previous = UiFactory::CreateButton(
        scene, "Previous", viewer, UiFactory::At({0.0f, 1.0f}, {200, 60}, {130, -45}), "Précédent");
    Button& next = UiFactory::CreateButton(
        scene, "Next", viewer, UiFactory::At({1.0f, 1.0f}, {200, 60}, {-130, -45}), "Suivant");
    TextPage& paging = viewer.AddComponent<TextPage>();
    paging.SetTextesContainer(&texts.GetTransform());
    paging.SetPageCircleContainer(&dots.GetTransform());
    paging.SetPageCirclePrefab(&dot);
    paging.SetCurrentPageIndexLabel(&current);
    paging.SetMaxPageIndexLabel(&max);
    // Neither button checks for a first or last page; both just pass the request on, and what
    // happens at the ends is up to TextPage.
    previous.onClick.AddListener([p = Ref<TextPage>(paging)] {
        if (TextPage* page = p.Get()) {
            page->PreviousPage();
        }
    });
    next.onClick.AddListener([p = Ref<TextPage>(paging)] {
        if (TextPage* page = p.Get()) {
            page->NextPage();
        }
    });
}

void BuildModelControls(Scene& scene, SceneObject& canvas) {
    Caption(scene, canvas, "ModelCaption", {1000, 600}, "Rotation et zoom du modèle");
    // Created in the scene and not under the canvas, since it is no interface element. Only the
    // zoom component is added to it here, so its turn and zoom are followed through the text
    // readout.
    SceneObject& model = scene.CreateObject("Model");
    ScrollWheelOrganZoom& zoom = model.AddComponent<ScrollWheelOrganZoom>();
    Image& surface = UiFactory::CreateImage(scene, "RotationSurface", canvas,
                                            TopLeft({1000, 650}, {860, 200}), Panel);
    Centred(scene, "Hint", surface.Object(),
            "Faites glisser pour tourner, pincez à deux doigts pour zoomer.", 26, Ink);
    // Sits on the panel, where the drags land, but turns another object's transform. The hint over
    // the panel lets the pointer through, so a drag may start on the words.
    auto& rotator = surface.Object().AddComponent<Lumivex::Controller::ModelRotator>();
    rotator.SetModelToRotate(&model.GetTransform());
    TextLabel& readout = UiFactory::CreateLabel(scene, "ModelState", canvas,
                                                TopLeft({1000, 860}, {860, 40}), "", 26, Ink);
    TextLabel& pinch = UiFactory::CreateLabel(scene, "PinchDelta", canvas,
                                              TopLeft({1000, 900}, {860, 40}), "", 22, Accent);
    zoom.delta = &pinch;
    // Lives on the very label it writes to. Its three fields must be filled in, because it prints
    // nothing while the model or the zoom is unset.
    ModelReadout& display = readout.Object().AddComponent<ModelReadout>();
    display.model = &model.GetTransform();
    display.zoom = &zoom;
    display.label = &readout;
    Button& reset = UiFactory::CreateButton(scene, "ResetModel", canvas,
                                            TopLeft({1560, 960}, {300, 70}), "Réinitialiser");
    // Each part is checked and reset on its own, so one that is gone doesn't stop the others. The
    // model is put back to no rotation before ResetRotation is called, so the rotator finds it
    // already unturned.
    reset.onClick.AddListener([r = Ref<Lumivex::Controller::ModelRotator>(rotator),
                               z = Ref<ScrollWheelOrganZoom>(zoom),
                               m = Ref<Transform>(model.GetTransform())] {
        if (z) {
            z->ResetZoom();
        }
        if (m) {
            m->SetLocalRotation(Quaternion::Identity());
        }
        if (r) {
            r->ResetRotation();
        }
    });
}

} // namespace

void BuildWidgetGalleryScene(Scene& scene) {
    // Has to come first: every builder below hangs its elements on this canvas.
    SceneObject& canvas = GalleryLayout::CreatePage(scene, "Galerie des widgets");
    BuildRadiobox(scene, canvas);
    BuildCheckbox(scene, canvas);
    BuildToggles(scene, canvas);
    BuildTextPage(scene, canvas);
    BuildModelControls(scene, canvas);
    // Popup and fade cover everything: built last, in their own layer.
    SceneObject& overlay = UiFactory::CreateElement(scene, "Overlay", canvas, UiFactory::Fill());
    // Gets both parents: the canvas for the caption and buttons, the overlay for what must appear
    // above the page.
    BuildPopupAndFade(scene, canvas, overlay);
}
