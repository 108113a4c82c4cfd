/*
 * Writes the text size in force to the canvas and the label every frame, so a change to the
 * session's value shows without a call here.
 */
#include "app/ui/TextSize.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/TextLabel.hpp"
#include "simulation/SimuManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

float TextSize::Scale() const {
    const SimuManager* session = SimuManager::Instance().Get();
    return session != nullptr ? session->textScale : _scale;
}

void TextSize::Next() {
    // Matched exactly: a size not in Scales, like the last one, leads to the front, so 1.25 gives
    // 1.5 and 1.5 gives 1.0.
    const auto at = std::find(Scales.begin(), Scales.end(), Scale());
    const float next = at == Scales.end() || at + 1 == Scales.end() ? Scales.front() : *(at + 1);
    // Kept here as well, since Scale() falls back to it once there is no session.
    _scale = next;
    if (SimuManager* session = SimuManager::Instance().Get()) {
        session->textScale = next;
    }
    Apply();
}

void TextSize::OnCreate() {
    Apply();
}

void TextSize::OnFrame() {
    if (platform::Input::GetKeyDown(platform::Key::F10)) {
        Next();
    }
    Apply();
}

void TextSize::Apply() {
    const float scale = Scale();
    if (auto* canvas = GetComponent<platform::Canvas>()) {
        canvas->textScale = scale;
    }
    if (platform::TextLabel* text = label.Get()) {
        text->SetText(texts.Format("entry.textSize", {std::to_string(std::lround(scale * 100))}));
    }
}
