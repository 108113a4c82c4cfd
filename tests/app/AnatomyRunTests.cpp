// The eight runs (two drugs, four galenic forms) through the real app scene, headless, watched
// minute by minute in both views: the routes the particles' itineraries need, where their looks
// change, and the dosage form reaching its organ before its drug is released there.
#include "AppPages.hpp"
#include "AppRun.hpp"
#include "app/AppScreens.hpp"
#include "app/views/Anatomy.hpp"
#include "app/views/CompartmentDiagram.hpp"
#include "app/views/FadeOverlappingLabels.hpp"
#include "app/views/SceneCamera.hpp"
#include "app/views/SceneFrame.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/TextLayout.hpp"
#include "platform/ui/LayoutRect.hpp"
#include "platform/ui/TextLabel.hpp"
#include "widgets/controller/ScrollWheelOrganZoom.hpp"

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
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;

// How many particles of a view may show a look that the itineraries give at that minute to more
// or fewer: each look comes from 4 minutes before its step to 4 after, with the pass times the
// particles draw at random, so that of a few particles whose steps share a minute up to half may
// show their look before it or after it.
constexpr int LookCountTolerance = 3;
using AppPages::SimulationPage;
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

// The places of the diagram, each a disc seen from the camera, and its arrows.
struct Diagram {
    struct Disc {
        std::string name;
        Vector3 centre;
        Vector2 radii;
    };
    std::vector<Disc> discs;
    // Each arrow's ends, and its name.
    std::vector<std::pair<std::string, std::pair<Vector3, Vector3>>> arrows;
    float scale = 1;

    explicit Diagram(UiTestHost& host) {
        const Transform& root = host.Find("CompartmentDiagram")->GetTransform();
        scale = root.LocalScale().x;
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const SceneObject& child = root.GetChild(i).Object();
            const Renderer* renderer = child.GetComponent<Renderer>();
            if (renderer == nullptr || !renderer->mesh) {
                continue;
            }
            Vector2 r;
            for (const Vector3& v : renderer->mesh->vertices) {
                r = Vector2(std::max(r.x, std::abs(v.x)), std::max(r.y, std::abs(v.y)));
            }
            discs.push_back({child.Name(), child.GetTransform().WorldPosition(), r * scale});
        }
        const Transform& arrowsRoot = host.Find("CompartmentDiagram/Arrows")->GetTransform();
        for (std::size_t i = 0; i < arrowsRoot.ChildCount(); ++i) {
            const SceneObject& arrow = arrowsRoot.GetChild(i).Object();
            const auto& vertices = arrow.GetComponent<Renderer>()->mesh->vertices;
            // The tube's two rings of 16 sides, each closed by a seventeenth vertex.
            Vector3 a, b;
            for (int k = 0; k < 16; ++k) {
                a += vertices[static_cast<std::size_t>(k)] / 16.0f;
                b += vertices[17 + static_cast<std::size_t>(k)] / 16.0f;
            }
            // On to the tip of its head.
            b += (b - a).Normalized() * 0.3f;
            arrows.push_back({arrow.Name(), {root.TransformPoint(a), root.TransformPoint(b)}});
        }
    }

    // The disc a point is in, seen from the camera, or "".
    std::string DiscAt(Vector3 point, float inset = 0) const {
        for (const Disc& disc : discs) {
            const float x = (point.x - disc.centre.x) / (disc.radii.x - inset);
            const float y = (point.y - disc.centre.y) / (disc.radii.y - inset);
            if (x * x + y * y <= 1) {
                return disc.name;
            }
        }
        return "";
    }

    // How far from the nearest arrow's line, seen from the camera.
    float FromArrows(Vector3 point) const {
        float nearest = 1e9f;
        for (const auto& [name, ends] : arrows) {
            const Vector2 a(ends.first.x, ends.first.y), b(ends.second.x, ends.second.y);
            const Vector2 p(point.x, point.y);
            const Vector2 ab = b - a;
            const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
            nearest = std::min(nearest, Vector2::Distance(p, a + ab * t));
        }
        return nearest;
    }
};

std::vector<Vector3> Along(const OrganPath& path, float step) {
    std::vector<Vector3> points;
    const float length = path.path->TotalLength();
    for (float d = 0; d <= length; d += step) {
        points.push_back(path.path->Evaluate(d, true).position);
    }
    return points;
}

// The look a step gives: released where the drug is released, absorbed in the blood, degraded
// in the liver, eliminated in the bladder or the colon.
ParticleState LookOf(const std::vector<LifeStep>& steps, std::size_t i) {
    switch (steps[i].organ) {
    case OrganType::Circulation:
        return ParticleState::Absorbed;
    case OrganType::Liver:
        return ParticleState::Degraded;
    case OrganType::Bladder:
        return ParticleState::Eliminated;
    case OrganType::Colon:
        return i == 0 ? ParticleState::Liberated : ParticleState::Eliminated;
    default:
        return ParticleState::Liberated;
    }
}

