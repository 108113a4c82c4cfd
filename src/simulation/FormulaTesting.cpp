/*
 * Builds its own set of scenarios and a batch of particles on the first frame, runs one
 * precomputation over those particles, then removes their particle components. From then on the
 * overlay callback writes out the values of each scenario at the minute read from the slider. Rows
 * makes one column of text from a scenario and a minute alone, using no state of the object, and
 * Text gives the time and the percentages their shortest exact form.
 */
#include "simulation/FormulaTesting.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "simulation/SimuManager.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// A float as its shortest text that reads back to the same value ("12", "0.5", "97.92").
std::string Text(float value) {
    char buffer[32];
#ifdef __cpp_lib_to_chars
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
    return std::string(buffer, result.ptr);
#else
    // A library without floats in to_chars (emscripten's): the fewest digits that read back,
    // then as to_chars writes them, in plain digits unless the exponent's form is shorter.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            // 97.92 first reads back with four digits, as "9.792e+01": the exponent is 1, so the
            // plain form gets 4 - 1 - 1 = 2 decimals. 0.5 gives "5e-01" and 1 - 1 + 1 = 1 decimal.
            // 100000 gives "1e+05", shorter than its six plain digits, so the exponent's form is
            // returned.
            const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
            // The largest float has 39 digits before the point, so its plain form fits.
            char plain[64];
            std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent),
                          static_cast<double>(value));
            return std::strlen(plain) <= std::strlen(buffer) ? plain : buffer;
        }
    }
    // Nine significant digits are enough for a float to read back. NaN ends here too, since it
    // compares equal to nothing.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
#endif
}

constexpr const char* Rule = "----------------------";

} // namespace

void FormulaTesting::OnFirstFrame() {
    // Named in the order of the session's registry.
    static constexpr const char* Names[] = {"Paracetamol tablet",      "Paracetamol injection",
                                            "Paracetamol suppository", "Paracetamol GR capsule",
                                            "Morphine tablet",         "Morphine injection",
                                            "Morphine suppository",    "Morphine GR capsule"};
    // Only the counts are compared: a new key stops the build until it is named, but reordering
    // the keys needs the same reordering of the names by hand.
    static_assert(std::size(Names) == Quillon::Substance::ScenarioKeys.size());
    for (std::size_t i = 0; i < std::size(Names); ++i) {
        const auto& [form, drug] = Quillon::Substance::ScenarioKeys[i];
        _scenarios.emplace_back(Names[i], Quillon::Substance::MakeScenario(form, drug));
    }

    Quillon::Substance::ParticleList itineraries;
    if (_particleCount > 0 && !_particlePrefab) {
        platform::Log::Error("FormulaTesting: no particle template set; no particle is made");
    }
    // Without a template the loop does not start, and the precomputation below still runs, with an
    // empty list.
    for (int i = 0; _particlePrefab && i < _particleCount; ++i) {
        platform::SceneObject& copy = GetScene().Instantiate(*_particlePrefab, &GetTransform());
        auto* particle = copy.GetComponent<Quillon::Substance::Itinerary>();
        if (particle == nullptr) {
            platform::Log::Error("FormulaTesting: the particle template '", _particlePrefab->Name(),
                                 "' carries no Particle");
            GetScene().Destroy(copy);
            // The copies share one template, so the next one would lack the component as well.
            break;
        }
        copy.SetName("Particle" + std::to_string(i));
        _particles.emplace_back(particle);
        itineraries.push_back(particle);
    }

    const auto& session = SimuManager::Instance();
    const Quillon::Substance::GalenicScenario* sessionScenario =
        session ? session->currentScenario.get() : nullptr;
    // Index 2 is the scenario named "Paracetamol suppository". The list holds plain pointers to
    // the particle components, so this call has to come before they are destroyed below. The
    // session's scenario is null when there is no session or it has no current scenario.
    _scenarios[2].second->PrecomputeParticlesLife(
        itineraries, 2000, sessionScenario,
        [](const std::string& line) { platform::Log::Info(line); });

    for (const auto& particle : _particles) {
        // An itinerary is a type of the model, so the cast is needed to reach the component behind
        // it. Only that component is destroyed; the copy's scene object stays in the scene.
        if (auto* component = dynamic_cast<platform::Component*>(particle.Get())) {
            GetScene().Destroy(*component);
        }
    }
}

std::vector<std::string> FormulaTesting::Rows(const NamedScenario& named, float t) {
    const auto& s = *named.second;
    // The percentages are taken at the exact time, the counts at the whole minute: at 12.7 the
    // percentages are those of 12.7 and the counts those of minute 12.
    const int n = static_cast<int>(t);
    const float released = s.TotalPercentageReleased(t, true);
    const float absorbed = s.TotalPercentageAbsorbed(t, true);
    const float degraded = s.TotalPercentageDegraded(t, true);
    // Released below what is already absorbed and degraded flags a faulty scenario.
    const char* releasedSuffix = released >= absorbed + degraded ? "%" : "% !!!!!!";
    return {
        "Scenario : " + named.first,
        "Time : " + Text(t) + " min",
        "Released : " + Text(released) + releasedSuffix,
        "Absorbed : " + Text(absorbed) + "%",
        "Degraded : " + Text(degraded) + "%",
        "Eliminated : " + Text(s.TotalPercentageEliminated(t, true)) + "%",
        Rule,
        "Total particle released : " + std::to_string(s.TotalParticleReleased(n)),
        "Instant particle released : " + std::to_string(s.InstantParticleReleased(n)),
        Rule,
        "Total particle absorbed : " + std::to_string(s.TotalParticleAbsorbed(n)),
        "Instant particle absorbed : " + std::to_string(s.InstantParticleAbsorbed(n)),
        Rule,
        "Total particle degraded : " + std::to_string(s.TotalParticleDegraded(n)),
        "Instant particle degraded : " + std::to_string(s.InstantParticleDegraded(n)),
        Rule,
        "Total particle eliminated : " + std::to_string(s.TotalParticleEliminated(n)),
        " ->urinary : " + std::to_string(s.TotalParticleEliminatedUrinary(n)),
        "   Instant particle eliminated urinary : " +
            std::to_string(s.InstantParticleEliminatedUrinary(n)),
        " ->fecal : " + std::to_string(s.TotalParticleEliminatedFecal(n)),
        "   Instant particle eliminated fecal : " +
            std::to_string(s.InstantParticleEliminatedFecal(n)),
    };
}

void FormulaTesting::OnDebugOverlay() {
    // Without a slider the columns show minute 0.
    const float t = _slider ? _slider->value() : 0.0f;
    for (std::size_t i = 0; i < _scenarios.size(); ++i) {
        // Paracetamol's four on the top row, morphine's below.
        const float x = 100.0f + 400.0f * static_cast<float>(i % 4);
        const float y = i < 4 ? 50.0f : 550.0f;
        const auto rows = Rows(_scenarios[i], t);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // A column has 21 rows of 20 units, so one that starts at 50 ends at 470, clear of the
            // lower columns at 550. Adding rows to Rows uses up that gap.
            platform::DebugOverlay::Label({x, y + 20.0f * static_cast<float>(row), 400.0f, 20.0f},
                                          rows[row]);
        }
    }
}
