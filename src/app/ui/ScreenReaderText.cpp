#include "app/ui/ScreenReaderText.hpp"

#include "app/AppBuild.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/ScreenReaderFeed.hpp"
#include "platform/ui/TextLabel.hpp"

using namespace platform;

void AddScreenReaderFeed(AppBuild& app) {
    auto& feed = app.canvas.AddComponent<ScreenReaderFeed>();
    for (SceneObject* screen : {app.entry, app.objective, app.classBoard, app.freeBoard,
                                app.summary, app.evaluation, app.end}) {
        feed.screens.push_back({Ref<SceneObject>(screen), {}});
    }
    // A run is named by its drug, over the view.
    TextLabel* drugName = nullptr;
    if (const Transform* found = app.simulation->GetTransform().Find("Header/DrugName")) {
        drugName = found->Object().GetComponent<TextLabel>();
    }
    feed.screens.push_back({Ref<SceneObject>(app.simulation), Ref<TextLabel>(drugName)});
    for (SceneObject* popup : {app.overdosePopup, app.redoPopup, app.welcomePopup, app.quitPopup,
                               app.contactPopup, app.textPopup, app.definitionPopup}) {
        feed.popups.emplace_back(popup);
    }
    // The summary's caption and the end screen's narration place show a narration's words; the
    // end screen's message says where its report went.
    for (SceneObject* screen : {app.summary, app.end}) {
        for (TextLabel* label : screen->GetComponentsInChildren<TextLabel>(true)) {
            const Transform* parent = label->Object().GetTransform().Parent();
            const std::string& name = label->Object().Name();
            if (name == "Caption" || name == "SaveMessage" ||
                (parent != nullptr && parent->Object().Name() == "Narration")) {
                feed.messages.emplace_back(label);
            }
        }
    }
}
