#include "app/tools/RunComparison.hpp"
#include "screens/entry/ChoiceRecall.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/tools/RunFigures.hpp"
#include "app/tools/RunReport.hpp"
#include "app/ui/Reflow.hpp"
#include "app/ui/ScreenLayout.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichTextMarkup.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/UiFactory.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <algorithm>
#include <vector>

using namespace platform;
using namespace ScreenLayout;
using Quillon::Substance::Objective;
using Quillon::Substance::ParticleState;

namespace {

constexpr float Fade = 0.4f;
// The height of a line of the compared runs' legend.
constexpr float LegendLine = 31;

} // namespace

void RunComparison::OnShow() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return;
    }
    const Objective& choice = session->userMainBoardParams;
    const auto sameRun = [&choice](const PastRun& run) {
        return run.choice.drugType == choice.drugType &&
               run.choice.galenicForm == choice.galenicForm && run.choice.dosePA == choice.dosePA;
    };
    _compared.clear();
    for (auto run = _history.rbegin(); run != _history.rend() && _compared.size() < MaxCompared;
         ++run) {
        if (!sameRun(*run)) {
            _compared.push_back(*run);
        }
    }
    std::erase_if(_history, sameRun);
    std::shared_ptr<const Quillon::Substance::GalenicScenario> scenario =
        Quillon::Substance::MakeScenario(choice.galenicForm, choice.drugType);
    _duration = static_cast<int>(session->maxDuration);
    if (scenario) {
        _history.push_back({choice, RunTitle(_e.texts, choice), scenario, _duration});
    }
    Redraw();
}

void RunComparison::Compare(ParticleState amount) {
    _amount = AmountOf(amount).state;
    Redraw();
}

void RunComparison::Redraw() {
    const bool any = !_compared.empty();
    if (SceneObject* legend = _e.legend.Get()) {
        legend->SetActive(any);
    }
    if (SceneObject* chooser = _e.chooser.Get();
        chooser != nullptr && chooser->ActiveSelf() != any) {
        chooser->SetActive(any);
        if (chooserChanged) {
            chooserChanged();
        }
    }
    const Amount& amount = AmountOf(_amount);
    for (const Amount& each : Amounts) {
        if (Image* mark = _e.choices[each.state].Get()) {
            mark->color = each.state == amount.state ? AppStyle::Accent : Color::White();
        }
    }
    const float duration = static_cast<float>(std::max(_duration, 1));
    for (std::size_t i = 0; i < MaxCompared; ++i) {
        PolylineShape* curve = _e.curves[i].Get();
        TextLabel* title = _e.titles[i].Get();
        if (curve == nullptr) {
            continue;
        }
        curve->ClearPoints();
        curve->color = Color(amount.color.r, amount.color.g, amount.color.b, Fade);
        if (title != nullptr) {
            title->SetText(i < _compared.size() ? _compared[i].title : "");
            title->color = Color(amount.color.r, amount.color.g, amount.color.b, 0.8f);
        }
        if (i >= _compared.size() || !_compared[i].scenario) {
            continue;
        }
        // The current run's time axis: a longer run is drawn up to its end.
        const PastRun& run = _compared[i];
        const int last = std::min(run.duration, _duration);
        for (int minute = 0; minute <= last; ++minute) {
            const auto t = static_cast<float>(minute);
            curve->AddPoint({t / duration * _e.units.x,
                             AmountPercent(*run.scenario, amount.state, t) / 100 * _e.units.y});
        }
    }
}

ReportContent RunComparison::AddTo(ReportContent content) const {
    for (const PastRun& run : _compared) {
        content.compared.push_back({run.title, run.scenario.get(), run.duration});
    }
    content.comparedAmount = _amount;
    content.comparedHeading = Fill(content.comparedHeading, {content.legend[_amount]});
    return content;
}

