/*
 * Runs whole frames on a headless host and checks what reached a recording device and which
 * component hooks ran. The fixture builds cameras and bodies that carry a probe; the probes write
 * to one shared journal, and the device keeps its own record of cameras, 2D lists and command
 * lists. Tests load a scene, step the host, then compare both records. Other tests check screen
 * coverage from a bare draw list, the skipping of unchanged frames, camera copying, the debug
 * overlay and the limits on recorded data.
 */
#include "platform/gfx/Graphics.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/TestHost.hpp"
#include "platform/gfx/DebugOverlay.hpp"
#include "platform/gfx/MeshGenerators.hpp"
#include "platform/gfx/Painter2D.hpp"
#include "platform/gfx/Polyline.hpp"
#include "platform/gfx/RecordingDevice.hpp"
#include "platform/gfx/Renderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Components are created inside the scene and have no link to the fixture, so they reach its
// entries through this pointer. It is set only while a fixture lives, and the probes use it
// without a null check: a probe must not receive hooks outside one.
std::vector<std::string>* journal = nullptr;

// Writes the drawing hooks it receives into the journal.
class HookProbe : public Cloneable<HookProbe> {
public:
    void OnBeforeCameraRender() override { journal->push_back("before " + Object().Name()); }
    void OnWillBeDrawn(Camera& camera) override {
        journal->push_back("drawn " + Object().Name() + " by " + camera.Object().Name());
    }
};

// Puts the running call count in the label text, so a test can tell which frame a label came from.
class OverlayProbe : public Cloneable<OverlayProbe> {
public:
    void OnDebugOverlay() override {
        DebugOverlay::Label({10, 20, 300, 40}, "minute " + std::to_string(++calls));
    }
    int calls = 0;
};

// Common scene parts for the frame tests. The constructor body runs after the members are built,
// so the journal points at a live vector, and the destructor body clears the pointer before that
// vector is destroyed.
class GraphicsTests : public ::testing::Test {
protected:
    GraphicsTests() : drawing(host.Backend()) { journal = &entries; }
    ~GraphicsTests() override { journal = nullptr; }

