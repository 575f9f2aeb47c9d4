/*
 * Drives whole runtime frames and compares the exact order in which behaviours, frame systems,
 * timers and tweens act. The probes append to one shared trace, which a test either checks at its
 * end or takes and empties between steps. Other tests look at the resulting state instead:
 * transforms, search results, scene loads and pooled objects. Errors that the runtime catches or
 * logs are collected through TakeErrors, so a test that provokes one also takes it.
 */
#include "runtime/core/Error.h"
#include "runtime/core/Pool.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/Static.h"
#include "runtime/core/World.h"
#include "runtime/tween/Tween.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using rt::GameObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Bound once to storage that outlives a single runtime. A restart puts the initial value back in
// place, as the last test shows for an int, so the reference stays good and no notes carry over.
auto& trace = rt::Static<std::vector<std::string>>();

std::vector<std::string> TakeTrace() {
    // The exchange leaves an empty vector behind, so the next expectation sees only what happened
    // after this call.
    return std::exchange(trace, {});
}

struct Probe : rt::Behaviour {
    std::string label;
    // Runs after "update" is noted, so whatever it triggers comes later in the trace. Probes
    // without one only take notes.
    std::function<void()> onUpdate;

    // The label is empty until a test sets it. Spawn wakes a probe before its caller can label it,
    // so "awake" and "enable" appear there without a prefix.
    void Note(const std::string& hook) { trace.push_back(label + hook); }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override {
        Note("update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Note("quit"); }
};

class SceneTest : public RuntimeTest {
protected:
    rt::World& world() { return runtime().world(); }
    rt::Scenes& scenes() { return runtime().scenes(); }
};

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
    struct Edges : rt::FrameSystem {
        void OnFrameBegin() override { trace.push_back("input"); }
        void OnFrameEnd() override { trace.push_back("draw"); }
    };
    runtime().AddSystem<Edges>();
    // A frame lasts 1/60 s, so steps of 1/120 s give exactly two "fixed" entries.
    runtime().clock().fixedDeltaTime = 1.0f / 120;
    GameObject& object = Spawn<Probe>().gameObject();
    // Destruction is deferred: the object still starts, steps and updates in the coming frame, and
    // is taken down after the tweens but before the frame systems end the frame.
    object.Destroy();
    // Registered before the timer yet expected after it, which shows that the order comes from the
    // phases and not from registration.
    rt::tween::Custom(this, 1, [](float) { trace.push_back("tween"); });
    rt::OnNextFrame(this, [] { trace.push_back("timer"); });

    RunFrames(1);

    EXPECT_THAT(trace, ElementsAre("awake", "enable", "input", "start", "fixed", "fixed", "update",
                                   "timer", "tween", "disable", "destroy", "draw"));
}

TEST_F(SceneTest, ATimerOrTweenNeverActsInTheFrameThatMadeIt) {
    int acted = 0;
    // Timers and tweens run after the updates of the same frame, so work made here could act at
    // once if it were not held back. The second frame makes two more, but these wait for the
    // third, hence 2 and not 4.
    Spawn<Probe>().onUpdate = [&] {
        rt::OnNextFrame(this, [&] { ++acted; });
        rt::Sequence(this).OnComplete([&] { ++acted; });
    };
    RunFrames(1);
    EXPECT_EQ(acted, 0);
    RunFrames(1);
    EXPECT_EQ(acted, 2);
}

TEST_F(SceneTest, HooksFollowTheActiveFlagOfEveryParent) {
    // A step of 100 s is out of reach for a few frames of 1/60 s, which keeps "fixed" out of the
    // trace.
    runtime().clock().fixedDeltaTime = 100;
    GameObject& parent = GameObject::Create("parent");
    // The parent is inactive before the probe exists, so adding the probe wakes nothing and
    // searches pass it over.
    parent.SetActive(false);
    Probe& probe = parent.CreateChild("child").Add<Probe>();
    RunFrames(1);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    EXPECT_EQ(world().Find<Probe>(), nullptr);

    // Activation wakes and enables the probe at once, while "start" waits for the next frame.
    // Enabling it again later brings a second "enable" but no second "awake" or "start".
    parent.SetActive(true);
    RunFrames(1);
    probe.SetEnabled(false);
    RunFrames(1);
    probe.SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("awake", "enable", "start", "update", "disable", "enable", "update"));
    EXPECT_EQ(world().Find<Probe>(), &probe);

