#pragma once

// The UI toolkit, input and audio, in one include.
//
//   Wiring       UiModule.hpp (install once per engine: input, audio clock, event system in
//                the input stage), SdlPlatform.hpp (SDL events and sound for the app)
//   Layout       LayoutMath.hpp (anchors, pivot, canvas scale), LayoutRect.hpp (layout
//                rectangles, screen-to-local points, immediate rebuild), Canvas.hpp
//                UI coordinates: canvas units from a 1920x1080 reference, x right, y down
//   Drawing      Graphic.hpp (colour, tint, raycast target), Image.hpp, TextLabel.hpp (rich
//                text, the link under a point), OpacityGroup.hpp, RichTextMarkup.hpp
//   Controls     Selectable.hpp (states, tint or animation triggers, navigation), Button.hpp,
//                Toggle.hpp (with ToggleGroup), Slider.hpp, Animator.hpp, CallbackList.hpp
//   Events       EventSystem.hpp, EventData.hpp, UiEventTarget.hpp (who takes presses)
//   Input        Input.hpp (pointer, "Mouse X", touches, keys)
//   Audio        AudioClip.hpp (WAV), AudioMixer.hpp (audio clock), AudioPlayer.hpp
//   Text         UrlEncoding.hpp, UrlOpener.hpp (no shell), Unescape.hpp, TextEncoding.hpp
//   Building     UiFactory.hpp (canvas, labels, buttons, toggles, sliders for scene builders)
//   Testing      UiTestHost.hpp (click, hover, drag, submit, keys, touches by object path)

#include "platform/ui/Animator.hpp"
#include "platform/ui/AudioClip.hpp"
#include "platform/ui/AudioMixer.hpp"
#include "platform/ui/AudioPlayer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CallbackList.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventData.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/LayoutMath.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/OpacityGroup.hpp"
#include "platform/ui/RichTextMarkup.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextEncoding.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiEventTarget.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiModule.hpp"
#include "platform/ui/Unescape.hpp"
#include "platform/ui/UrlEncoding.hpp"
#include "platform/ui/UrlOpener.hpp"
