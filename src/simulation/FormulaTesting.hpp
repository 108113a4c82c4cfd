// A developer's check screen: through the debug overlay (F12) it lays out the values of the
// eight scenarios side by side at the minute chosen on a slider, and it runs one particle
// precomputation when it starts, whose counts go to the log.
#pragma once

#include "platform/core/Cloneable.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Slider.hpp"
#include "substance/GalenicScenario.hpp"
#include "substance/LifeStep.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class FormulaTesting : public platform::Cloneable<FormulaTesting> {
public:
    using NamedScenario =
        std::pair<std::string, std::shared_ptr<Quillon::Substance::GalenicScenario>>;

    // The minute to inspect.
    platform::Ref<platform::Slider> _slider;
    // Particles made at start from _particlePrefab, a template carrying a particle component (an
    // itinerary of the model: this tool needs nothing else of it).
    int _particleCount = 50;
    platform::Ref<platform::SceneObject> _particlePrefab;

    const std::vector<NamedScenario>& Scenarios() const { return _scenarios; }
    const std::vector<platform::Ref<Quillon::Substance::Itinerary>>& Particles() const {
        return _particles;
    }

    // The rows drawn for one scenario at minute t, from the top.
    static std::vector<std::string> Rows(const NamedScenario& scenario, float t);

protected:
    void OnFirstFrame() override;
    void OnDebugOverlay() override;

private:
    std::vector<NamedScenario> _scenarios;
    std::vector<platform::Ref<Quillon::Substance::Itinerary>> _particles;
};
