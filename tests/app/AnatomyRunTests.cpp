// The eight runs (two drugs, four galenic forms) through the real app scene, headless, watched
// minute by minute in both views: the routes the particles' itineraries need, where their looks
// change, and the dosage form reaching its organ before its drug is released there.
#include "AppRun.hpp"
#include "app/CompartmentDiagram.hpp"
#include "app/SceneCamera.hpp"

#include "particles/GalenicFormFollowPath.hpp"
#include "particles/OrganPath.hpp"
#include "particles/Particle.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/Renderer.hpp"
#include "platform/ui/UiTestHost.hpp"
#include "simulation/SimuManager.hpp"

#include "OrganCircuit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Assets::Sandbox::OrganPath;
using Quillon::Substance::DrugType;
using Quillon::Substance::EnumName;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::LifeStep;
using Quillon::Substance::OrganType;
using Quillon::Substance::ParticleState;

struct EightRun {
    DrugType drug;
    GalenicForm form;
};

void PrintTo(const EightRun& run, std::ostream* out) {
    *out << EnumName(run.drug) << ' ' << EnumName(run.form);
}

// The main-organ paths tagged `organ` that a particle on `from` reaches the way particles move
// on: through the connected paths tagged with that organ, connecting path after connecting path.
std::set<const OrganPath*> Reach(const OrganPath* from, OrganType organ) {
    std::set<const OrganPath*> found;
    std::set<const OrganPath*> seen;
    std::vector<const OrganPath*> open{from};
    while (!open.empty()) {
        const OrganPath* path = open.back();
        open.pop_back();
        for (const auto& next : path->AvailablePathsToOrgan(organ)) {
            if (!seen.insert(next.Get()).second) {
                continue;
            }
            if (next->isMainOrgan) {
                found.insert(next.Get());
            } else {
                open.push_back(next.Get());
            }
        }
    }
    return found;
}

// What the test follows of one particle.
struct Watch {
    Ref<Particle> particle;
    bool is2D = false;
    std::vector<LifeStep> steps;
    // The organs of the main-organ paths it has entered, in order.
    std::vector<OrganType> entered;
    const OrganPath* circuit = nullptr;
    const OrganPath* path = nullptr;
    ParticleState state = ParticleState::Liberated;
    std::set<ParticleState> looks;
    bool gone = false;
};

class AnatomyRunTest : public ::testing::TestWithParam<EightRun> {
protected:
    void SetUp() override {
        // The itineraries and the particles' passes are drawn at random: the same draws each run.
        Random::SetSeed(11);
        AppRun::Load(host);
        session = SimuManager::Instance().Get();
        ASSERT_NE(session, nullptr);
    }