// The look the itinerary gives at a minute: that of the last step reached; none before release.
int ExpectedLook(const std::vector<LifeStep>& steps, float minute) {
    int look = -1;
    for (std::size_t i = 0; i < steps.size() && steps[i].timeCode <= minute; ++i) {
        look = static_cast<int>(LookOf(steps, i));
    }
    return look;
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
    // The minute each step's look first showed (the first step's: when it was shown), or -1.
    std::vector<float> lookedAt;
    bool gone = false;
};

constexpr ParticleState States[] = {ParticleState::Liberated, ParticleState::Absorbed,
                                    ParticleState::Degraded, ParticleState::Eliminated};

class AnatomyRunTest : public ::testing::TestWithParam<EightRun> {
protected:
    void SetUp() override {
        // The particles' passes are drawn at random: the same draws each run.
        Random::SetSeed(13);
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
        diagram.emplace(host);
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
                watch.lookedAt.assign(watch.steps.size(), -1.0f);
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

    // The circuit a particle on `path` is in or is heading into.
    static const OrganPath* CircuitOf(const OrganPath& path) {
        if (path.isMainOrgan) {
            return &path;
        }
        for (const auto& next : path.connectedPath) {
            if (next->isMainOrgan) {
                return next.Get();
            }
        }
        return nullptr;
    }

    // Whether a point of the world is inside the organ a circuit lies in: in the diagram, the
    // disc around the circuit; in the anatomy, the organ's volume or the digestive tract's tube,
    // in the model's frame, with the wobble's reach.
    bool InOrgan(const OrganPath& circuit, Vector3 world, bool is2D) const {
        // A point of the circuit tells which organ it lies in: a tract's circuit goes round
        // none of its points.
        const Vector3 centre = circuit.path->Waypoints().front();
        if (is2D) {
            const Transform& diagram = host.Find("CompartmentDiagram")->GetTransform();
            for (std::size_t i = 0; i < diagram.ChildCount(); ++i) {
                const SceneObject* disc = &diagram.GetChild(i).Object();
                const Renderer* renderer = disc->GetComponent<Renderer>();
                if (renderer == nullptr || !renderer->mesh || disc->Name() == "Arrows" ||
                    disc->Name() == "Paths") {
                    continue;
                }
                if (InDisc(*disc, *renderer, centre) && InDisc(*disc, *renderer, world)) {
                    return true;
                }
            }
            return false;
        }
        const Transform& model = host.Find("Anatomy")->GetTransform();
        const Vector3 at = model.InverseTransformPoint(world);
        const float wobble = Wobble / SceneCamera::WorldScale;
        for (const OrganVolume& volume : OrganVolumes()) {
            if (volume.organ == circuit.organ && volume.Contains(at, wobble)) {
                return true;
            }
        }
        for (const AnatomyTube& tube : AnatomyTubes()) {
            if (tube.organ == circuit.organ && tube.DistanceFromAxis(at) <= tube.radius + wobble) {
                return true;
            }
        }
        return false;
    }

    // Seen from the camera, within the disc's outline.
    static bool InDisc(const SceneObject& disc, const Renderer& renderer, Vector3 world) {
        Vector3 radii;
        for (const Vector3& vertex : renderer.mesh->vertices) {
            radii = Vector3(std::max(radii.x, std::abs(vertex.x)),
                            std::max(radii.y, std::abs(vertex.y)), 0);
        }
        const Vector3 local = disc.GetTransform().InverseTransformPoint(world);
        const float x = local.x / radii.x;
        const float y = local.y / radii.y;
        return x * x + y * y <= 1.0f;
    }

    // A step's look shows in the organ of the step: on its circuit, or on the part of the route
    // into it that lies inside the organ.
    void CheckWhere(const Watch& watch, std::size_t step, const Particle& particle) {
        const OrganPath* path = particle.CurrentPath();
        const std::string where = Name(watch) + " took the look of its step " +
                                  std::to_string(step) + " (" +
                                  std::string(EnumName(watch.steps[step].organ)) + ") on " +
                                  (path ? path->Object().Name() : std::string("no path")) +
                                  " at minute " + std::to_string(int(session->curDuration));
        ASSERT_NE(path, nullptr) << where;
        const OrganPath* circuit = CircuitOf(*path);
        ASSERT_NE(circuit, nullptr) << where;
        EXPECT_EQ(circuit->organ, watch.steps[step].organ) << where;
        EXPECT_TRUE(InOrgan(*circuit, particle.GetTransform().WorldPosition(), watch.is2D))
            << where << ": outside the organ";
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
                ADD_FAILURE() << Name(watch) << " left the view at minute " << minute;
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
            // On the way in the diagram, it is in the arrows or the discs.
            if (watch.is2D && !path->isMainOrgan && path == watch.path &&
                path->Object().Name().rfind("Start", 0) != 0) {
                const Vector3 at = particle->GetTransform().WorldPosition();
                if (diagram->DiscAt(at, -0.05f * diagram->scale).empty() &&
                    diagram->FromArrows(at) > DiagramArrowRadius * diagram->scale) {
                    ADD_FAILURE() << Name(watch) << " outside the arrows on "
                                  << path->Object().Name() << " at minute " << minute;
                    watch.gone = true;
                    continue;
                }
            }
            watch.path = path;
            // Going round an organ, it is inside it, wobble and all.
            if (path->isMainOrgan && particle->IsLiberated() &&
                !InOrgan(*path, particle->GetTransform().WorldPosition(), watch.is2D)) {
                ADD_FAILURE() << Name(watch) << " outside " << path->Object().Name()
                              << " at minute " << minute;
                watch.gone = true;
                continue;
            }
            const ParticleState state = particle->ParticleState();
            // The other view's particles are hidden, not their release.
            const bool shown = particle->IsLiberated();
            if (minute < watch.steps.front().timeCode) {
                EXPECT_FALSE(shown || particle->GetRenderer()->Enabled())
                    << Name(watch) << " shown before its release at minute " << minute;
            }
            if (watch.lookedAt[0] < 0 && shown) {
                watch.lookedAt[0] = minute;
                EXPECT_EQ(state, LookOf(watch.steps, 0))
                    << Name(watch) << " shown with another look than its release's";
                CheckWhere(watch, 0, *particle);
            }
            if (state != watch.state) {
                // The next step whose look it is, after the last one shown.
                std::size_t next = 1;
                while (next < watch.steps.size() && watch.lookedAt[next] >= 0) {
                    ++next;
                }
                if (next < watch.steps.size() && LookOf(watch.steps, next) == state) {
                    watch.lookedAt[next] = minute;
                    CheckWhere(watch, next, *particle);
                } else {
                    ADD_FAILURE() << Name(watch) << " took the look " << EnumName(state)
                                  << " at minute " << minute << ", which no step gives then";
                }
                watch.state = state;
            }
        }
    }

