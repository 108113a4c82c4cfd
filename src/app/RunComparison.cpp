/*
 * Draws the learner's earlier runs as faint curves behind the current run's graph, one amount at a
 * time, and passes them on to the report. When shown, the component picks the runs to compare from
 * a history it keeps itself, then files the current run there for later. Showing the screen and
 * clicking a chooser button both end in Redraw, which paints from that pick and the chosen amount.
 * AddRunComparison builds the curves, legend and buttons and hands them to the component last.
 */
#include "app/RunComparison.hpp"
#include "screens/entry/ChoiceRecall.hpp"

#include "app/AppBuild.hpp"
#include "app/AppContent.hpp"
#include "app/RunFigures.hpp"
#include "app/RunReport.hpp"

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

using namespace platform;
using Quillon::Substance::Objective;
using Quillon::Substance::ParticleState;

namespace {

constexpr float Fade = 0.4f;

} // namespace

void RunComparison::OnShow() {
    const SimuManager* session = SimuManager::Instance().Get();
    if (session == nullptr) {
        return;
    }
    const Objective& choice = session->userMainBoardParams;
    // Drug, form and dose decide whether two runs are the same; nothing else in the choice counts.
    const auto sameRun = [&choice](const PastRun& run) {
        return run.choice.drugType == choice.drugType &&
               run.choice.galenicForm == choice.galenicForm && run.choice.dosePA == choice.dosePA;
    };
    _compared.clear();
    // Newest first, and copied, so the changes to _history below leave the picks alone. With a
    // history of A, B, C and a current choice of B, the picks are C, then A, given room for two.
    for (auto run = _history.rbegin(); run != _history.rend() && _compared.size() < MaxCompared;
         ++run) {
        if (!sameRun(*run)) {
            _compared.push_back(*run);
        }
    }
    // A repeated choice moves to the newest place instead of standing twice: A, B, C becomes A, C,
    // B.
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
    // With nothing to compare, the legend and the buttons are hidden together.
    for (SceneObject* part : {_e.legend.Get(), _e.chooser.Get()}) {
        if (part != nullptr) {
            part->SetActive(any);
        }
    }
    const Amount& amount = AmountOf(_amount);
    for (const Amount& each : Amounts) {
        if (Image* mark = _e.choices[each.state].Get()) {
            mark->color = each.state == amount.state ? AppStyle::Accent : Color::White();
        }
    }
    // At least 1, because minute 0 is still drawn for a run of length 0 and would divide by zero.
    const float duration = static_cast<float>(std::max(_duration, 1));
    for (std::size_t i = 0; i < MaxCompared; ++i) {
        PolylineShape* curve = _e.curves[i].Get();
        TextLabel* title = _e.titles[i].Get();
        if (curve == nullptr) {
            continue;
        }
        // Cleared before the slot is checked for a run, so a slot left over from a longer list
        // ends up empty.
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
        // In a current run of 600 minutes, a past run of 480 stops at 480/600, or 80% of the
        // width; one of 720 is cut at minute 600.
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
        // The scenario goes out as a bare pointer: the content may use it only while a run kept
        // here still owns it.
        content.compared.push_back({run.title, run.scenario.get(), run.duration});
    }
    content.comparedAmount = _amount;
    // The heading comes in as a template and is filled with the name the report's own legend gives
    // the amount.
    content.comparedHeading = Fill(content.comparedHeading, {content.legend[_amount]});
    return content;
}

RunComparison& AddRunComparison(AppBuild& app, SceneObject& screen, SceneObject& area, Vector2 size,
                                Vector2 units, float x, float y) {
    RunComparison::Elements e;
    e.texts = app.texts.table;
    e.units = units;
    // Under the current run's curves, which come after the frame and its grid.
    std::size_t under = area.GetTransform().ChildCount();
    // Searched before the new curves exist, since they are polylines too. With no polyline in the
    // area, the index stays at the end.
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
        // A new object moves from the end to its slot. If the first current curve is child 2, the
        // compared ones take 2, 3 and so on, pushing the current ones back in order.
        curve.GetTransform().SetSiblingIndex(under + i);
        e.curves[i] = Ref<PolylineShape>(curve);
    }
    // Sits 12 units in from the right and bottom edges: in a 1000 by 500 area it spans x 628 to
    // 988 and y 372 to 488.
    Image& legend = UiFactory::CreateImage(app.scene, "Compared", area,
                                           Box(size.x - 372, size.y - 128, 360, 116),
                                           Color::FromBytes(8, 14, 26, 215));
    legend.raycastTarget = false;
    AddHeading(app, "ComparedHeading", legend.Object(), Box(12, 6, 336, 26),
               app.texts.Text("compare.heading"), 20, AppStyle::Muted);
    for (std::size_t i = 0; i < RunComparison::MaxCompared; ++i) {
        e.titles[i] = Ref<TextLabel>(
            AddText(app, "ComparedTitle" + std::to_string(i), legend.Object(),
                    Box(12, 32 + 26 * static_cast<float>(i), 336, 26), "", 18, AppStyle::Ink));
        e.titles[i]->raycastTarget = false;
    }
    e.legend = Ref<SceneObject>(legend.Object());

    SceneObject& chooser =
        UiFactory::CreateElement(app.scene, "CompareChooser", screen, Box(x, y, 860, 36));
    AddText(app, "Label", chooser, Box(0, 3, 160, 30), app.texts.Text("compare.choose"), 20,
            AppStyle::Muted);
    // Added before the buttons, whose click handlers need a reference to it.
    auto& comparison = screen.AddComponent<RunComparison>();
    // Buttons are 160 wide with a gap of 10, so a fourth one starts at 680 and ends at 840, inside
    // the chooser's 860.
    float bx = 170;
    for (const Amount& amount : Amounts) {
        // The amount's name can carry markup, so the button takes its plain text.
        Button& button =
            AddButton(app, "Compare" + std::string(amount.name), chooser, Box(bx, 0, 160, 36),
                      ParseRichText(app.texts.Text(amount.textKey)).plain, 20);
        e.choices[amount.state] = Ref<Image>(*button.Object().GetComponent<Image>());
        button.onClick.AddListener(
            [comparison = Ref<RunComparison>(comparison), state = amount.state] {
                if (RunComparison* c = comparison.Get()) {
                    c->Compare(state);
                }
            });
        bx += 170;
    }
    e.chooser = Ref<SceneObject>(chooser);
    comparison.SetElements(std::move(e));
    return comparison;
}
