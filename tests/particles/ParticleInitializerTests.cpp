// The initializers of both views on complete organ graphs, with the real scenarios: spawning,
// visibility, hiding, reset, and whole runs checked particle by particle.
#include "particles/ParticleInitializer.hpp"

#include "ParticleScene.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TestHost.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using namespace particles_test;
using Quillon::Substance::DrugType;
using Quillon::Substance::GalenicForm;
using Quillon::Substance::LifeStep;

// Runs a 3D and a 2D particle initializer, each on its own organ graph, from one shared particle
// template. SetUp leaves both inactive: a test first settles scenario and speed, then activates an
// initializer's object, which spawns its particles and publishes its list in the session. Frame
// advances the session's clock and steps the host, and the tests read the outcome from the lists,
// the renderers and Refs to the particles. Deactivating an initializer destroys the particles it
// still lists, so tests that follow their fate copy the Refs beforehand.
class InitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before anything is created, so that the random draws, and with them the
        // itineraries, repeat from run to run.
        platform::Random::SetSeed(11);
        host.Load([this](platform::Scene& scene) {
            session = &MakeSession(scene);
            auto& cameraObject = scene.CreateObject("MainCamera");
            cameraObject.SetTag("MainCamera");
            camera = &cameraObject.AddComponent<platform::Camera>();
            templ = &MakeParticleTemplate(scene, looks);
            organic = std::make_unique<OrganGraph>(scene, "Organic");
            flat = std::make_unique<OrganGraph>(scene, "Flat");

            auto& formObject = scene.CreateObject("Tablet");
            formRenderer = &formObject.AddComponent<platform::Renderer>();
            form = &formObject.AddComponent<GalenicFormFollowPath>();
            // Arrival is put far out of reach, as the longest fixed loop here ends at minute 1400.
            // The form therefore does not hide itself, and its renderer shows what the initializer
            // did.
            form->SetTimesToExitStomach(10000.0f, 10000.0f);

            threeD = &MakeInitializer(scene, "Init3D", *templ, *organic, false);
            // Just the 3D initializer gets the form, so the 2D one has no part in the checks on
            // formRenderer.
            threeD->SetGalenicFormObject(form);
            twoD = &MakeInitializer(scene, "Init2D", *templ, *flat, true);
        });
        host.Step(dt);
        UseScenario(GalenicForm::Tablet, DrugType::Patarémacol);
    }

    // Sets the values that belong to one scenario together, and has to run before an initializer
    // is activated, because spawning works from the current scenario. The pair must be one that
    // RunParametersFor knows, since its result is dereferenced directly.
    void UseScenario(GalenicForm form, DrugType drug) {
        session->userMainBoardParams.galenicForm = form;
        session->userMainBoardParams.drugType = drug;
        session->currentScenario = session->RegisteredScenario(form, drug);
        session->maxDuration = Quillon::Substance::RunParametersFor(form, drug)->maxDuration;
    }

    void Frame() {
        // At the multiplier of 600 that the longer tests use, a frame adds 0.1 * 600 = 60
        // simulated seconds, so the frame count equals the minute.
        clock += dt * session->timeMultiplier;
        session->curDuration = std::floor(clock / 60.0f);
        host.Step(dt);
    }

    // Returns a copy without the emptied references, so a caller may kill particles while walking
    // it although that changes the initializer's own list.
    static std::vector<Particle*> Live(const ParticleInitializer& initializer) {
        std::vector<Particle*> live;
        for (const auto& p : *initializer.Particles()) {
            if (p) {
                live.push_back(p.Get());
            }
        }
        return live;
    }

    platform::TestHost host;
    Looks looks;
    SimuManager* session = nullptr;
    platform::Camera* camera = nullptr;
    Particle* templ = nullptr;
    // Held by pointer because a graph needs the scene to be built, and the scene exists only
    // inside the load callback.
    std::unique_ptr<OrganGraph> organic, flat;
    GalenicFormFollowPath* form = nullptr;
    platform::Renderer* formRenderer = nullptr;
    ParticleInitializer* threeD = nullptr;
    ParticleInitializer* twoD = nullptr;
    float clock = 0.0f;
    float dt = 0.1f;
};