    // Per view and per look, the particles shown with it against those the itineraries give it.
    void CountLooks(const std::vector<Watch>& watches, int worst[2][4]) const {
        const float minute = session->curDuration;
        int shown[2][4] = {};
        int expected[2][4] = {};
        for (const Watch& watch : watches) {
            const Particle* particle = watch.particle.Get();
            if (particle == nullptr || minute < watch.steps.front().timeCode) {
                continue;
            }
            ++shown[watch.is2D][static_cast<int>(particle->ParticleState())];
            const int look = ExpectedLook(watch.steps, minute);
            if (look >= 0) {
                ++expected[watch.is2D][look];
            }
        }
        for (int view = 0; view < 2; ++view) {
            for (int look = 0; look < 4; ++look) {
                worst[view][look] =
                    std::max(worst[view][look], std::abs(shown[view][look] - expected[view][look]));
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
        ASSERT_GE(start->connectedPath.size(), 1u);
        const auto [centre, radius] = CircuitAround(*start->connectedPath[0]);
        // Within the circuit, or a little beyond a small one.
        const float scale =
            host.Find(is2D ? "CompartmentDiagram" : "Anatomy")->GetTransform().LocalScale().x;
        EXPECT_LT(Vector3::Distance(form->GetTransform().WorldPosition(), centre),
                  std::max(radius * 1.5f, 0.3f * scale))
            << name << " is not in its organ at minute " << session->curDuration
            << ", when its first particle is released";
    }

    // A particle's wobble reaches a world unit from its path.
    static constexpr float Wobble = 1.05f;
    UiTestHost host;
    SimuManager* session = nullptr;
    std::optional<Diagram> diagram;
};

// Every way from one organ to the next that an itinerary takes (and from the place of
// administration to the first organ) has a route in both views.
TEST_P(AnatomyRunTest, EveryStepOfEveryItineraryHasARoute) {
    StartRun();
    const GalenicForm form = GetParam().form;
    for (const Watch& watch : Watches()) {
        ASSERT_FALSE(watch.steps.empty());
        const auto* start = host.FindComponent<OrganPath>(
            std::string(watch.is2D ? "CompartmentDiagram" : "Anatomy") + "/Paths/Start" +
            std::string(EnumName(form)));
        ASSERT_NE(start, nullptr);
        std::set<const OrganPath*> at = Reach(start, watch.steps.front().organ);
        EXPECT_FALSE(at.empty()) << Name(watch) << ": no way in to "
                                 << EnumName(watch.steps.front().organ);
        for (std::size_t i = 1; i < watch.steps.size() && !at.empty(); ++i) {
            const OrganType organ = watch.steps[i].organ;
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
}

// Minute by minute at the app's pace, the whole run, in each view apart: every particle enters
// the organs of its itinerary in order and nothing else; it shows at its release, and each
// step's look shows in the step's organ within ten minutes of the step's minute, none skipped;
// in each view the particles showing each look are as many as the itineraries give, within a
// few, at every minute; and the dosage form is in the organ of release before the first
// particle is released.
TEST_P(AnatomyRunTest, EachStepsLookShowsOnTimeInItsOrganInBothViews) {
    StartRun();
    std::vector<Watch> watches = Watches();
    ASSERT_EQ(watches.size(), 100u);
    float firstRelease = watches.front().steps.front().timeCode;
    for (const Watch& watch : watches) {
        firstRelease = std::min(firstRelease, watch.steps.front().timeCode);
    }
    bool formChecked = false;
    const float maxDuration = session->maxDuration;
    int worst[2][4] = {};
    float counted = -1;
    int frames = 0;
    while (session->curDuration < maxDuration && frames < 20000) {
        // The app's pace: 60 frames a second at its speed.
        host.Step(1.0f / 60.0f, 1);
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
        if (session->curDuration != counted && session->curDuration >= 10 &&
            session->curDuration <= maxDuration - 10) {
            counted = session->curDuration;
            CountLooks(watches, worst);
        }
    }
    EXPECT_TRUE(formChecked) << "minute " << session->curDuration << " after " << frames
                             << " frames";
    for (const Watch& watch : watches) {
        for (std::size_t i = 0; i < watch.steps.size(); ++i) {
            if (watch.steps[i].timeCode > maxDuration - 10) {
                break;
            }
            EXPECT_GE(watch.lookedAt[i], 0.0f)
                << Name(watch) << ": the look of its step " << i << " at minute "
                << watch.steps[i].timeCode << " never showed";
            if (watch.lookedAt[i] >= 0.0f) {
                EXPECT_LE(std::abs(watch.lookedAt[i] - watch.steps[i].timeCode), 10.0f)
                    << Name(watch) << ": the look of its step " << i << " at minute "
                    << watch.steps[i].timeCode << " showed at minute " << watch.lookedAt[i];
            }
        }
    }
    for (int view = 0; view < 2; ++view) {
        for (int look = 0; look < 4; ++look) {
            EXPECT_LE(worst[view][look], LookCountTolerance)
                << (view ? "2D " : "3D ") << EnumName(States[look])
                << ": the particles showing it differ from the itineraries by "
                << worst[view][look];
        }
    }
}

// A whole dose released at once spreads round its organ from the first minutes: at minute 3 of
// every run, in each view, at most three in five shown particles are more than half covered by
// another (nine in ten were, when a whole injection's fifty went round the heart in a bunch).
TEST_P(AnatomyRunTest, ADoseReleasedAtOnceSpreadsRoundItsOrgan) {
    StartRun();
    const Camera* camera = host.FindComponent<Camera>("Main Camera");
    ASSERT_NE(camera, nullptr);
    while (session->curDuration < 3) {
        host.Step(1.0f / 60.0f, 1);
    }
    for (const auto* list : {session->TwoDParticleList.get(), session->ThreeDParticleList.get()}) {
        struct Seen {
            Vector2 at;
            float radius;
        };
        std::vector<Seen> seen;
        for (const Ref<Particle>& particle : *list) {
            if (!particle->IsLiberated()) {
                continue;
            }
            const Vector3 world = particle->GetTransform().WorldPosition();
            const Vector3 a = SceneFrame::ScreenPoint(*camera, world);
            const float r = particle->GetTransform().LossyScale().x * ParticleRadius;
            const Vector3 b = SceneFrame::ScreenPoint(*camera, world + Vector3(r, 0, 0));
            seen.push_back({{a.x, a.y}, Vector2::Distance({a.x, a.y}, {b.x, b.y})});
        }
        // Two discs of one radius r cover half of each other 0.81 r apart.
        int covered = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (std::size_t j = 0; j < seen.size(); ++j) {
                if (i != j && Vector2::Distance(seen[i].at, seen[j].at) < 0.81f * seen[i].radius) {
                    ++covered;
                    break;
                }
            }
        }
        EXPECT_LE(covered * 5, static_cast<int>(seen.size()) * 3)
            << (list == session->TwoDParticleList.get() ? "2D: " : "3D: ") << covered << " of "
            << seen.size() << " shown particles more than half covered at minute 3";
    }
}

// The share of the smaller of two discs that the other covers.
float CoveredShare(Vector2 a, float ra, Vector2 b, float rb) {
    const float d = Vector2::Distance(a, b);
    const float small = std::min(ra, rb);
    if (d >= ra + rb) {
        return 0.0f;
    }
    if (d <= std::abs(ra - rb)) {
        return 1.0f;
    }
    const float lens =
        ra * ra * std::acos(std::clamp((d * d + ra * ra - rb * rb) / (2 * d * ra), -1.0f, 1.0f)) +
        rb * rb * std::acos(std::clamp((d * d + rb * rb - ra * ra) / (2 * d * rb), -1.0f, 1.0f)) -
        0.5f * std::sqrt(
                   std::max(0.0f, (-d + ra + rb) * (d + ra - rb) * (d - ra + rb) * (d + ra + rb)));
    return lens / (3.14159265f * small * small);
}

TEST(CoveredShareTest, HalfADiscAtEightTenthsOfItsRadius) {
    EXPECT_NEAR(CoveredShare({0, 0}, 1, {0.808f, 0}, 1), 0.5f, 0.002f);
    EXPECT_EQ(CoveredShare({0, 0}, 1, {2.1f, 0}, 1), 0.0f);
    EXPECT_EQ(CoveredShare({0, 0}, 2, {0.5f, 0}, 1), 1.0f);
}

// Each shown particle can be seen: at minutes 3 and 60, in the middle and at the end of every
// run, in each view as it is shown, no shown particle resting in an organ has more than half of
// its disc (as drawn on the screen) covered by another one resting or on its way in that organ;
// and in the diagram no particle covers a compartment's name.
TEST_P(AnatomyRunTest, EveryShownParticleCanBeSeenInBothViews) {
    StartRun();
    const Camera* camera = host.FindComponent<Camera>("Main Camera");
    ASSERT_NE(camera, nullptr);
    const SceneObject* names = host.Find(SimulationPage::DiagramLabels);
    ASSERT_NE(names, nullptr);
    const float end = session->maxDuration;
    std::size_t shown = 0;
    for (const float minute : {3.0f, 60.0f, std::floor(end / 2), end - 2}) {
        while (session->curDuration < minute) {
            host.Step(1.0f / 60.0f, 1);
        }
        session->PauseSimu();
        for (const bool is2D : {true, false}) {
            SCOPED_TRACE(std::string(is2D ? "2D" : "3D") + " at minute " +
                         std::to_string(static_cast<int>(session->curDuration)));
            ASSERT_TRUE(host.Click(is2D ? SimulationPage::CompartmentalButton
                                        : SimulationPage::OrganicButton));
            host.Step(1.0f / 60.0f, 2);
            struct Seen {
                std::string name;
                Vector2 at;
                float radius;
                // Resting in an organ, or on its way in it: not passing along a vessel or
                // through another organ.
                bool inOrgan;
                bool resting;
            };
            std::vector<Seen> seen;
            for (const Ref<Particle>& particle :
                 *(is2D ? session->TwoDParticleList : session->ThreeDParticleList)) {
                const Renderer* renderer = particle->GetRenderer();
                if (renderer == nullptr || !renderer->Enabled()) {
                    continue;
                }
                // The shapes of the four looks cover about a disc's area: the disc of the same
                // area as the drawn shape.
                const auto& v = renderer->mesh->vertices;
                const auto& index = renderer->mesh->indices;
                float area = 0;
                for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
                    area +=
                        Vector3::Cross(v[index[t + 1]] - v[index[t]], v[index[t + 2]] - v[index[t]])
                            .Magnitude() /
                        2;
                }
                const float drawn = std::sqrt(area / 3.14159265f);
                const Vector3 world = particle->GetTransform().WorldPosition();
                const Vector3 a = SceneFrame::ScreenPoint(*camera, world);
                const Vector3 b = SceneFrame::ScreenPoint(
                    *camera, world + camera->GetTransform().Right() *
                                         (particle->GetTransform().LossyScale().x * drawn));
                const OrganPath* path = particle->CurrentPath();
                const OrganPath* circuit = CircuitOf(*path);
                seen.push_back(
                    {particle->Object().Name() + " on " + path->Object().Name(),
                     {a.x, a.y},
                     Vector2::Distance({a.x, a.y}, {b.x, b.y}),
                     path->isMainOrgan || (circuit != nullptr && InOrgan(*circuit, world, is2D)),
                     // Its first movement step there takes it to its place.
                     path->isMainOrgan && particle->TimeOnThisSection() > 0});
            }
            shown += seen.size();
            for (std::size_t i = 0; i < seen.size(); ++i) {
                for (std::size_t j = i + 1; j < seen.size(); ++j) {
                    // Two on their way together part as they go on.
                    if (!seen[i].inOrgan || !seen[j].inOrgan ||
                        (!seen[i].resting && !seen[j].resting)) {
                        continue;
                    }
                    EXPECT_LE(CoveredShare(seen[i].at, seen[i].radius, seen[j].at, seen[j].radius),
                              0.5f)
                        << seen[i].name << " and " << seen[j].name << " cover each other, at "
                        << seen[i].at.x << "," << seen[i].at.y << " and " << seen[j].at.x << ","
                        << seen[j].at.y;
                }
            }
            if (!is2D) {
                continue;
            }
            // The names' lines as drawn, from their first letter's ink to their last's.
            const Transform& labels = names->GetTransform();
            ASSERT_GE(labels.ChildCount(), 8u);
            for (std::size_t k = 0; k < labels.ChildCount(); ++k) {
                const SceneObject& label = labels.GetChild(k).Object();
                const auto layout = label.GetComponent<TextLabel>()->Layout();
                ASSERT_TRUE(layout) << label.Name();
                for (const TextLine& line : layout->lines) {
                    float left = 1e9f, right = -1e9f;
                    for (const LaidGlyph& glyph : line.glyphs) {
                        if (glyph.width > 0) {
                            left = std::min(left, glyph.x);
                            right = std::max(right, glyph.x + glyph.width);
                        }
                    }
                    for (const Seen& particle : seen) {
                        const Vector2 nearest(
                            std::clamp(particle.at.x, left, right),
                            std::clamp(particle.at.y, line.top, line.top + line.height));
                        EXPECT_GE(Vector2::Distance(nearest, particle.at), particle.radius)
                            << particle.name << " covers the name " << label.Name();
                    }
                }
            }
        }
        session->ResumeSimu();
    }
    EXPECT_GT(shown, 0u);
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

// The diagram tells the anatomy's story: what comes from the stomach or the intestine goes
// through the liver before the circulation, the bile from the circulation through the liver to
// the colon, the rectum's lower veins straight to the circulation; every route runs inside the
// arrows and the discs; no arrow crosses a disc it does not join.
TEST(DiagramTest, RoutesGoAlongTheArrowsThroughThePlacesTheAnatomyGoesThrough) {
    UiTestHost host;
    AppRun::Open(host);
    const Diagram diagram(host);
    const struct {
        const char* route;
        std::vector<std::string> through;
    } stories[] = {
        {"StomachToCirculation", {"Stomach", "Liver", "Circulation"}},
        {"IntestineToCirculation", {"Intestine", "Liver", "Circulation"}},
        {"StomachToLiver", {"Stomach", "Liver"}},
        {"StomachToColon", {"Stomach", "Intestine", "Colon"}},
        {"CirculationToColon", {"Circulation", "Liver", "Colon"}},
        {"LiverToColon", {"Liver", "Colon"}},
        {"CirculationToBladder", {"Circulation", "Bladder"}},
        {"RectumToCirculation", {"Rectum", "Circulation"}},
        {"RectumToLiver", {"Rectum", "Liver"}},
    };
    const float step = 0.02f * diagram.scale;
    for (const auto& story : stories) {
        SCOPED_TRACE(story.route);
        const auto* path =
            host.FindComponent<OrganPath>(std::string("CompartmentDiagram/Paths/") + story.route);
        ASSERT_NE(path, nullptr);
        std::vector<std::string> visited;
        for (const Vector3& point : Along(*path, step)) {
            // A route starts and ends on a disc's rim.
            const std::string disc = diagram.DiscAt(point, -0.01f * diagram.scale);
            if (disc.empty()) {
                EXPECT_LT(diagram.FromArrows(point), DiagramArrowRadius * diagram.scale)
                    << "between the discs outside the arrows at " << point.x << "," << point.y;
            } else if (visited.empty() || visited.back() != disc) {
                visited.push_back(disc);
            }
        }
        EXPECT_EQ(visited, story.through);
    }
    for (const auto& [name, ends] : diagram.arrows) {
        const auto to = name.find("To");
        const std::string from = name.substr(0, to), into = name.substr(to + 2);
        for (int i = 0; i <= 50; ++i) {
            const Vector3 point = Vector3::Lerp(ends.first, ends.second, i / 50.0f);
            const std::string disc = diagram.DiscAt(point, DiagramArrowRadius * diagram.scale);
            EXPECT_TRUE(disc.empty() || disc == from || disc == into)
                << "the arrow " << name << " crosses " << disc;
        }
    }
}

// The gastro-resistant capsule crosses the stomach closed: in both views its particles are
// released in the small intestine, never inside the stomach, and the capsule is there first.
TEST(DiagramTest, TheCapsulesParticlesAreReleasedInTheIntestineNotTheStomach) {
    for (const DrugType drug : {DrugType::Patarémacol, DrugType::Phormine}) {
        SCOPED_TRACE(EnumName(drug));
        Random::SetSeed(5);
        UiTestHost host;
        AppRun::Load(host);
        ASSERT_NO_FATAL_FAILURE(AppRun::StartRun(host, drug, GalenicForm::Gastro_Resistant_Tablet));
        SimuManager* session = SimuManager::Instance().Get();
        const Diagram diagram(host);
        const auto* stomach3D = host.FindComponent<OrganPath>("Anatomy/Paths/Stomach");
        ASSERT_NE(stomach3D, nullptr);
        const Transform& model = host.Find("Anatomy")->GetTransform();
        const OrganVolume& stomach = OrganVolumes()[1];
        ASSERT_STREQ(stomach.name, "Stomach");
        std::set<const Particle*> released;
        int checked = 0;
        while (session->curDuration < 700) {
            host.Step(1.0f / 20.0f, 1);
            for (const auto* list :
                 {session->TwoDParticleList.get(), session->ThreeDParticleList.get()}) {
                for (const Ref<Particle>& particle : *list) {
                    if (!particle->IsLiberated() || !released.insert(particle.Get()).second) {
                        continue;
                    }
                    ++checked;
                    const Vector3 at = particle->GetTransform().WorldPosition();
                    EXPECT_EQ(particle->CurrentPath()->Object().Name(), "Intestine")
                        << particle->Object().Name() << " released at minute "
                        << session->curDuration;
                    if (particle->Is2D()) {
                        EXPECT_EQ(diagram.DiscAt(at), "Intestine") << particle->Object().Name();
                    } else {
                        EXPECT_FALSE(stomach.Contains(model.InverseTransformPoint(at), 0.1f))
                            << particle->Object().Name() << " released inside the stomach";
                    }
                }
            }
        }
        EXPECT_GT(checked, 60);
        (void)stomach3D;
    }
}

// In the anatomy every route runs inside the vessels and ducts it follows, or inside an organ:
// no point of it leaves them, smoothing included.
TEST(AnatomyRoutesTest, EveryRouteRunsInsideItsVesselsAndOrgans) {
    UiTestHost host;
    AppRun::Open(host);
    const Transform& model = host.Find("Anatomy")->GetTransform();
    const Transform& paths = host.Find("Anatomy/Paths")->GetTransform();
    int routes = 0;
    for (std::size_t i = 0; i < paths.ChildCount(); ++i) {
        const auto* path = paths.GetChild(i).Object().GetComponent<OrganPath>();
        if (path == nullptr || path->isMainOrgan || path->Object().Name().rfind("Start", 0) == 0) {
            continue;
        }
        ++routes;
        for (const Vector3& world : Along(*path, 0.02f * SceneCamera::WorldScale)) {
            const Vector3 at = model.InverseTransformPoint(world);
            bool inside = false;
            for (const OrganVolume& volume : OrganVolumes()) {
                inside = inside || volume.Contains(at);
            }
            for (const AnatomyTube& tube : AnatomyTubes()) {
                inside = inside || tube.DistanceFromAxis(at) <= tube.radius;
            }
            EXPECT_TRUE(inside) << path->Object().Name() << " leaves its vessels at " << at.x
                                << ", " << at.y << ", " << at.z;
        }
    }
    EXPECT_EQ(routes, 10);
}

} // namespace

namespace {

// Whether a point of the world is inside the organ of the anatomy that goes by `organ`: its
// volume, or the tubes its circuit runs along, in the model's frame, within `margin` (layout
// units).
bool InAnatomyOrgan(const Transform& model, OrganType organ, Vector3 world, float margin) {
    const Vector3 at = model.InverseTransformPoint(world);
    for (const OrganVolume& volume : OrganVolumes()) {
        if (volume.organ == organ && volume.Contains(at, margin)) {
            return true;
        }
    }
    for (const AnatomyTube& tube : AnatomyTubes()) {
        if (tube.organ == organ && tube.DistanceFromAxis(at) <= tube.radius + margin) {
            return true;
        }
    }
    return false;
}

// Turned three ways by drags and brought closer twice while the run is paused, the model keeps
// its particles inside their organs (they belong to the model's frame, not to the scene's), its
// names apart, fading one where two would cover each other, and every organ in the free part of
// the view, however close it comes.
class AnatomyModelTest : public ::testing::TestWithParam<Vector2> {};

TEST_P(AnatomyModelTest, TurnedAndBroughtCloserTheModelKeepsParticlesInOrgansAndNamesApart) {
    Random::SetSeed(3);
    UiTestHost host;
    AppRun::Open(host, {.window = GetParam(), .frames = 3});
    ASSERT_NO_FATAL_FAILURE(AppRun::RunUntil(host, 90));
    SimuManager* session = SimuManager::Instance().Get();
    ASSERT_EQ(session->timeMultiplier, 0.0f);
    const Transform& model = host.Find("Anatomy")->GetTransform();
    const Camera* camera = host.FindComponent<Camera>("Main Camera");
    ASSERT_NE(camera, nullptr);
    const auto* fade = host.FindComponent<FadeOverlappingLabels>(SimulationPage::AnatomyLabels);
    ASSERT_NE(fade, nullptr);
    const float wobble = 1.05f / SceneCamera::WorldScale;
    const float turns[] = {0.15f, 0.3f, 0.45f};
    for (const float zoom : {0.0f, 12.0f}) {
        if (zoom > 0) {
            ASSERT_TRUE(host.Scroll(SimulationPage::ModelDragArea, zoom));
            host.Step(0.1f, 20);
            ASSERT_EQ(host.FindComponent<ScrollWheelOrganZoom>("Anatomy")->increment, 1.0f)
                << "not at its closest";
        }
        for (const float turn : turns) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", turn " + std::to_string(turn));
            const Quaternion before = model.LocalRotation();
            ASSERT_TRUE(
                host.Drag(SimulationPage::ModelDragArea, {0.3f, 0.5f}, {0.3f + turn, 0.5f}, 8));
            // Its spin after the release, then the names' fades.
            host.Step(0.1f, 40);
            EXPECT_LT(std::abs(Quaternion::Dot(before, model.LocalRotation())), 0.999f)
                << "not turned";
            int checked = 0;
            for (const Ref<Particle>& particle : *session->ThreeDParticleList) {
                const OrganPath* path = particle->CurrentPath();
                if (path == nullptr || !path->isMainOrgan || !particle->IsLiberated()) {
                    continue;
                }
                ++checked;
                EXPECT_TRUE(InAnatomyOrgan(model, path->organ,
                                           particle->GetTransform().WorldPosition(), wobble))
                    << particle->Object().Name() << " outside its organ on "
                    << path->Object().Name();
            }
            EXPECT_GT(checked, 10);
            std::vector<UiRect> shown;
            for (const Ref<TextLabel>& label : fade->labels) {
                if (fade->Opacity(*label) < 0.5f) {
                    continue;
                }
                const UiRect box = label->GetComponent<LayoutRect>()->ScreenRectangle();
                for (const UiRect& other : shown) {
                    EXPECT_FALSE(box.x < other.Max().x && other.x < box.Max().x &&
                                 box.y < other.Max().y && other.y < box.Max().y)
                        << label->Object().Name() << " shown over another name";
                }
                shown.push_back(box);
            }
            EXPECT_GE(shown.size(), 3u);
            // Every organ a particle goes round in stays in the view: on the screen, under no
            // panel and no switch.
            const std::vector<UiRect> taken = AppRun::SimulationPanels(host);
            const Vector2 window = GetParam();
            const auto free = [&](Vector3 pixel) {
                return pixel.x >= 0 && pixel.y >= 0 && pixel.x < window.x && pixel.y < window.y &&
                       std::none_of(taken.begin(), taken.end(), [&](const UiRect& r) {
                           return r.Contains({pixel.x, pixel.y});
                       });
            };
            for (const OrganVolume& volume : OrganVolumes()) {
                if (volume.organ == OrganType::Kidneys) {
                    continue;
                }
                // Its middle and the middle half of it: its rim may pass under a switch.
                const Vector3 r = volume.radii * 0.25f;
                for (const Vector3 edge : {Vector3(), Vector3(0, r.y, 0), Vector3(0, -r.y, 0),
                                           Vector3(r.x, 0, 0), Vector3(-r.x, 0, 0)}) {
                    const Vector3 pixel = SceneFrame::ScreenPoint(
                        *camera, model.TransformPoint(volume.centre + edge));
                    EXPECT_TRUE(free(pixel))
                        << volume.name << " leaves the view, at " << pixel.x << ", " << pixel.y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ClassroomWindows, AnatomyModelTest,
                         ::testing::Values(Vector2{800, 1280}, Vector2{1024, 768},
                                           Vector2{1280, 720}, Vector2{1920, 1080}));

} // namespace
