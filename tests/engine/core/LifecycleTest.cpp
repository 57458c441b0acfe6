/*
 * Steps small scenes through the engine and checks the order in which components receive their
 * hooks, when destruction empties handles, and how transforms behave in a hierarchy. Recorder
 * components append to a journal that the test owns, and AddRecorder attaches that journal before
 * the first hook can fire. Activation and quitting call hooks directly, while Start, the updates
 * and pending destruction need a Step. GameObject::Create takes no engine argument, so the tests
 * make their Engine before any object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal.
class Recorder : public Component {
public:
    // Borrowed from the test, so it must outlive this component; while it is null, hooks go
    // unrecorded.
    std::vector<std::string>* journal = nullptr;
    std::string tag = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) {
        // Tag "c" and hook "OnEnable" give "c.OnEnable", which tells several recorders in one
        // journal apart.
        if (journal) journal->push_back(tag + "." + hook);
    }
};

Recorder& AddRecorder(GameObject& go, std::vector<std::string>& journal, std::string tag = "r") {
    // An inactive object holds its new components unwoken, so the journal can be set first.
    bool was = go.activeSelf();
    // On an active object this round trip also sends OnDisable and OnEnable to enabled components
    // it already carries, so a second recorder on one object would add lines to the first one's
    // journal.
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    r.journal = &journal;
    r.tag = std::move(tag);
    // For an object that was active, Awake and OnEnable fire here. One found inactive stays so,
    // and its journal stays empty.
    go.SetActive(was);
    return r;
}

}  // namespace

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    std::vector<std::string> j;  // outlives the engine, which still reports teardown
    Engine e;
    auto& go = GameObject::Create("a");
    AddRecorder(go, j);
    // Both hooks came from activation alone; Start waits for the first step.
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    e.Step(0.1f);
    e.Step(0.1f);
    Destroy(&go);
    EXPECT_EQ(j.back(), "r.LateUpdate") << "destruction waits for the end of the frame";
    // The doomed object still gets this frame's Update and LateUpdate before OnDisable and
    // OnDestroy, which makes three updates for three steps and a single Start.
    e.Step(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                           "r.LateUpdate", "r.Update", "r.LateUpdate", "r.Update",
                                           "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectCreatesComponentOnFirstActivationOnly) {
    std::vector<std::string> j;  // outlives the engine, which still reports teardown
    Engine e;
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    AddRecorder(go, j);
    EXPECT_TRUE(j.empty()) << "nothing runs on an object that was never active";
    e.Step(0.1f);
    EXPECT_TRUE(j.empty());
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    // Awake appears once although the object was switched on twice. No step follows the
    // activation, so there is no Start.
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST(Lifecycle, ParentActivationReachesChildrenAndDisabledComponentsStayQuiet) {
    std::vector<std::string> j;  // outlives the engine, which still reports teardown
    Engine e;
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform());
    auto& r = AddRecorder(child, j, "c");
    // Drops the Awake and OnEnable from setup, leaving only what the parent causes.
    j.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The object is already inactive, so disabling the component adds no second OnDisable. It also
    // keeps the parent's return from enabling it.
    r.enabled(false);
    parent.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable"}));
    // The whole chain is active again, so OnEnable follows at once, without a step.
    r.enabled(true);
    EXPECT_EQ(j.back(), "c.OnEnable");
}

TEST(Lifecycle, HandlesEmptyOnlyAfterTheFrameEnds) {
    Engine e;
    auto& go = GameObject::Create("a");
    auto& child = GameObject::Create("b");
    child.transform().SetParent(&go.transform());
    Ref<GameObject> ref(go);
    Ref<Transform> childT(child.transform());
    Destroy(&go);
    // Destroy only marks the object; the handle stays usable until the step ends.
    EXPECT_TRUE(ref);
    e.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childT) << "children go with their parent";
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Lifecycle, DestroyDuringUpdateAndAddDuringUpdateAreSafe) {
    Engine e;
    struct Spawner : Component {
        Ref<GameObject> victim;
        int spawned = 0;
        void Update() override {
            // The two first spawners name each other as victim. Both must still get their Update
            // in the frame that dooms them, or one would survive. The handle reads empty once its
            // object is gone.
            if (victim) Destroy(victim.Get());
            // Adds objects while the update pass is running. The count limits a spawner to one new
            // object in each of its first three updates, though those objects spawn in turn.
            if (spawned++ < 3) GameObject::Create("spawned").AddComponent<Spawner>();
        }
    };
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    a.AddComponent<Spawner>().victim = Ref<GameObject>(b);
    b.AddComponent<Spawner>().victim = Ref<GameObject>(a);
    for (int i = 0; i < 5; ++i) e.Step(0.1f);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST(Lifecycle, QuitReachesComponentsThenTearsDown) {
    std::vector<std::string> j;
    Engine e;
    AddRecorder(GameObject::Create("a"), j);
    e.Step(0.1f);
    j.clear();
    // No step is needed: the quit hook comes first, while the component is still enabled, then the
    // teardown.
    e.Quit();
    EXPECT_EQ(j, (std::vector<std::string>{"r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Transform, HierarchyKeepsWorldPlacementWhenReparenting) {
    Engine e;
    auto& parent = GameObject::Create("p");
    parent.transform().localPosition({10, 5, 0});
    parent.transform().localEulerAngles({0, 0, 90});
    parent.transform().localScale({2, 2, 1});
    auto& child = GameObject::Create("c");
    child.transform().position({12, 5, 0});
    // The world offset from the parent is (2, 0). Undoing the 90 degree turn gives (0, -2), and
    // halving for the scale gives the local (0, -1). World scale 1 under a scale of 2 becomes 0.5.
    child.transform().SetParent(&parent.transform());
    Vec3 local = child.transform().localPosition();
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, -1, 1e-5);
    EXPECT_NEAR(child.transform().position().x, 12, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().z, 0, 1e-4);
    EXPECT_NEAR(child.transform().localScale().x, 0.5f, 1e-6);

    // Passing false keeps the local values instead of the world placement, so the local (0, -1)
    // now reads as the world position.
    child.transform().SetParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().y, -1, 1e-5) << "local values kept";
}

TEST(Transform, AnglesReadNormalisedAndFlipMirrors) {
    Engine e;
    auto& go = GameObject::Create("a");
    go.transform().localEulerAngles({0, 0, -90});
    // Angles read back in positive degrees: -90 + 360 = 270.
    EXPECT_FLOAT_EQ(go.transform().localEulerAngles().z, 270);
    go.transform().localScale({-1, 1, 1});
    Vec3 p = go.transform().TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5) << "flip then turn: (1,0) -> (-1,0) -> (0,1)";
}

TEST(Transform, SiblingOrderAndFind) {
    Engine e;
    auto& root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n).transform().SetParent(&root.transform());
    Transform* a = root.transform().Find("a");
    ASSERT_NE(a, nullptr);
    // The order a, b, c becomes b, c, a, so index 2 is now "a".
    a->SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(2).gameObject().name(), "a");
    a->SetSiblingIndex(0);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    GameObject::Create("x").transform().SetParent(root.transform().Find("b"));
    // A slash steps down one level: "x" is looked up among the children of "b".
    EXPECT_NE(root.transform().Find("b/x"), nullptr);
    EXPECT_EQ(root.transform().Find("b/y"), nullptr);
    // The relation runs upwards only: root is the parent of a, not its child.
    EXPECT_FALSE(root.transform().IsChildOf(*a));
    // A parent cannot move under its own child.
    root.transform().SetParent(a);
    // The refused move leaves root at the top level.
    EXPECT_EQ(root.transform().parent(), nullptr);
}