TEST_F(InitializerTest, SpawnsNamedHiddenParticlesAndPublishesItsOwnList) {
    threeD->Object().SetActive(true);
    twoD->Object().SetActive(true);
    ASSERT_EQ(threeD->Particles()->size(), 50u);
    EXPECT_EQ(session->ThreeDParticleList, threeD->Particles()) << "the same list object";
    EXPECT_EQ(session->TwoDParticleList, twoD->Particles());
    const platform::SceneObject* container = host.Find("Init3DParticles");
    ASSERT_EQ(container->GetTransform().ChildCount(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
        const Particle& p = *(*threeD->Particles())[i];
        EXPECT_EQ(p.Object().Name(), "Particle" + std::to_string(i));
        EXPECT_EQ(&p.GetTransform().Parent()->Object(), container);
        EXPECT_FALSE(p.lifeSteps.empty());
        EXPECT_FALSE(p.Is2D());
        EXPECT_TRUE((*twoD->Particles())[i]->Is2D());
        EXPECT_EQ(p.Initializer(), threeD);
        // Hidden at once; the ones released at minute 0 shown by their own routine at start-up.
        EXPECT_EQ(p.GetRenderer()->Enabled(), p.lifeSteps.front().timeCode == 0.0f) << i;
    }
    EXPECT_EQ(threeD->ParticleTargetToFace(), camera) << "the main camera by default";
    const auto& log = host.InfoLog();
    EXPECT_GE(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return !line.empty(); }),
              2)
        << "each precomputation writes its list sizes";
}

TEST_F(InitializerTest, ShowingAnAlreadyShownInitializerSpawnsOnce) {
    threeD->Object().SetActive(true);
    // The object is already active, so this must not spawn again; a second spawn would make 100
    // children.
    threeD->Object().SetActive(true);
    EXPECT_EQ(threeD->Particles()->size(), 50u);
    EXPECT_EQ(host.Find("Init3DParticles")->GetTransform().ChildCount(), 50u);
}

TEST_F(InitializerTest, AHidingInitializerHidesEverythingEveryFrame) {
    threeD->SetShouldHideParticle(true);
    session->timeMultiplier = 600.0f;
    threeD->Object().SetActive(false);
    // The captured scene value decides: a fresh initializer object captures it on creation.
    auto& object = host.GetScene().CreateObject("Hiding");
    // Inactive while the component is added and configured, so that the template, container, paths
    // and hide flag are in place when activation spawns the particles.
    object.SetActive(false);
    auto& hiding = object.AddComponent<ParticleInitializer>();
    hiding.SetParticlePrefab(templ);
    hiding.SetParticleContainer(&host.GetScene().CreateObject("HidingParticles"));
    hiding.SetStartPaths(organic->start);
    hiding.SetGalenicFormObject(form);
    hiding.SetShouldHideParticle(true);
    object.SetActive(true);
    EXPECT_EQ(VisibleParticles(hiding), 0) << "even those released at minute 0";
    EXPECT_FALSE(formRenderer->Enabled());
    // Checked after each of minutes 1 to 30, so that a particle drawn for just the frame of its
    // release would be caught.
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_EQ(VisibleParticles(hiding), 0) << "minute " << session->curDuration;
        ASSERT_FALSE(formRenderer->Enabled());
    }
    // No step follows: the call itself has to clear the flag and show the particles and the form.
    hiding.ShowOrHideParticles(true);
    EXPECT_FALSE(hiding.ShouldHideParticle());
    EXPECT_GT(VisibleParticles(hiding), 0);
    EXPECT_TRUE(formRenderer->Enabled());
}

TEST_F(InitializerTest, AForcedInitializerLeavesVisibilityAlone) {
    threeD->Object().SetActive(true);
    session->timeMultiplier = 600.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // Without a visible particle here, the count of zero further down would prove nothing.
    ASSERT_GT(VisibleParticles(*threeD), 0) << "some released by minute 30";
    threeD->SetForceHide(true);
    for (Particle* p : Live(*threeD)) {
        p->HideParticle();
    }
    formRenderer->SetEnabled(false);
    // With the flag at false the initializer would normally show the released particles and the
    // form again. Under force it must leave what was hidden by hand, for five frames, until the
    // force is lifted and a single step brings it all back.
    threeD->SetShouldHideParticle(false);
    host.Step(dt, 5);
    EXPECT_EQ(VisibleParticles(*threeD), 0);
    EXPECT_FALSE(formRenderer->Enabled());
    threeD->SetForceHide(false);
    host.Step(dt);
    EXPECT_GT(VisibleParticles(*threeD), 0);
    EXPECT_TRUE(formRenderer->Enabled());
}

TEST_F(InitializerTest, AnEmptyListLeavesTheGalenicFormAlone) {
    threeD->Object().SetActive(true);
    for (Particle* p : Live(*threeD)) {
        threeD->KillParticle(p);
    }
    EXPECT_TRUE(threeD->Particles()->empty());
    // Hidden by hand so that an initializer still acting on the form would be noticed: with the
    // hide flag at false it would show the form again.
    form->Hide();
    threeD->ShowOrHideParticles(false);
    EXPECT_FALSE(threeD->ShouldHideParticle()) << "an empty list leaves the flag unchanged";
    host.Step(dt, 3);
    EXPECT_FALSE(formRenderer->Enabled());
}