RunComparison& AddRunComparison(AppBuild& app, SceneObject& screen, SceneObject& area, Vector2 size,
                                Vector2 units, SceneObject& chooserParent) {
    RunComparison::Elements e;
    e.texts = app.texts.table;
    e.units = units;
    // Under the current run's curves, which come after the frame and its grid.
    std::size_t under = area.GetTransform().ChildCount();
    for (std::size_t i = 0; i < area.GetTransform().ChildCount(); ++i) {
        if (area.GetTransform().GetChild(i).Object().GetComponent<PolylineShape>() != nullptr) {
            under = i;
            break;
        }
    }
    for (std::size_t i = 0; i < RunComparison::MaxCompared; ++i) {
        auto& curve =
            app.scene.CreateObject("ComparedCurve" + std::to_string(i), &area.GetTransform())
                .AddComponent<PolylineShape>();
        curve.thickness = 3;
        curve.GetTransform().SetSiblingIndex(under + i);
        e.curves[i] = Ref<PolylineShape>(curve);
    }
    // In the area's right half, above its low band, where the degraded amount and the slow
    // curves run: the runs' titles are long, so the legend takes most of the width.
    const Vector2 legendSize{std::min(size.x - 24, 560.0f), 4 * LegendLine + 16};
    const UiRect legendRect = Anchor(Inset({0, 0, size.x, size.y}, 12), {1, 0.62f}, legendSize);
    Image& legend = UiFactory::CreateImage(app.scene, "Compared", area, Unplaced(),
                                           Color::FromBytes(8, 14, 26, 215));
    Place(legend.Object(), legendRect);
    legend.raycastTarget = false;
    const std::vector<UiRect> legendLines =
        EqualColumn(Inset(Inner(legendRect), {12, 8, 12, 8}), 1 + RunComparison::MaxCompared);
    Place(AddHeading(app, "ComparedHeading", legend.Object(), Unplaced(),
                     app.texts.Text("compare.heading"), 22, AppStyle::Muted)
              .Object(),
          legendLines[0]);
    for (std::size_t i = 0; i < RunComparison::MaxCompared; ++i) {
        e.titles[i] = Ref<TextLabel>(AddText(app, "ComparedTitle" + std::to_string(i),
                                             legend.Object(), Unplaced(), "", 22, AppStyle::Ink));
        Place(e.titles[i]->Object(), legendLines[i + 1]);
        e.titles[i]->raycastTarget = false;
    }
    e.legend = Ref<SceneObject>(legend.Object());

    SceneObject& chooser =
        UiFactory::CreateElement(app.scene, "CompareChooser", chooserParent, Unplaced());
    TextLabel& label = AddText(app, "Label", chooser, Unplaced(), app.texts.Text("compare.choose"),
                               22, AppStyle::Muted);
    label.verticalAlignment = TextVerticalAlign::Middle;
    auto& comparison = screen.AddComponent<RunComparison>();
    std::vector<Ref<SceneObject>> buttons;
    for (const Amount& amount : Amounts) {
        Button& button = AddButton(app, "Compare" + std::string(amount.name), chooser, Unplaced(),
                                   ParseRichText(app.texts.Text(amount.textKey)).plain, 22);
        e.choices[amount.state] = Ref<Image>(*button.Object().GetComponent<Image>());
        button.onClick.AddListener(
            [comparison = Ref<RunComparison>(comparison), state = amount.state] {
                if (RunComparison* c = comparison.Get()) {
                    c->Compare(state);
                }
            });
        buttons.emplace_back(button.Object());
    }
    // "Comparer :", then the four amounts' buttons sharing the rest of the row.
    AddReflow(chooser, [label = Ref<SceneObject>(label.Object()), buttons](const UiRect& area) {
        UiRect row = area;
        Place(label, CutLeft(row, 130, 10));
        const std::vector<UiRect> cells = EqualRow(row, static_cast<int>(buttons.size()), 10);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Place(buttons[i], cells[i]);
        }
    });
    // Hidden until there are earlier runs to compare.
    legend.Object().SetActive(false);
    chooser.SetActive(false);
    e.chooser = Ref<SceneObject>(chooser);
    comparison.SetElements(std::move(e));
    return comparison;
}