    // Only a change of focus reaches the hooks: two losses in a row give one "blur". Quitting
    // twice likewise gives one "quit".
    runtime().SetFocus(false);
    runtime().SetFocus(false);
    runtime().SetFocus(true);
    runtime().Quit();
    runtime().Quit();
    EXPECT_THAT(TakeTrace(), ElementsAre("blur", "focus", "quit"));
}

TEST_F(SceneTest, ObjectsMayComeAndGoDuringTheUpdates) {
    runtime().clock().fixedDeltaTime = 100;
    // A Ref turns false once its object is destroyed, which lets the test ask about the probes
    // after they are gone.
    const rt::Ref<Probe> a = &Spawn<Probe>(), b = &Spawn<Probe>(), c = &Spawn<Probe>();
    a->label = "a:";
    b->label = "b:";
    c->label = "c:";
    RunFrames(1);
    TakeTrace();

    // Four changes made in the middle of the update pass. Destroy lets b finish its own update
    // first, while DestroyNow takes c down on the spot, so c has no update. The new probe wakes
    // immediately but starts and updates in the second frame, and a ends itself while its own hook
    // is still running.
    a->onUpdate = [&] {
        b->gameObject().Destroy();
        c->gameObject().DestroyNow();
        Spawn<Probe>();
        a->gameObject().DestroyNow();
    };
    RunFrames(2);

    EXPECT_THAT(trace,
                ElementsAre("a:update", "c:disable", "c:destroy", "awake", "enable", "a:disable",
                            "a:destroy", "b:update", "b:disable", "b:destroy", "start", "update"));
    EXPECT_FALSE(a || b || c);
}

TEST_F(SceneTest, AThrowingHookIsReportedAndTheFrameGoesOn) {
    // Refers to nothing, so the arrow below throws inside the hook instead of reaching an object.
    const rt::Ref<GameObject> missing;
    Spawn<Probe>().onUpdate = [&] { missing->SetActive(false); };
    Spawn<Probe>().label = "next:";
    std::string stack;
    // Keeps the stack trace of the latest log entry. It must name RunFrame, so that a report leads
    // back to the frame that was running.
    rt::LogStream().Add({this, [&](const rt::LogEntry& entry) { stack = entry.stackTrace; }});

    RunFrames(1);

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error: Use of an object that is missing")));
    EXPECT_THAT(stack, HasSubstr("rt::Runtime::RunFrame"));
    EXPECT_EQ(trace.back(), "next:update");
}

TEST_F(SceneTest, TransformsComposeThroughTheParents) {
    GameObject& parent = GameObject::Create("parent");
    parent.localPosition = {10, 0, 0};
    parent.localScale = rt::Vec3::All(2);
    parent.localRotation = 90;
    GameObject& child = parent.CreateChild("child");
    child.localPosition = {1, 0, 0};
    // Scale, then rotation, then position: (1,0,0) doubles to (2,0,0), turns by 90 degrees to
    // (0,2,0) and shifts to (10,2,0).
    EXPECT_TRUE(rt::NearlyEqual(child.position(), {10, 2, 0}));

    // The way back: (6,0,0) less the parent's position is (-4,0,0), turned by -90 degrees (0,4,0),
    // and halved (0,2,0).
    child.SetPosition({6, 0, 0});
    EXPECT_TRUE(rt::NearlyEqual(child.localPosition, {0, 2, 0}));
    // The child is already below the parent, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent.SetParent(&child), rt::Error);

    // The world placement is kept, so what came from the parent, scale 2 and rotation 90, becomes
    // the child's own.
    child.SetParentInPlace(nullptr);
    EXPECT_TRUE(rt::NearlyEqual(child.localPosition, {6, 0, 0}));
    EXPECT_EQ(child.localScale, rt::Vec3::All(2));
    EXPECT_EQ(child.localRotation, 90);
    EXPECT_THAT(parent.children(), IsEmpty());
}