TEST_F(InitializerTest, HidingTheInitializerMidRunDestroysItsParticles) {
    threeD->Object().SetActive(true);
    session->timeMultiplier = 600.0f;
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    // Taken before the deactivation, which empties the list at once. The Refs then tell after the
    // next step whether the particles were destroyed.
    std::vector<platform::Ref<Particle>> spawned(threeD->Particles()->begin(),
                                                 threeD->Particles()->end());
    ASSERT_FALSE(spawned.empty());
    threeD->Object().SetActive(false);
    EXPECT_TRUE(threeD->Particles()->empty());
    EXPECT_EQ(session->ThreeDParticleList, threeD->Particles());
    host.Step(dt);
    for (const auto& p : spawned) {
        EXPECT_FALSE(p);
    }
    EXPECT_EQ(host.Find("Init3DParticles")->GetTransform().ChildCount(), 0u);
}

TEST_F(InitializerTest, ResetEmptiesTheListWithoutDestroying) {
    threeD->Object().SetActive(true);
    // Both flags are moved away from false first, so that the reset has something to undo.
    threeD->SetForceHide(true);
    threeD->SetShouldHideParticle(true);
    std::vector<platform::Ref<Particle>> spawned(threeD->Particles()->begin(),
                                                 threeD->Particles()->end());
    threeD->ResetDatas();
    EXPECT_FALSE(threeD->ForceHide());
    EXPECT_FALSE(threeD->ShouldHideParticle());
    EXPECT_TRUE(threeD->Particles()->empty());
    EXPECT_EQ(session->ThreeDParticleList, threeD->Particles());
    // Deactivation destroys what is listed, and after the reset that is nothing, so the particles
    // have to survive it and the step.
    threeD->Object().SetActive(false);
    host.Step(dt);
    for (const auto& p : spawned) {
        EXPECT_TRUE(p) << "no longer listed, so not destroyed";
    }
}

TEST_F(InitializerTest, ParticlesWithoutItineraryAreDroppedAtStartUp) {
    // Shortened after the scenario is set and before activation, so that some particles get no
    // step within the run. The two size checks make sure that both kinds occur, particles kept and
    // particles dropped.
    session->maxDuration = 3.0f;
    threeD->Object().SetActive(true);
    const auto& list = *threeD->Particles();
    ASSERT_GT(list.size(), 0u);
    ASSERT_LT(list.size(), 50u);
    for (const auto& p : list) {
        EXPECT_FALSE(p->lifeSteps.empty());
    }
    // The objects of dropped particles leave the container by the next step, so the children are
    // counted after it.
    host.Step(dt);
    EXPECT_EQ(host.Find("Init3DParticles")->GetTransform().ChildCount(), list.size());
}

TEST_F(InitializerTest, ADestroyedParticleLeavesTheListAndIsNotTouchedAgain) {
    threeD->Object().SetActive(true);
    Particle* victim = (*threeD->Particles())[3].Get();
    host.GetScene().Destroy(victim->Object());
    host.Step(dt);
    EXPECT_EQ(threeD->Particles()->size(), 49u);
    // From here on there is no expectation: hiding, two frames and deactivation just have to pass
    // without reaching the destroyed particle.
    threeD->ShowOrHideParticles(false);
    host.Step(dt, 2);
    threeD->Object().SetActive(false);
    host.Step(dt);
}

TEST_F(InitializerTest, ParticlesOutliveADestroyedInitializer) {
    threeD->Object().SetActive(true);
    session->timeMultiplier = 600.0f;
    std::vector<platform::Ref<Particle>> spawned(threeD->Particles()->begin(),
                                                 threeD->Particles()->end());
    host.GetScene().Destroy(threeD->Object());
    // Covers 1400 simulated minutes, one a frame, time for the particles to finish their lives.
    // threeD and its list went with the destroyed object, so just the copied Refs are used.
    for (int i = 0; i < 1400; ++i) {
        Frame();
    }
    for (const auto& p : spawned) {
        EXPECT_FALSE(p) << "each ended its life without its initializer";
    }
}

TEST_F(InitializerTest, WithoutCurrentScenarioNothingSpawnsAndTheFaultIsLogged) {
    session->currentScenario = nullptr;
    threeD->Object().SetActive(true);
    EXPECT_TRUE(threeD->Particles()->empty());
    // Has to stop the test on failure, because back() on an empty log is undefined.
    ASSERT_FALSE(host.ErrorLog().empty());
    EXPECT_NE(host.ErrorLog().back().find("no current scenario"), std::string::npos);
}