    // The class entry's road to the run of the drug and form (no timed popup pauses it), at a
    // dose below the warning.
    void StartRun() {
        const EightRun run = GetParam();
        ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, run.drug, run.form));
        ASSERT_EQ(session->userMainBoardParams.galenicForm, run.form);
        ASSERT_EQ(session->userMainBoardParams.drugType, run.drug);
        ASSERT_NE(session->ThreeDParticleList, nullptr);
        ASSERT_NE(session->TwoDParticleList, nullptr);
    }

    std::vector<Watch> Watches() const {
        std::vector<Watch> watches;
        for (const auto* list :
             {session->TwoDParticleList.get(), session->ThreeDParticleList.get()}) {
            for (const Ref<Particle>& particle : *list) {
                Watch watch;
                watch.particle = particle;
                watch.is2D = particle->Is2D();
                watch.steps = particle->lifeSteps;
                watch.state = particle->ParticleState();
                watches.push_back(watch);
            }
        }
        return watches;
    }

    std::string Name(const Watch& watch) const {
        return std::string(watch.is2D ? "2D " : "3D ") +
               (watch.particle ? watch.particle->Object().Name() : std::string("particle"));
    }

    // Whether the organs entered are the itinerary's, in its order, up to the last entered.
    static bool FollowsItinerary(const Watch& watch) {
        if (watch.entered.size() > watch.steps.size()) {
            return false;
        }
        for (std::size_t i = 0; i < watch.entered.size(); ++i) {
            if (watch.entered[i] != watch.steps[i].organ) {
                return false;
            }
        }
        return true;
    }

    float DiagramScale() const {
        return host.Find("CompartmentDiagram")->GetTransform().LocalScale().x;
    }

    // Whether a point on a leg is already in the compartment the leg leads into, where the leg
    // goes on to the compartment's circuit.
    static bool InCompartment(const OrganPath& leg, Vector3 point) {
        for (const auto& next : leg.connectedPath) {
            if (next->isMainOrgan) {
                const auto [centre, radius] = CircuitAround(*next);
                if (Vector3::Distance(Vector3(point.x, point.y, centre.z), centre) < radius) {
                    return true;
                }
            }
        }
        return false;
    }

    // How far a point is from a path's line, seen from the camera (depth left out).
    static float AwayFrom(const OrganPath& path, Vector3 point) {
        const auto& points = path.path->Waypoints();
        float nearest = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector3 a(points[i - 1].x, points[i - 1].y, 0);
            const Vector3 b(points[i].x, points[i].y, 0);
            const Vector3 p(point.x, point.y, 0);
            const Vector3 ab = b - a;
            const float length = Vector3::Dot(ab, ab);
            const float t =
                length > 0 ? std::clamp(Vector3::Dot(p - a, ab) / length, 0.0f, 1.0f) : 0;
            nearest = std::min(nearest, Vector3::Distance(p, a + ab * t));
        }
        return nearest;
    }

    // A state's look appears in the organ where the state happens, on the frame it appears.
    void CheckNewLook(const Watch& watch, ParticleState state, const OrganPath& path) {
        const std::string where = Name(watch) + " turned " + std::string(EnumName(state)) + " on " +
                                  path.Object().Name() + " at minute " +
                                  std::to_string(static_cast<int>(session->curDuration));
        EXPECT_TRUE(path.isMainOrgan) << where << ": on the way, not in an organ";
        switch (state) {
        case ParticleState::Absorbed:
            EXPECT_EQ(path.organ, OrganType::Circulation) << where;
            break;
        case ParticleState::Degraded:
            EXPECT_EQ(path.organ, OrganType::Liver) << where;
            break;
        case ParticleState::Eliminated:
            EXPECT_TRUE(path.organ == OrganType::Bladder || path.organ == OrganType::Colon)
                << where;
            EXPECT_EQ(watch.entered.size(), watch.steps.size())
                << where << ": before the organ of its last step";
            break;
        default:
            ADD_FAILURE() << where << ": a look no place gives";
        }
    }

    void Observe(std::vector<Watch>& watches) {
        const float minute = session->curDuration;
        for (Watch& watch : watches) {
            if (watch.gone) {
                continue;
            }
            Particle* particle = watch.particle.Get();
            if (particle == nullptr || particle->IsBeingDestroyed()) {
                watch.gone = true;
                EXPECT_EQ(watch.entered.size(), watch.steps.size())
                    << Name(watch) << " left before the end of its itinerary";
                continue;
            }
            const OrganPath* path = particle->CurrentPath();
            ASSERT_NE(path, nullptr) << Name(watch) << " stopped: no route on at minute " << minute;
            if (path->isMainOrgan && path != watch.circuit) {
                watch.circuit = path;
                watch.entered.push_back(path->organ);
                EXPECT_TRUE(FollowsItinerary(watch))
                    << Name(watch) << " entered " << path->Object().Name() << " as its step "
                    << watch.entered.size() << " at minute " << minute;
            }
            // From its second frame on a leg, once it has moved there from where it left.
            const bool stillOn = path == watch.path;
            watch.path = path;
            if (watch.is2D && !path->isMainOrgan && watch.circuit != nullptr && stillOn &&
                !InCompartment(*path, particle->GetTransform().WorldPosition())) {
                const Vector3 at = particle->GetTransform().WorldPosition();
                EXPECT_LT(AwayFrom(*path, at), DiagramArrowRadius * DiagramScale())
                    << Name(watch) << " outside its arrow on " << path->Object().Name()
                    << " at minute " << minute;
            }
            const ParticleState state = particle->ParticleState();
            if (minute < watch.steps.front().timeCode) {
                EXPECT_EQ(state, ParticleState::Liberated)
                    << Name(watch) << " before its release at minute " << minute;
                EXPECT_FALSE(particle->GetRenderer()->Enabled())
                    << Name(watch) << " shown before its release at minute " << minute;
            }
            if (state != watch.state) {
                CheckNewLook(watch, state, *path);
                watch.state = state;
                watch.looks.insert(state);
            }
        }
    }

    // The dosage form of the view, when the first particle is released: in the organ where it
    // is released, around that organ's circuit.
    void CheckFormArrived(bool is2D, float firstRelease) {
        const EightRun run = GetParam();
        const std::string name = std::string(EnumName(run.drug)) + "." +
                                 std::string(EnumName(run.form)) + (is2D ? ".2D" : ".3D");
        const auto* form =
            host.FindComponent<GalenicFormFollowPath>("Initializers/" + name + "/GalenicForm");
        ASSERT_NE(form, nullptr) << name << " has no dosage form";
        EXPECT_GE(form->TravelTime(), firstRelease) << name << " leaves before its drug";
        const auto* start =
            host.FindComponent<OrganPath>(std::string(is2D ? "CompartmentDiagram" : "Anatomy") +
                                          "/Paths/Start" + std::string(EnumName(run.form)));
        ASSERT_NE(start, nullptr);
        ASSERT_EQ(start->connectedPath.size(), 1u);
        const auto& circuit = start->connectedPath[0]->path->Waypoints();
        Vector3 centre;
        for (const Vector3& point : circuit) {
            centre += point / static_cast<float>(circuit.size());
        }
        float radius = 0;
        for (const Vector3& point : circuit) {
            radius = std::max(radius, Vector3::Distance(point, centre));
        }
        // Within the circuit, or a little beyond a small one.
        const float scale =
            host.Find(is2D ? "CompartmentDiagram" : "Anatomy")->GetTransform().LocalScale().x;
        EXPECT_LT(Vector3::Distance(form->GetTransform().WorldPosition(), centre),
                  std::max(radius * 1.5f, 0.3f * scale))
            << name << " is not in its organ at minute " << session->curDuration
            << ", when its first particle is released";
    }

    UiTestHost host;
    SimuManager* session = nullptr;
};

