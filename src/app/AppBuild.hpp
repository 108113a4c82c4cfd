// What the app scene's builders share: the scene, the canvas, the texts, the glossary, and the
// root of every screen and popup, all made before any builder runs so that each can wire its
// controls to screens built after it. What a builder makes for others (the curves, the
// explanations' panel) it returns, and the builders that need it take it (see AppScreens.hpp).
#pragma once

#include "app/views/OrganGraph.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutMath.hpp"
#include "simulation/Amounts.hpp"

#include <memory>
#include <string>

namespace platform {
class Material;
class PolylineShape;
class Renderer;
class Scene;
class SceneObject;
class TextLabel;
} // namespace platform

struct AppContent;
class DefinitionController;
class ResetController;

struct AppBuild {
    platform::Scene& scene;
    platform::SceneObject& canvas;
    const AppContent& texts;
    // Every glossary link's definitions; the popups builder gives it its popup.
    DefinitionController& glossary;

    // Screens, in road order; only the entry screen starts shown.
    platform::SceneObject* entry = nullptr;
    platform::SceneObject* objective = nullptr;
    platform::SceneObject* classBoard = nullptr;
    platform::SceneObject* freeBoard = nullptr;
    platform::SceneObject* summary = nullptr;
    platform::SceneObject* simulation = nullptr;
    platform::SceneObject* evaluation = nullptr;
    platform::SceneObject* end = nullptr;
    // Popups, above every screen.
    platform::SceneObject* overdosePopup = nullptr;
    // The timed explanations of a run.
    platform::SceneObject* textPopup = nullptr;
    // The glossary's definitions, over the explanations (a word of one can be looked up).
    platform::SceneObject* definitionPopup = nullptr;
    platform::SceneObject* welcomePopup = nullptr;
    platform::SceneObject* redoPopup = nullptr;
    // Asks whether to leave the run under way.
    platform::SceneObject* quitPopup = nullptr;
    // The contact popup of the entry screen; the popups builder makes it, above the others.
    platform::SceneObject* contactPopup = nullptr;
    // The 3D anatomy and the 2D compartment diagram, shown by the simulation screen's switch.
    // Their organ names are canvas objects under the simulation screen.
    platform::SceneObject* anatomy = nullptr;
    platform::SceneObject* diagram = nullptr;
    platform::SceneObject* anatomyLabels = nullptr;
    platform::SceneObject* diagramLabels = nullptr;
    // The anatomy's blood vessels, which the organic view's switch shows or hides.
    platform::Renderer* bloodVessels = nullptr;

    // The particles' paths of the organic and the compartmental view.
    OrganGraph organicGraph{};
    OrganGraph compartmentalGraph{};

    ResetController* reset = nullptr;
};

// The look shared by every screen.
namespace AppStyle {
inline const platform::Color Background = platform::Color::FromBytes(18, 32, 56);
inline const platform::Color Panel = platform::Color::FromBytes(32, 52, 86);
inline const platform::Color PanelLight = platform::Color::FromBytes(236, 241, 248);
inline const platform::Color Ink = platform::Color::FromBytes(240, 244, 250);
inline const platform::Color DarkInk = platform::Color::FromBytes(24, 34, 52);
inline const platform::Color Muted = platform::Color::FromBytes(160, 178, 204);
inline const platform::Color Accent = platform::Color::FromBytes(255, 196, 64);
inline const platform::Color Danger = platform::Color::FromBytes(220, 64, 56);
// Over the screens while a popup is open.
inline const platform::Color Veil = platform::Color::FromBytes(8, 14, 26, 190);
// A popup's pop-in and pop-out.
inline constexpr float PopupSeconds = 0.25f;
} // namespace AppStyle

// Layout rectangle at (x, y) from the parent's top-left corner, in canvas units.
platform::RectLayout Box(float x, float y, float width, float height);

// How a screen takes the canvas, which has the window's proportions.
enum class ScreenFit {
    // Over the whole canvas; its builder lays it out with a Reflow, for any proportions.
    Reflows,
    // Laid out in absolute boxes for a 1920x1080 frame, scaled down in the middle of the canvas.
    ReferenceFrame,
};

// A screen root under the canvas, hidden unless shown.
platform::SceneObject& AddScreen(AppBuild& app, std::string name, platform::Color background,
                                 ScreenFit fit, bool shown = false);
// A hidden popup root over the whole screen, veiling what is under it and keeping the keyboard
// focus among its own controls while open; its card keeps its size in canvas units, scaled down
// with a margin around it where the canvas is smaller. Shown, it pops in (its card grows, the veil
// darkens); hidden through Hide, it pops out first.
platform::SceneObject& AddPopup(AppBuild& app, std::string name);
platform::SceneObject& AddPanel(AppBuild& app, std::string name, platform::SceneObject& parent,
                                const platform::RectLayout& layout, platform::Color color);
platform::TextLabel& AddText(AppBuild& app, std::string name, platform::SceneObject& parent,
                             const platform::RectLayout& layout, std::string text, float size,
                             platform::Color color = AppStyle::Ink, bool centred = false);
// A text that takes no clicks, bold.
platform::TextLabel& AddHeading(AppBuild& app, std::string name, platform::SceneObject& parent,
                                const platform::RectLayout& layout, std::string text, float size,
                                platform::Color color = AppStyle::Ink, bool centred = false);
// The label's glossary links open their definitions in the glossary popup; each link is a
// button the keyboard reaches too.
void LinkToGlossary(AppBuild& app, platform::TextLabel& label);
void LinkToGlossary(DefinitionController* glossary, platform::TextLabel& label);
// A button that shows a frame around it while it has the keyboard focus.
platform::Button& AddButton(AppBuild& app, std::string name, platform::SceneObject& parent,
                            const platform::RectLayout& layout, std::string text, float size = 30);

// A popup's card, in the middle of the screen.
platform::SceneObject& AddPopupCard(AppBuild& app, platform::SceneObject& popup, float width,
                                    float height);
// A popup's way out on its card, "CloseButton": lit, and pressed by Escape.
platform::Button& AddCloseButton(AppBuild& app, platform::SceneObject& card,
                                 const platform::RectLayout& layout, std::string text);
// Clicking the button hides the popup.
void HidesOnClick(platform::Button& button, platform::SceneObject& popup);
// Hides a popup made by AddPopup: it pops out, then its object is hidden; one still popping in
// (its second button pressed at once, say) is hidden at once.
void Hide(platform::SceneObject* popup);
// Clicking the button calls the target's action, as long as the target is there.
template <typename T> void CallsOnClick(platform::Button& button, T& target, void (T::*action)()) {
    button.onClick.AddListener([target = platform::Ref<T>(target), action] {
        if (T* t = target.Get()) {
            (t->*action)();
        }
    });
}

// A material of the standard lit shader: the organs, the diagram, the particles and the forms.
std::shared_ptr<platform::Material> LitMaterial(std::string name, platform::Color color,
                                                float gloss);

// Shows one object and hides another, as a control's action.
void Switch(platform::SceneObject& from, platform::SceneObject& to);
