/*
 * Draws the fixed parts of a percent-over-hours graph and creates one empty curve per amount
 * inside it. AddGraphFrame comes first, because the area it returns is the parent AddAmountCurves
 * needs.
 */
#include "app/GraphFrame.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/GraphPlacement.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/ChartGraduations.hpp"

#include <string>

using namespace platform;

namespace {

// Enough marks for the longest run, a whole day.
constexpr int HourMarks = 24;
// Both the row and its marks carry this tag.
constexpr const char* HourMarkTag = "HourMark";

} // namespace

// The position is relative to panel. Scales are children of panel outside the returned area, so
// the caller must leave room: 90 on the left, 50 above and 76 below.
SceneObject& AddGraphFrame(AppBuild& app, SceneObject& panel, float x, float y, float width,
                           float height) {
    AddText(app, "GraphUnit", panel, Box(x, y - 50, 400, 36),
            app.texts.Text("simulation.percentOfDose"), 24, AppStyle::Muted);
    SceneObject& area =
        UiFactory::CreateElement(app.scene, "Graph", panel, Box(x, y, width, height));
    AddPanel(app, "Frame", area, UiFactory::Fill(), Color::FromBytes(14, 24, 42));
    for (int i = 0; i <= 4; ++i) {
        // Zero is at the bottom: with a height of 560, 25 percent lies at 420 and 100 percent at
        // 0. The box starts 1 higher to centre the 2-thick line.
        const float line = height - height * static_cast<float>(i) / 4.0f;
        AddPanel(app, "Grid" + std::to_string(i), area, Box(0, line - 1, width, 2),
                 Color::FromBytes(50, 66, 96));
        AddText(app, "Percent" + std::to_string(i), panel, Box(x - 90, y + line - 16, 80, 32),
                std::to_string(i * 25), 22, AppStyle::Muted)
            .alignment = TextAlign::Right;
    }

    SceneObject& hours =
        UiFactory::CreateElement(app.scene, "Hours", panel, Box(x, y + height, width, 40));
    hours.SetTag(HourMarkTag);
    for (int hour = 0; hour < HourMarks; ++hour) {
        // Marks are all created at 0. Every third one is taller and numbered, from 0 to 21.
        SceneObject& mark = AddPanel(app, "Hour" + std::to_string(hour), hours,
                                     Box(0, 0, 2, hour % 3 == 0 ? 14 : 8), AppStyle::Muted);
        mark.SetTag(HourMarkTag);
        if (hour % 3 == 0) {
            // A 62-wide label starting at -30 has its middle at 1, the centre of the 2-wide mark.
            AddText(app, "Label", mark, Box(-30, 14, 62, 30), std::to_string(hour), 22,
                    AppStyle::Muted)
                .alignment = TextAlign::Center;
        }
    }
    // Added once the marks exist as children of the row.
    hours.AddComponent<ChartGraduations>();
    hours.AddComponent<HourMarkPlacement>();
    AddText(app, "HoursUnit", panel, Box(x + width - 200, y + height + 46, 200, 30),
            app.texts.Text("simulation.hours"), 22, AppStyle::Muted)
        .alignment = TextAlign::Right;
    return area;
}

// The scene owns the curves; the pointers returned are plain and keyed by the amount's state.
PerAmount<PolylineShape*> AddAmountCurves(AppBuild& app, SceneObject& area) {
    PerAmount<PolylineShape*> curves;
    for (const Amount& amount : Amounts) {
        auto& curve =
            app.scene.CreateObject(std::string(amount.name) + "Curve", &area.GetTransform())
                .AddComponent<PolylineShape>();
        curve.color = amount.color;
        curve.thickness = 4;
        curves[amount.state] = &curve;
    }
    return curves;
}