// Every way from one organ to the next that an itinerary takes (and from the place of
// administration to the first organ) has a route in both views and an arrow in the diagram.
TEST_P(AnatomyRunTest, EveryStepOfEveryItineraryHasARouteAndAnArrow) {
    StartRun();
    const GalenicForm form = GetParam().form;
    std::set<std::pair<OrganType, OrganType>> transitions;
    for (const Watch& watch : Watches()) {
        ASSERT_FALSE(watch.steps.empty());
        const auto* start = host.FindComponent<OrganPath>(
            std::string(watch.is2D ? "CompartmentDiagram" : "Anatomy") + "/Paths/Start" +
            std::string(EnumName(form)));
        ASSERT_NE(start, nullptr);
        std::set<const OrganPath*> at = Reach(start, watch.steps.front().organ);
        EXPECT_FALSE(at.empty()) << Name(watch) << ": no way in to "
                                 << EnumName(watch.steps.front().organ);
        transitions.insert({OrganType::Lib, watch.steps.front().organ});
        for (std::size_t i = 1; i < watch.steps.size() && !at.empty(); ++i) {
            const OrganType organ = watch.steps[i].organ;
            transitions.insert({watch.steps[i - 1].organ, organ});
            std::set<const OrganPath*> next;
            for (const OrganPath* circuit : at) {
                const auto reached = Reach(circuit, organ);
                next.insert(reached.begin(), reached.end());
            }
            EXPECT_FALSE(next.empty())
                << Name(watch) << ": no route from " << EnumName(watch.steps[i - 1].organ) << " to "
                << EnumName(organ);
            at = std::move(next);
        }
    }
    for (const auto& [from, to] : transitions) {
        const std::string arrow = "CompartmentDiagram/Arrows/" + std::string(EnumName(from)) +
                                  "To" + std::string(EnumName(to));
        const auto* drawn = host.FindComponent<Renderer>(arrow);
        EXPECT_TRUE(drawn != nullptr && drawn->Enabled()) << "no arrow " << arrow;
    }
}