// Not a behaviour, but polymorphic, so a search can ask a component at run time whether it also
// has this base.
struct Marker {
    virtual ~Marker() = default;
};
struct MarkedProbe : Probe, Marker {};

// The searches keep their answers between calls; each change they can see must show at once.
TEST_F(SceneTest, SearchesSeeEveryChangeAtOnce) {
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    const auto found = [&] { return world().FindAll<Marker>(); };
    // Asked before anything exists, so that an empty answer is what gets kept and has to be
    // dropped by the Add calls below.
    EXPECT_EQ(first.Get<Marker>(), nullptr);
    EXPECT_THAT(found(), IsEmpty());

    // Added to the younger object first, so the order of adding differs from the expected order by
    // age of object.
    auto& late = second.Add<MarkedProbe>();
    auto& early = first.Add<MarkedProbe>();
    EXPECT_EQ(first.Get<Marker>(), static_cast<Marker*>(&early));
    EXPECT_EQ(first.Get<Probe>(), &early);
    EXPECT_THAT(found(), ElementsAre(&early, &late));  // Oldest object first.
    EXPECT_EQ(world().Find<Probe>(), &early);

    first.SetActive(false);
    EXPECT_THAT(found(), ElementsAre(&late));
    first.SetActive(true);
    GameObject& child = second.CreateChild("child");
    auto& below = child.Add<MarkedProbe>();
    EXPECT_THAT(found(), ElementsAre(&early, &late, &below));
    // The child's own flag does not change here, yet its probe must vanish from the results along
    // with its parent's.
    second.SetActive(false);
    EXPECT_THAT(found(), ElementsAre(&early));
    second.SetActive(true);

    first.DestroyNow();
    EXPECT_THAT(found(), ElementsAre(&late, &below));
    child.Destroy();
    // Destroy takes effect at the end of a frame, so one has to run before the search can miss the
    // child.
    runtime().RunFrame();
    EXPECT_THAT(found(), ElementsAre(&late));
    EXPECT_EQ(second.Get<Marker>(), static_cast<Marker*>(&late));
}

TEST_F(SceneTest, ATemplateWakesWhenItIsWhole) {
    world().RegisterTemplate("Pair", [](GameObject& object) {
        // The label is set after Add and still shows in "root:awake": inside a template, waking
        // waits until the function has returned and the children exist.
        object.Add<Probe>().label = "root:";
        GameObject& child = object.CreateChild("leaf");
        child.tag = "green";
        child.Add<Probe>().label = "leaf:";
    });

    GameObject* pair = world().Instantiate("Pair");

    EXPECT_THAT(trace, ElementsAre("root:awake", "root:enable", "leaf:awake", "leaf:enable"));
    EXPECT_EQ(world().FindByName("Pair"), pair);
    EXPECT_THAT(world().FindAllByTag("green"), ElementsAre(pair->FindChild("leaf")));
    // An unknown name gives null and one logged error, not an exception.
    EXPECT_EQ(world().Instantiate("Triple"), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Triple")));
}

TEST_F(SceneTest, AFailingTemplateLeavesNothingBehind) {
    world().RegisterTemplate("Broken", [](GameObject& object) {
        object.Add<Probe>();
        throw rt::Error("broken");
    });
    // The exception passes through to the caller, but the half-built object is removed and its
    // probe has not woken.
    EXPECT_THROW(world().Instantiate("Broken"), rt::Error);
    EXPECT_EQ(world().FindByName("Broken"), nullptr);

    // Also shows that the delay of waking ended with the failed template; otherwise this probe
    // would stay silent.
    Spawn<Probe>();
    EXPECT_THAT(trace, ElementsAre("awake", "enable")) << "only the new one wakes, and at once";
}

TEST_F(SceneTest, ALoadTakesFramesAndSparesWhatIsKeptAlive) {
    scenes().Register("Next", [] { GameObject::Create("new"); });
    const rt::Ref<GameObject> old = &GameObject::Create("old");
    const rt::Ref<GameObject> kept = &GameObject::Create("keeper").CreateChild("kept");
    // Marks a child, not a root: it has to survive the load although its parent is not marked.
    kept->KeepAlive();

    const auto load = scenes().LoadAsync("Next", /*allowActivation=*/false);
    RunFrames(1);
    EXPECT_GT(load->progress, 0);
    // Without permission to activate, the load stops at 0.9 and the old scene stays, however many
    // of these ten frames run.
    EXPECT_FALSE(RunUntil([&] { return load->done; }, 10));
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(old);

    load->allowActivation = true;
    RunFrames(1);
    EXPECT_TRUE(load->done && !load->failed);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept && world().FindByName("new"));

    // An unregistered scene fails at once, and the active name stays that of the last scene that
    // loaded.
    EXPECT_TRUE(scenes().LoadAsync("Nowhere")->failed);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
    EXPECT_EQ(scenes().activeName(), "Next");
}

