/*
 * Keeps two sound controls in step with the sound itself: a mute switch's label and a pair of
 * listen and stop buttons. Both components poll, reading the mixer's muted flag or the `playing`
 * callback on show and on every frame, and touch the widgets only on a difference. A change made
 * elsewhere therefore appears without any notification. The Add functions build the widgets and
 * hand the components their references, texts and callbacks.
 */
#include "app/run/SoundControls.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"

using namespace platform;

void SoundSwitch::Toggle() {
    AudioMixer::Shared().SetMuted(!AudioMixer::Shared().Muted());
    Show();
}

void SoundSwitch::OnShow() {
    Show();
}

void SoundSwitch::OnFrame() {
    Show();
}

// Runs every frame, so the text is compared first and set only when it differs. Without a label it
// does nothing.
void SoundSwitch::Show() {
    if (TextLabel* text = label.Get()) {
        const std::string& wanted = AudioMixer::Shared().Muted() ? off : on;
        if (text->Text() != wanted) {
            text->SetText(wanted);
        }
    }
}

void NarrationStop::OnShow() {
    // An empty `playing` counts as not playing; calling an empty std::function would throw.
    Show(playing && playing());
}

void NarrationStop::OnFrame() {
    Show(playing && playing());
}

// Swaps the pair when the state has changed. An active `to` means the swap is already done, so the
// steps below run once per change and not on every frame.
void NarrationStop::Show(bool isPlaying) {
    Button* from = isPlaying ? listen.Get() : stopButton.Get();
    Button* to = isPlaying ? stopButton.Get() : listen.Get();
    if (from == nullptr || to == nullptr || to->Object().ActiveSelf()) {
        return;
    }
    // The keyboard's focus moves with the button.
    EventSystem* events = EventSystem::Current();
    // Read before the swap, so the answer does not depend on what hiding `from` does to the
    // selection.
    const bool focused =
        events != nullptr && events->CurrentSelectedGameObject() == &from->Object();
    // The screen may have moved the buttons since (a window reflowed): the one shown stands
    // where the other stood.
    const LayoutRect* place = from->Object().GetComponent<LayoutRect>();
    if (LayoutRect* rect = to->Object().GetComponent<LayoutRect>(); place != nullptr && rect) {
        RectLayout layout;
        layout.anchorMin = place->AnchorMin();
        layout.anchorMax = place->AnchorMax();
        layout.pivot = place->Pivot();
        layout.sizeDelta = place->SizeDelta();
        layout.anchoredPosition = place->AnchoredPosition();
        rect->Configure(layout);
    }
    from->Object().SetActive(false);
    to->Object().SetActive(true);
    if (focused) {
        to->Select();
    }
}

Button& AddSoundSwitch(AppBuild& app, SceneObject& screen) {
    Button& button = AddButton(app, "SoundButton", screen, ScreenLayout::Unplaced(),
                               app.texts.Text("sound.on"), 28);
    auto& sound = button.Object().AddComponent<SoundSwitch>();
    sound.label = Ref<TextLabel>(button.Object().GetComponentInChildren<TextLabel>(true));
    sound.on = app.texts.Text("sound.on");
    sound.off = app.texts.Text("sound.off");
    CallsOnClick(button, sound, &SoundSwitch::Toggle);
    return button;
}

Button& AddNarrationStop(AppBuild& app, Button& listen, std::function<bool()> playing,
                         std::function<void()> stop) {
    // The component goes on the parent, not on either of the buttons it switches off. `listen`
    // must already have a parent and a LayoutRect.
    SceneObject& parent = listen.GetTransform().Parent()->Object();
    const LayoutRect* rect = listen.Object().GetComponent<LayoutRect>();
    RectLayout layout = ScreenLayout::Unplaced();
    layout.anchoredPosition = rect->AnchoredPosition();
    layout.sizeDelta = rect->SizeDelta();
    const TextLabel* listenText = listen.Object().GetComponentInChildren<TextLabel>(true);
    Button& stopButton = AddButton(app, "StopButton", parent, layout, app.texts.Text("sound.stop"),
                                   listenText != nullptr ? listenText->fontSize : 30);
    stopButton.Object().GetComponent<Image>()->color = AppStyle::Accent;
    // Hidden from the start, because Show takes the active button as the current state.
    stopButton.Object().SetActive(false);
    auto& component = parent.AddComponent<NarrationStop>();
    component.listen = Ref<Button>(listen);
    component.stopButton = Ref<Button>(stopButton);
    component.playing = std::move(playing);
    component.stop = std::move(stop);
    // The click only stops the sound; the listen button returns on a later frame, once `playing`
    // answers false.
    stopButton.onClick.AddListener([component = Ref<NarrationStop>(component)] {
        if (NarrationStop* c = component.Get(); c != nullptr && c->stop) {
            c->stop();
        }
    });
    return stopButton;
}