// Minute by minute in both views, the whole run: every particle enters the organs of its
// itinerary in order and nothing else; it looks released until it is in the circulation, the
// liver, or the organ of its last step, where it takes the look of what happens there; and
// the dosage form is in the organ of release before the first particle is released.
TEST_P(AnatomyRunTest, ParticlesFollowTheirItinerariesAndChangeLookInTheirOrgans) {
    StartRun();
    std::vector<Watch> watches = Watches();
    ASSERT_EQ(watches.size(), 100u);
    float firstRelease = watches.front().steps.front().timeCode;
    for (const Watch& watch : watches) {
        firstRelease = std::min(firstRelease, watch.steps.front().timeCode);
    }
    bool formChecked = false;
    const float maxDuration = session->maxDuration;
    int frames = 0;
    while (session->curDuration < maxDuration && frames < 5000) {
        host.Step(0.1f, 1);
        ++frames;
        if (!formChecked && session->curDuration >= firstRelease) {
            formChecked = true;
            CheckFormArrived(false, firstRelease);
            CheckFormArrived(true, firstRelease);
        }
        Observe(watches);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_TRUE(formChecked) << "minute " << session->curDuration << " after " << frames
                             << " frames";
    // Most particles that go through the circulation or the liver take the look of what happens
    // there (a look changing too late in its organ would rarely show), and every particle that
    // ends its life in the bladder or the colon looks eliminated before it goes.
    for (const auto& [organ, look] : {std::pair{OrganType::Circulation, ParticleState::Absorbed},
                                      std::pair{OrganType::Liver, ParticleState::Degraded}}) {
        int through = 0, shown = 0;
        for (const Watch& watch : watches) {
            const auto in = std::find(watch.entered.begin(), watch.entered.end(), organ);
            if (in != watch.entered.end() && in + 1 != watch.entered.end()) {
                ++through;
                shown += watch.looks.count(look) > 0 ? 1 : 0;
            }
        }
        EXPECT_GE(shown * 2, through) << shown << " of " << through << " particles through "
                                      << EnumName(organ) << " took its look";
    }
    for (const Watch& watch : watches) {
        const OrganType last = watch.steps.back().organ;
        // A particle of one step only ends where it is released, before it is.
        if (watch.gone && watch.steps.size() > 1 &&
            (last == OrganType::Bladder || last == OrganType::Colon)) {
            EXPECT_EQ(watch.looks.count(ParticleState::Eliminated), 1u)
                << Name(watch) << " went without looking eliminated";
        }
    }
    // Whatever is due well before the end of the run has been reached.
    for (const Watch& watch : watches) {
        const auto due =
            std::count_if(watch.steps.begin(), watch.steps.end(),
                          [&](const LifeStep& s) { return s.timeCode < maxDuration - 120; });
        EXPECT_GE(static_cast<long>(watch.entered.size()), static_cast<long>(due))
            << Name(watch) << " is late on its itinerary";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EightRuns, AnatomyRunTest,
    ::testing::Values(EightRun{DrugType::Patarémacol, GalenicForm::Tablet},
                      EightRun{DrugType::Phormine, GalenicForm::Tablet},
                      EightRun{DrugType::Patarémacol, GalenicForm::Gastro_Resistant_Tablet},
                      EightRun{DrugType::Phormine, GalenicForm::Gastro_Resistant_Tablet},
                      EightRun{DrugType::Patarémacol, GalenicForm::Suppository},
                      EightRun{DrugType::Phormine, GalenicForm::Suppository},
                      EightRun{DrugType::Patarémacol, GalenicForm::Intravenous_Injection},
                      EightRun{DrugType::Phormine, GalenicForm::Intravenous_Injection}));

} // namespace

namespace {

// Turned by a drag and brought closer by a pinch while the run is paused, the model keeps its
// particles on its organs: they belong to the model's frame, not to the scene's.
TEST(AnatomyModelTest, TurningAndZoomingThePausedModelKeepsItsParticlesOnTheirOrgans) {
    UiTestHost host;
    AppRun::Open(host, {.frames = 60});
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(host.Click("Canvas/Simulation/Controls/PauseButton"));
    ASSERT_EQ(session->timeMultiplier, 0.0f);
    const Transform& model = host.Find("Anatomy")->GetTransform();
    const Quaternion before = model.LocalRotation();
    const Vector3 near = model.LocalPosition();
    // A short drag: with the spin that follows its release, a long one can come round to
    // nearly the pose it started from.
    ASSERT_TRUE(host.Drag("Canvas/Simulation/ModelDragArea", {0.4f, 0.5f}, {0.6f, 0.5f}, 10));
    host.TwoFingerTouch({700, 500}, {800, 500}, {600, 500}, {900, 500}, 10);
    host.Step(0.1f, 20);
    EXPECT_LT(std::abs(Quaternion::Dot(before, model.LocalRotation())), 0.95f) << "not turned";
    EXPECT_NE(model.LocalPosition().z, near.z) << "not brought closer";
    int checked = 0;
    for (const Ref<Particle>& particle : *session->ThreeDParticleList) {
        const OrganPath* path = particle->CurrentPath();
        if (path == nullptr || !path->isMainOrgan) {
            continue;
        }
        const auto [centre, radius] = CircuitAround(*path);
        // The wobble reaches a world unit beyond the circuit.
        EXPECT_LT(Vector3::Distance(particle->GetTransform().WorldPosition(), centre),
                  radius + 1.5f)
            << particle->Object().Name() << " left behind by " << path->Object().Name();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

} // namespace
