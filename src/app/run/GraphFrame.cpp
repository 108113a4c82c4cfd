#include "app/run/GraphFrame.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/run/GraphPlacement.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/ChartGraduations.hpp"

#include <string>

using namespace platform;
using namespace ScreenLayout;

namespace {

// Enough marks for the longest run, a whole day.
constexpr int HourMarks = 24;
constexpr const char* HourMarkTag = "HourMark";

} // namespace

SceneObject& AddGraphFrame(AppBuild& app, SceneObject& panel, float x, float y, float width,
                           float height) {
    AddText(app, "GraphUnit", panel, Unplaced(), app.texts.Text("simulation.percentOfDose"), 24,
            AppStyle::Muted);
    SceneObject& area = UiFactory::CreateElement(app.scene, "Graph", panel, Unplaced());
    Place(area, {x, y, width, height});
    AddPanel(app, "Frame", area, UiFactory::Fill(), Color::FromBytes(14, 24, 42));
    for (int i = 0; i <= 4; ++i) {
        const float line = height - height * static_cast<float>(i) / 4.0f;
        Place(AddPanel(app, "Grid" + std::to_string(i), area, Unplaced(),
                       Color::FromBytes(50, 66, 96)),
              Anchor({0, line, 0, 0}, {0, 0.5f}, {width, 2}));
        AddText(app, "Percent" + std::to_string(i), panel, Unplaced(), std::to_string(i * 25), 22,
                AppStyle::Muted)
            .alignment = TextAlign::Right;
    }

    SceneObject& hours = UiFactory::CreateElement(app.scene, "Hours", panel, Unplaced());
    hours.SetTag(HourMarkTag);
    for (int hour = 0; hour < HourMarks; ++hour) {
        SceneObject& mark =
            AddPanel(app, "Hour" + std::to_string(hour), hours, Unplaced(), AppStyle::Muted);
        // Along the axis where HourMarkPlacement puts it.
        Place(mark, Anchor({}, {0, 0}, {2, hour % 3 == 0 ? 14.0f : 8.0f}));
        mark.SetTag(HourMarkTag);
        if (hour % 3 == 0) {
            TextLabel& label =
                AddText(app, "Label", mark, Unplaced(), std::to_string(hour), 22, AppStyle::Muted);
            label.alignment = TextAlign::Center;
            Place(label.Object(), Anchor({1, 14, 0, 0}, {0.5f, 0}, {62, 30}));
        }
    }
    hours.AddComponent<ChartGraduations>();
    hours.AddComponent<HourMarkPlacement>();
    AddText(app, "HoursUnit", panel, Unplaced(), app.texts.Text("simulation.hours"), 22,
            AppStyle::Muted)
        .alignment = TextAlign::Right;
    PlaceGraphFrame(panel, {x, y});
    return area;
}

void PlaceGraphFrame(SceneObject& panel, Vector2 at, float height) {
    Transform& parts = panel.GetTransform();
    Transform* area = parts.Find("Graph");
    const LayoutRect* rect = area != nullptr ? area->Object().GetComponent<LayoutRect>() : nullptr;
    if (rect == nullptr) {
        Log::Error("PlaceGraphFrame: no graph area '", panel.Name(), "/Graph' to place");
        return;
    }
    const Vector2 size = rect->SizeDelta();
    const UiRect plot{at.x, at.y, size.x, height > 0 ? height : size.y};
    const auto place = [&parts](const char* name, const UiRect& where) {
        if (Transform* part = parts.Find(name)) {
            Place(part->Object(), where);
        } else {
            Log::Error("PlaceGraphFrame: no part '", parts.Object().Name(), "/", name,
                       "' of the graph to place");
        }
    };
    // The area keeps its own size, squeezed to the height asked: the curves are drawn in its
    // units, and a run's points keep their place when the window turns.
    place("Graph", {plot.x, plot.y, size.x, size.y});
    area->SetLocalScale({1, size.y > 0 ? plot.height / size.y : 1.0f, 1});
    // The unit over the scale's top, the percents left of the grid's lines, the hours under the
    // time axis and their unit at its end.
    place("GraphUnit", Anchor({plot.x, plot.y - 14, 0, 0}, {0, 1}, {400, 36}));

    for (int i = 0; i <= 4; ++i) {
        const float line = plot.height - plot.height * static_cast<float>(i) / 4.0f;
        place(("Percent" + std::to_string(i)).c_str(),
              Anchor({plot.x - 10, plot.y + line, 0, 0}, {1, 0.5f}, {80, 32}));
    }
    place("Hours", Anchor({plot.x, plot.y + plot.height, 0, 0}, {0, 0}, {plot.width, 40}));
    // The link to the graph's other reading under the hours, across from their unit: the blood
    // graph adds it once the frame is made, and places the frame again.
    if (parts.Find("GraphReading") != nullptr) {
        place("GraphReading", {plot.x, plot.y + plot.height + 44, 330, 30});
    }
    // The compared runs' labels over the plot, at the text's own shape however it is squeezed.
    for (const char* labels : {"ComparedLabels", "ComparedBloodLabels"}) {
        if (parts.Find(labels) != nullptr) {
            place(labels, plot);
        }
    }
    place("HoursUnit",
          Anchor({plot.x + plot.width, plot.y + plot.height + 46, 0, 0}, {1, 0}, {200, 30}));
}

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