TEST_F(SceneTest, ALaterLoadReplacesOneThatIsHeldBack) {
    // The callbacks capture the pointer itself, which is fine for string literals because they
    // last as long as the program.
    for (const char* name : {"Held", "Later"})
        scenes().Register(name, [name] { trace.push_back(name); });
    const auto held = scenes().LoadAsync("Held", /*allowActivation=*/false);
    const auto later = scenes().LoadAsync("Later");

    ASSERT_TRUE(RunUntil([&] { return later->done; }, 10));
    // The replaced load is closed as failed, so code waiting for it to be done is released, and
    // its scene function does not run.
    EXPECT_TRUE(held->done && held->failed);
    EXPECT_THAT(trace, ElementsAre("Later"));
}

TEST_F(SceneTest, APoolHandsOutTheSameObjectAgainButNeverTwiceAtOnce) {
    world().RegisterTemplate("Gem", [](GameObject& object) { object.localScale.x = 2; });
    rt::Pool& pool = rt::Pool::Create("Gems");
    GameObject* gem = rt::Pool::Find("Gems")->Spawn("Gem");
    gem->SetParent(&GameObject::Create("board"));
    // Spoils the scale set by the template, so the 2 expected after the next Spawn proves that the
    // pool restores it.
    gem->localScale = {};

    EXPECT_TRUE(pool.Despawn(*gem));
    // The second return is refused; accepting it would put the object on offer twice, for two
    // users at once.
    EXPECT_FALSE(pool.Despawn(*gem));
    EXPECT_FALSE(gem->activeSelf());
    EXPECT_EQ(gem->parent(), &pool.gameObject());

    EXPECT_EQ(pool.Spawn("Gem"), gem);
    EXPECT_TRUE(gem->activeInHierarchy());
    EXPECT_EQ(gem->localScale.x, 2);
    // The only pooled gem is out, so this one has to be newly made, which its higher id shows.
    EXPECT_GT(pool.Spawn("Gem")->id(), gem->id());

    pool.gameObject().DestroyNow();
    EXPECT_EQ(rt::Pool::Find("Gems"), nullptr);
}

TEST_F(SceneTest, ANewRuntimeStartsFromCleanStatics) {
    // The function static binds only once, so after the restart it reads the very storage that was
    // reset to 5.
    static int& lives = rt::Static<int>(5);
    lives = 0;
    const rt::Ref<Probe> probe = &Spawn<Probe>();
    // KeepAlive protects against scene loads, not against the end of the whole runtime.
    probe->gameObject().KeepAlive();

    Restart();

    EXPECT_EQ(lives, 5);
    EXPECT_FALSE(probe);
}

}  // namespace
}  // namespace lark::test