// Every particle of every scenario, in both views, visits the main-organ paths of its
// itinerary's organs in order, never heads back to an earlier step, and ends its life by
// leaving its initializer's list.
TEST_F(InitializerTest, WholeRunsFollowEveryItineraryToItsEnd) {
    for (const auto& [scenarioForm, scenarioDrug] : Quillon::Substance::ScenarioKeys) {
        SCOPED_TRACE(Quillon::Substance::EnumName(scenarioForm) + " " +
                     Quillon::Substance::EnumName(scenarioDrug));
        UseScenario(scenarioForm, scenarioDrug);
        // Both are reset, since Frame works out curDuration from clock; with curDuration alone at
        // zero, the next frame would jump back to the end of the previous scenario.
        clock = 0.0f;
        session->curDuration = 0.0f;
        session->timeMultiplier = 600.0f;
        threeD->Object().SetActive(true);
        twoD->Object().SetActive(true);

        // What is remembered of one particle: a copy of its itinerary, which outlives it, the main
        // organs seen so far, the path it was last on and the index of its latest step.
        struct Track {
            std::vector<LifeStep> steps;
            std::vector<OrganType> visited;
            OrganPath* path = nullptr;
            std::size_t stepIndex = 0;
        };
        // Keyed by raw pointer. Once a particle has left the list, its key is only compared and
        // not followed, as the object may be gone.
        std::map<Particle*, Track> tracks;
        std::map<Particle*, std::vector<OrganType>> ended;
        for (ParticleInitializer* initializer : {threeD, twoD}) {
            for (Particle* p : Live(*initializer)) {
                tracks[p].steps = p->lifeSteps;
            }
        }
        // Works in two passes: first brings the tracks of the listed particles up to date, then
        // settles those whose particle is no longer listed. A particle that was not there at the
        // start makes at() throw and so fails the test.
        const auto observe = [&] {
            std::map<Particle*, bool> listed;
            for (ParticleInitializer* initializer : {threeD, twoD}) {
                for (Particle* p : Live(*initializer)) {
                    listed[p] = true;
                    Track& t = tracks.at(p);
                    // A connecting path carries the organ it leads to, so counting it would record
                    // that organ twice. Going from stomach to liver, a particle is on the
                    // stomach's main path, the link marked liver and the liver's main path, and
                    // visited becomes stomach, liver.
                    if (p->CurrentPath() != t.path && p->CurrentPath() != nullptr &&
                        p->CurrentPath()->isMainOrgan) {
                        t.visited.push_back(p->CurrentPath()->organ);
                    }
                    // Stored for connecting paths and null too, so that coming back to the same
                    // main path later counts as a new visit.
                    t.path = p->CurrentPath();
                    // A current step that is not in the itinerary gives the index steps.size(),
                    // after which any step that is found counts as going back.
                    const auto at = std::find(t.steps.begin(), t.steps.end(), p->CurLifeStep());
                    const auto index = static_cast<std::size_t>(at - t.steps.begin());
                    ASSERT_GE(index, t.stepIndex) << p->Object().Name() << " went back";
                    t.stepIndex = index;
                }
            }
            for (auto it = tracks.begin(); it != tracks.end();) {
                if (!listed.count(it->first)) {
                    ended[it->first] = it->second.visited;
                    std::vector<OrganType> organs;
                    for (const LifeStep& s : it->second.steps) {
                        organs.push_back(s.organ);
                    }
                    // Compared on leaving the list, so the whole itinerary must have been visited:
                    // with steps for stomach, liver and kidneys, a particle that vanishes in the
                    // liver fails here.
                    EXPECT_EQ(it->second.visited, organs) << "left the list before its end";
                    // erase returns the next entry, so the iterator is advanced by hand only when
                    // the entry stays.
                    it = tracks.erase(it);
                } else {
                    ++it;
                }
            }
        };
        // Counted before the first observe, which may already remove tracks.
        const std::size_t total = tracks.size();
        observe();
        // The extra 600 minutes let late particles finish, and the limit ends the loop if one is
        // stuck, which the check on tracks then reports.
        while (!tracks.empty() && session->curDuration < session->maxDuration + 600.0f) {
            Frame();
            observe();
            // A failed ASSERT inside observe leaves only the lambda, so the test has to stop
            // itself here.
            if (HasFatalFailure()) {
                return;
            }
        }
        EXPECT_TRUE(tracks.empty()) << tracks.size() << " particles never ended";
        EXPECT_EQ(ended.size(), total);
        // Deactivation clears both lists and the step completes the destruction, so the next
        // scenario's activation spawns into empty containers.
        threeD->Object().SetActive(false);
        twoD->Object().SetActive(false);
        host.Step(dt);
    }
}

} // namespace