    // The probe sits on the camera's own object, so the journal names the camera whose hook ran.
    // The returned reference lets a test go on to change settings or disable the camera.
    Camera& AddCamera(Scene& scene, const std::string& name, float depth) {
        SceneObject& object = scene.CreateObject(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.settings.depth = depth;
        object.AddComponent<HookProbe>();
        return camera;
    }
    // Bodies share the fixture's one mesh, so an edit to that mesh touches each of them. The probe
    // is on the renderer's object because that object is told when it is about to be drawn.
    Renderer& AddBody(Scene& scene, const std::string& name, std::shared_ptr<Material> material) {
        SceneObject& object = scene.CreateObject(name);
        object.AddComponent<HookProbe>();
        return object.AddComponent<Renderer>(mesh, std::move(material));
    }

    // Must stay declared before the drawing member, which is built from this host's backend and
    // must be destroyed first.
    TestHost host;
    HeadlessDrawing drawing;
    std::vector<std::string> entries;
    std::shared_ptr<Mesh> mesh = MeshGenerators::Ellipsoid({1, 1, 1}, 8, 6);
    std::shared_ptr<Material> lit = std::make_shared<Material>(Shader::Find("Standard"));
    std::shared_ptr<Material> glass = std::make_shared<Material>(Shader::Find("Transparent"));
};

TEST_F(GraphicsTests, CamerasDrawInDepthOrderWithTheirHooksFirst) {
    host.Load([&](Scene& scene) {
        // Created in the opposite order to their depths, so creation order cannot pass for depth
        // order. The disabled camera has a depth between the two and must leave no trace.
        AddCamera(scene, "Late", 5);
        AddCamera(scene, "Early", -1);
        AddCamera(scene, "Off", 0).SetEnabled(false);
        AddBody(scene, "Liver", lit);
        AddBody(scene, "Hidden", lit).SetEnabled(false);
    });
    host.Step();
    // A disabled renderer is not about to be drawn: its object hears nothing.
    const std::vector<std::string> expected{"before Early", "drawn Liver by Early", "before Late",
                                            "drawn Liver by Late"};
    EXPECT_EQ(entries, expected);
    const RecordingDevice& device = drawing.Device();
    ASSERT_EQ(device.cameras.size(), 2u);
    EXPECT_EQ(device.cameras[0].cameraName, "Early");
    ASSERT_EQ(device.cameras[0].draws.size(), 1u) << "a disabled renderer is not drawn";
    EXPECT_EQ(device.cameras[0].draws[0].objectName, "Liver");
    EXPECT_EQ(device.cameras[0].pixelWidth, 1920);
}

TEST_F(GraphicsTests, ReplacementShaderDrawsOnlyObjectsWithAMatchingTag) {
    // The replacement has a single sub-shader, tagged RenderType = Opaque. The camera compares
    // that tag with the one on each object's own shader, so the organ matches and the glass is
    // left out.
    auto replacement = std::make_shared<Shader>(
        "Replacement", std::vector<SubShader>{{{{"RenderType", "Opaque"}},
                                               {ShaderPass{"void main(){}", "void main(){}"}}}});
    Camera* camera = nullptr;
    host.Load([&](Scene& scene) {
        camera = &AddCamera(scene, "Mask", 0);
        camera->SetReplacementShader(replacement, "RenderType");
        // The target's width of 64 must replace the screen's 1920 in the recorded camera.
        camera->settings.targetTexture = std::make_shared<RenderTexture>(64, 32, 16);
        AddBody(scene, "Organ", lit);
        AddBody(scene, "Glass", glass);
    });
    host.Step();
    const RecordedCamera& recorded = drawing.Device().cameras.at(0);
    ASSERT_EQ(recorded.draws.size(), 1u);
    EXPECT_EQ(recorded.draws[0].objectName, "Organ");
    EXPECT_EQ(recorded.draws[0].shaderName, "Standard") << "the material stays the object's";
    EXPECT_EQ(recorded.replacementShader, "Replacement");
    EXPECT_EQ(recorded.pixelWidth, 64);
    EXPECT_EQ(recorded.targetId, camera->settings.targetTexture->Id());
}

TEST_F(GraphicsTests, TransparentObjectsDrawAfterOpaqueOnesAndTheCommandLists) {
    // Both the command lists and the bodies are added in the reverse of the expected order, so the
    // result can only come from sorting by camera event and by transparency.
    auto list = std::make_shared<CommandBuffer>("Effect");
    list->SetGlobalFloat(Shader::PropertyToID("_Strength"), 2);
    auto late = std::make_shared<CommandBuffer>("Late");
    host.Load([&](Scene& scene) {
        Camera& camera = AddCamera(scene, "Main", 0);
        camera.AddCommandBuffer(CameraEvent::AfterEverything, late);
        camera.AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, list);
        AddBody(scene, "Glass", glass);
        AddBody(scene, "Organ", lit);
    });
    host.Step();
    const RecordingDevice& device = drawing.Device();
    const std::vector<std::string> events{"camera Main",
                                          "commands Main BeforeImageEffectsOpaque Effect",
                                          "commands Main AfterEverything Late"};
    EXPECT_EQ(device.events, events);
    const RecordedCamera& camera = device.cameras.at(0);
    ASSERT_EQ(camera.draws.size(), 2u);
    EXPECT_EQ(camera.draws[0].objectName, "Organ");
    EXPECT_EQ(camera.draws[1].objectName, "Glass");
    // Index 0 is the "Effect" list, because it ran first although it was added second.
    ASSERT_EQ(device.commandLists.at(0).commands.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<commands::SetGlobalFloat>(device.commandLists[0].commands[0]).value,
                    2.0f);
}

TEST_F(GraphicsTests, AfterRenderNotificationNamesEachCameraAndSubscribesOncePerOwner) {
    std::vector<std::string> seen;
    int owner = 0;
    // The owner's address is the key. A second Subscribe with the same key replaces the handler,
    // so only the "again" names appear.
    Graphics::AfterCameraRender().Subscribe(&owner,
                                            [&](Camera& c) { seen.push_back(c.Object().Name()); });
    Graphics::AfterCameraRender().Subscribe(
        &owner, [&](Camera& c) { seen.push_back("again " + c.Object().Name()); });
    host.Load([&](Scene& scene) {
        AddCamera(scene, "A", 0);
        AddCamera(scene, "B", 1);
    });
    host.Step();
    // The notification outlives this test while the handlers hold references to its locals, so
    // they must be removed before it ends. The step that follows shows that nothing more is added
    // to the names.
    Graphics::AfterCameraRender().Unsubscribe(&owner);
    host.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"again A", "again B"}));
    EXPECT_EQ(Graphics::AfterCameraRender().Count(), 0u);
}

TEST_F(GraphicsTests, UnsubscribingDuringTheNotificationStopsLaterCalls) {
    CameraNotification notification;
    int calls = 0;
    int first = 0;
    int second = 0;
    // The first handler removes the second while Send is still going through the subscribers. The
    // total must be 1: a result of 101 would mean that the removed handler was still called.
    notification.Subscribe(&first, [&](Camera&) {
        ++calls;
        notification.Unsubscribe(&second);
    });
    notification.Subscribe(&second, [&](Camera&) { calls += 100; });
    Camera* camera = nullptr;
    host.Load([&](Scene& scene) { camera = &scene.CreateObject("C").AddComponent<Camera>(); });
    notification.Send(*camera);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(notification.IsSubscribed(&second));
    EXPECT_TRUE(notification.IsSubscribed(&first));
}

TEST_F(GraphicsTests, StandalonePaintersPaintInSortingOrder) {
    host.Load([&](Scene& scene) {
        // The front line is created first but has the higher sorting order, so the green back line
        // must come out as item 0. The third shape is not standalone and must add nothing, which
        // leaves two items.
        auto& front = scene.CreateObject("Front").AddComponent<PolylineShape>();
        front.sortingOrder = 2;
        front.AddPoint({0, 0});
        front.AddPoint({1, 0});
        auto& back = scene.CreateObject("Back").AddComponent<PolylineShape>();
        back.color = Color(0, 1, 0, 1);
        back.AddPoint({0, 0});
        back.AddPoint({1, 0});
        auto& inCanvas = scene.CreateObject("InCanvas").AddComponent<PolylineShape>();
        inCanvas.standalone = false;
        inCanvas.AddPoint({0, 0});
        inCanvas.AddPoint({1, 0});
    });
    host.Step();
    const DrawList2D& list = drawing.Device().lists2D.at(0);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(std::get<draw2d::Triangles>(list.Items()[0]).colors[0], Color(0, 1, 0, 1));
}

// One row of the coverage table. The paint member is a plain function pointer, so its lambdas
// cannot capture anything and use only their argument and namespace-level constants.
struct CoverCase {
    const char* name;
    void (*paint)(DrawList2D&);
    bool covers;
};

// GoogleTest finds this by overload and prints the case name in place of the struct's raw bytes.
void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class CoverTests : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverTests, OnlyOpaqueSolidFillsCoverTheScreen) {
    DrawList2D list;
    GetParam().paint(list);
    EXPECT_EQ(Graphics::CoversScreen(list, {1920, 1080}), GetParam().covers);
}

// Alpha is 1, so a case that uses this colour and is still not covered fails for some other reason
// than transparency.
const Color Solid(0.1f, 0.2f, 0.3f, 1);

INSTANTIATE_TEST_SUITE_P(
    Screens, CoverTests,
    ::testing::Values(
        CoverCase{"Nothing", [](DrawList2D&) {}, false},
        CoverCase{"OneWholeFill",
                  [](DrawList2D& l) {
                      l.AddRect({0, 0, 1920, 1080}, Solid);
                  },
                  true},
        CoverCase{"LargerThanTheScreen",
                  [](DrawList2D& l) {
                      l.AddRect({-100, -50, 2200, 1200}, Solid);
                  },
                  true},
        CoverCase{"TwoHalves",
                  [](DrawList2D& l) {
                      l.AddRect({0, 0, 960, 1080}, Solid);
                      // The second half starts exactly where the first ends, at x = 960. Coverage
                      // has to be worked out from the fills together, since neither is enough
                      // alone.
                      l.AddRect({960, 0, 960, 1080}, Solid);
                  },
                  true},
        CoverCase{"APixelColumnOpen",
                  [](DrawList2D& l) {
                      l.AddRect({0, 0, 960, 1080}, Solid);
                      // Starting at 961 leaves the column from 960 to 961 open, which is enough to
                      // show the cameras.
                      l.AddRect({961, 0, 959, 1080}, Solid);
                  },
                  false},
        CoverCase{"MarginsOfAnotherAspect",
                  [](DrawList2D& l) {
                      // The fill spans y = 135 to 945, leaving bands of 135 at the top and at the
                      // bottom.
                      l.AddRect({0, 135, 1920, 810}, Solid);
                  },
                  false},
        CoverCase{"SeeThrough",
                  [](DrawList2D& l) {
                      l.AddRect({0, 0, 1920, 1080}, Color(0, 0, 0, 0.6f));
                  },
                  false},
        CoverCase{"APicture",
                  [](DrawList2D& l) {
                      // An image does not count as cover even with an opaque tint and the full
                      // screen size, since its own pixels may be transparent.
                      l.AddImage({0, 0, 1920, 1080}, std::make_shared<Texture2D>(1, 1), Solid);
                  },
                  false},
        CoverCase{"ClippedToHalf",
                  [](DrawList2D& l) {
                      l.PushClip({0, 0, 960, 1080});
                      // The rectangle is full size, but the active clip keeps only its left 960
                      // columns.
                      l.AddRect({0, 0, 1920, 1080}, Solid);
                      l.PopClip();
                  },
                  false},
        CoverCase{"AfterTheClipEnds",
                  [](DrawList2D& l) {
                      l.PushClip({0, 0, 960, 1080});
                      l.PopClip();
                      // Added after the pop, so the earlier clip no longer limits it.
                      l.AddRect({0, 0, 1920, 1080}, Solid);
                  },
                  true},
        // Each tile is too small to count: the test stays cheap and says "not covered".
        CoverCase{
            "ManySmallTiles",
            [](DrawList2D& l) {
                // 16 columns by 10 rows of 120 by 108 tiles fill the screen exactly, so only their
                // size can make the answer false.
                for (int x = 0; x < 1920; x += 120) {
                    for (int y = 0; y < 1080; y += 108) {
                        l.AddRect({static_cast<float>(x), static_cast<float>(y), 120, 108}, Solid);
                    }
                }
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// A full-screen opaque panel, shown or not.
class ScreenPanel : public Cloneable<ScreenPanel, Painter2D> {
public:
    // Read at each Paint, so a test can change it between two steps and see the effect in the next
    // frame.
    float alpha = 1;
    void Paint(DrawList2D& list) override {
        list.AddRect({0, 0, 1920, 1080}, Color(0, 0, 0, alpha));
    }
};

TEST_F(GraphicsTests, ACameraUnderAnOpaqueScreenIsNotDrawnNorAreItsHooksCalled) {
    ScreenPanel* panel = nullptr;
    host.Load([&](Scene& scene) {
        AddCamera(scene, "Main", 0);
        // Both cameras see the same liver, but only this one has a target texture; the panel hides
        // the other one's output.
        AddCamera(scene, "ToTexture", 1).settings.targetTexture =
            std::make_shared<RenderTexture>(64, 64, 16);
        AddBody(scene, "Liver", lit);
        panel = &scene.CreateObject("Panel").AddComponent<ScreenPanel>();
    });
    host.Step();
    // A camera drawing into a texture is drawn: something else may show the texture.
    const std::vector<std::string> covered{"before ToTexture", "drawn Liver by ToTexture"};
    EXPECT_EQ(entries, covered);
    ASSERT_EQ(drawing.Device().cameras.size(), 1u);
    EXPECT_EQ(drawing.Device().cameras[0].cameraName, "ToTexture");
    EXPECT_EQ(drawing.Device().lists2D.size(), 1u) << "the 2D list is still drawn";

    // The journal grows across steps, so it is emptied before each one to make front() the first
    // hook of the new frame.
    entries.clear();
    panel->alpha = 0.9f;
    host.Step();
    EXPECT_EQ(entries.front(), "before Main") << "a see-through screen shows the camera";
    entries.clear();
    panel->SetEnabled(false);
    host.Step();
    EXPECT_EQ(entries.front(), "before Main");
}

TEST_F(GraphicsTests, AFrameThatDrawsWhatTheLastOneDrewLetsTheLoopWait) {
    ScreenPanel* panel = nullptr;
    Renderer* liver = nullptr;
    host.Load([&](Scene& scene) {
        AddCamera(scene, "Main", 0);
        liver = &AddBody(scene, "Liver", lit);
        panel = &scene.CreateObject("Panel").AddComponent<ScreenPanel>();
        // Half transparent on purpose: an opaque panel would cover the camera, and changes to the
        // liver would no longer reach the image.
        panel->alpha = 0.5f;
    });
    // Two frames are needed: the first has no earlier one to match, and the second repeats it, so
    // the loop may wait for an event.
    host.Step(1.0f / 60.0f, 2);
    EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::OnEvent());
    // Each of these changes what the frame shows, and so asks for the next one.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"2D colour", [&] { panel->alpha = 0.6f; }},
        {"object moved",
         [&] {
             liver->GetTransform().SetLocalPosition({0, 1, 0});
         }},
        {"material value", [&] { lit->SetColor("_Color", Color(1, 0, 0, 1)); }},
        {"mesh edited", [&] { mesh->MarkModified(); }},
        {"camera turned",
         [&] {
             host.Find("Main")->GetTransform().SetLocalEulerAngles({0, 10, 0});
         }},
        {"object hidden", [&] { liver->SetEnabled(false); }}};
    // Each change is followed by two steps. The first frame differs and asks for another at once;
    // the second matches it, and the loop goes back to waiting. That also gives the next row a
    // still frame to start from.
    for (const auto& [what, change] : changes) {
        change();
        host.Step();
        EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::Now()) << what;
        host.Step();
        EXPECT_EQ(host.GetEngine().NextWake(), FrameWake::OnEvent()) << what << ", then still";
    }
}

TEST_F(GraphicsTests, AFrameLikeTheLastOneNeedNotBeDrawnAgain) {
    Renderer* liver = nullptr;
    host.Load([&](Scene& scene) {
        AddCamera(scene, "Main", 0);
        liver = &AddBody(scene, "Liver", lit);
    });
    host.Step();
    RecordingDevice& device = drawing.Device();
    // The step above left its own records. Clearing the device and the journal makes the later
    // counts belong to the direct RenderFrame calls alone.
    device.Clear();
    entries.clear();
    // The result tells whether the frame differs from the last one. Passing true lets an equal
    // frame skip the device, but the hooks must still run because they may change what is shown.
    EXPECT_FALSE(Graphics::RenderFrame(host.GetScene(), true));
    EXPECT_TRUE(device.cameras.empty()) << "the device draws nothing";
    EXPECT_TRUE(device.lists2D.empty());
    const std::vector<std::string> hooks{"before Main", "drawn Liver by Main"};
    EXPECT_EQ(entries, hooks) << "the hooks still run";

    liver->GetTransform().SetLocalPosition({0, 2, 0});
    EXPECT_TRUE(Graphics::RenderFrame(host.GetScene(), true));
    EXPECT_EQ(device.cameras.size(), 1u);
    EXPECT_EQ(device.lists2D.size(), 1u);

    // Nothing in the scene has changed since the previous call, so only the forgotten frame can
    // make this one count as new.
    Graphics::ForgetLastFrame();
    EXPECT_TRUE(Graphics::RenderFrame(host.GetScene(), true)) << "the last image was lost";
    EXPECT_EQ(device.cameras.size(), 2u);
    // Passing false draws even an equal frame, yet the result is still false because the content
    // did not change.
    EXPECT_FALSE(Graphics::RenderFrame(host.GetScene(), false));
    EXPECT_EQ(device.cameras.size(), 3u) << "drawn anyway when asked to";
}

TEST_F(GraphicsTests, CopyFromTakesEverySettingAndThePlaceButNotTheCommandLists) {
    host.Load([&](Scene& scene) {
        Camera& a = AddCamera(scene, "A", 3);
        a.GetTransform().SetLocalPosition({1, 2, 3});
        a.GetTransform().SetLocalEulerAngles({0, 90, 0});
        a.settings.orthographic = true;
        a.settings.backgroundColor = Color(1, 0, 0, 1);
        a.AddCommandBuffer(CameraEvent::AfterEverything, std::make_shared<CommandBuffer>("x"));
        Camera& b = AddCamera(scene, "B", 0);
        b.CopyFrom(a);
        EXPECT_TRUE(b.settings.orthographic);
        EXPECT_EQ(b.settings.backgroundColor, Color(1, 0, 0, 1));
        // The depth of 0 given to AddCamera is overwritten by the copied 3, so the copy changes
        // its place in the drawing order too.
        EXPECT_EQ(b.settings.depth, 3);
        EXPECT_TRUE(b.CommandBuffers().empty());
        EXPECT_EQ(b.GetTransform().WorldPosition(), Vector3(1, 2, 3));
        // Compared by angle because the rotation goes through floating-point conversions and may
        // not match bit for bit.
        EXPECT_LT(Quaternion::Angle(b.GetTransform().WorldRotation(), Quaternion::Euler(0, 90, 0)),
                  0.01f);
    });
}

TEST_F(GraphicsTests, DebugOverlayIsOffByDefaultAndCollectsLabelsWhenShown) {
    OverlayProbe* probe = nullptr;
    host.Load([&](Scene& scene) {
        probe = &scene.CreateObject("Formulas").AddComponent<OverlayProbe>();
    });
    ASSERT_FALSE(DebugOverlay::Visible());
    host.Step();
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(DebugOverlay::Labels().empty());
    DebugOverlay::Toggle();
    // The probe runs once per step, giving "minute 1" and then "minute 2". Only the second may
    // remain, since labels are dropped when a new frame starts collecting.
    host.Step(1.0f / 60, 2);
    // Visibility is shared by the whole process, so it is switched off before the ASSERT can leave
    // the test. The labels already collected stay readable.
    DebugOverlay::SetVisible(false);
    ASSERT_EQ(DebugOverlay::Labels().size(), 1u) << "labels last one frame";
    EXPECT_EQ(DebugOverlay::Labels()[0].text, "minute 2");
    EXPECT_EQ(DebugOverlay::Labels()[0].rect, (ScreenRect{10, 20, 300, 40}));
}

TEST_F(GraphicsTests, RecordsStayBoundedOverLongRuns) {
    host.Load([&](Scene& scene) { AddCamera(scene, "Main", 0); });
    // Five frames past the limit, with one camera in each, force the recorder to drop old entries.
    host.Step(1.0f / 60, static_cast<int>(RecordingDevice::MaxCameras) + 5);
    EXPECT_LE(drawing.Device().cameras.size(), RecordingDevice::MaxCameras);
    // The lower bound shows that trimming keeps a good part of the recent records and does not
    // empty the list.
    EXPECT_GT(drawing.Device().cameras.size(), RecordingDevice::MaxCameras / 2);
    EXPECT_LE(drawing.Device().lists2D.size(), RecordingDevice::Max2DLists);
    EXPECT_LE(drawing.Device().events.size(), 2 * RecordingDevice::MaxCameras);
}

} // namespace
} // namespace platform
