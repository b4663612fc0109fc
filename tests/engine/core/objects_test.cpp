/*
 * Tests the life of scene objects: the order of callbacks, destruction, cloning, searches,
 * transforms, scenes and events. Probes write each callback they get into one shared journal, and
 * a test takes the lines out to compare them with the expected order. A probe can also run a hook
 * inside a chosen callback, which lets the tests destroy objects or raise errors at awkward
 * moments. The largest test changes a tree step by step and checks after each step that moving the
 * root still reaches all that hangs below it.
 */
#include "support/engine_test.h"

namespace rivod::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Journal {
    std::vector<std::string> lines;

    // Empties the journal as it reads it, so a check sees just the callbacks since the last call.
    // Tests also call it to drop lines that they don't compare.
    static std::vector<std::string> Take() { return std::exchange(Service<Journal>().lines, {}); }
};

/// Writes its callbacks into the journal, and runs `hook` in the one called `hookAt`.
class Probe : public Component {
public:
    // The hook and its callback name are not described here, unlike the number, the references and
    // the event.
    static void Describe(Fields<Probe>& fields) {
        fields.Add("number", &Probe::number).Add("others", &Probe::others).Add("fired", &Probe::fired);
        fields.Method("SetNumber", &Probe::SetNumber);
    }

    void SetNumber(int value) { number = value; }

    int number = 0;
    std::vector<Handle<Component>> others;
    Event<int> fired;
    std::string hookAt;
    std::function<void()> hook;

private:
    void Note(const std::string& callback) {
        Service<Journal>().lines.push_back(Name() + "." + callback);
        // The line is written first and the hook runs last, because the hook may destroy this very
        // probe. Nothing here may touch a member after it returns.
        if (callback == hookAt) hook();
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// The lower order moves the update ahead of other probes but not the start: "early" starts after
// "root" and "b", yet updates before them.
class EarlyProbe : public Probe {
    int UpdateOrder() const override { return -1; }
};

// Adds nothing to its base; its use is to be a different transform type that can replace the one
// an object already has.
class WideTransform : public Transform {};

/// Counts how often its object's world pose went stale.
class PoseWatcher : public Component {
public:
    // Without this call the override below would not be told of changes.
    PoseWatcher() { WatchTransform(); }

    int heard = 0;

private:
    void OnTransformChanged() override { ++heard; }
};

class ObjectsTest : public test::EngineTest {
protected:
    static Handle<Probe> Add(std::string name, Handle<Component> parent = {}) {
        return SceneObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr)->AddComponent<Probe>();
    }
};

TEST_F(ObjectsTest, CallbacksComeInOrderAndDestroyWaitsForTheFrameEnd) {
    const auto root = SceneObject::Create("root");
    // Under an inactive root no callback runs while the objects are put together, so the first
    // activation shows them all, parent before child.
    root->SetActive(false);
    const auto a = root->AddComponent<Probe>();
    const auto b = Add("b", a);
    EXPECT_THAT(Journal::Take(), IsEmpty());

    root->SetActive(true);
    EXPECT_THAT(Journal::Take(), ElementsAre("root.create", "root.enable", "b.create", "b.enable"));
    Make<EarlyProbe>("early");
    // Drops the creation and enabling of "early", which are not compared.
    Journal::Take();

    Destroy(b->Object());
    // The destroyed child still counts as a child and still gets its start and update in the
    // coming frame. Its disable and destroy follow after all updates.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 1);
    Frames();
    EXPECT_THAT(Journal::Take(), ElementsAre("root.start", "b.start", "early.start", "early.update", "root.update",
                                             "b.update", "b.disable", "b.destroy"));
    EXPECT_FALSE(b);
    EXPECT_THROW(b->Name(), base::Error);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
}

TEST_F(ObjectsTest, AnyCallbackMayDestroyItsOwnObjectOrOneAbove) {
    const int before = Entity::LiveCount();
    for (const std::string callback : {"create", "enable", "start", "update", "disable", "destroy"}) {
        for (const bool takesParent : {false, true}) {
            SCOPED_TRACE(callback);
            const auto parent = Add("parent");
            // The parent stays inactive until the hook is set, or the child's create and enable
            // would already be over.
            parent->Object()->SetActive(false);
            const auto child = Add("child", parent);
            Add("sibling", parent);
            child->hookAt = callback;
            child->hook = [=] { DestroyImmediate(takesParent ? parent->Object() : child->Object()); };

            parent->Object()->SetActive(true);
            Frames();
            // With a hook at "disable" or "destroy" the child is still alive after the frame, and
            // this call is what sets the hook off. In the other cases the hook has already removed
            // it.
            if (child) DestroyImmediate(child->Object());
            EXPECT_EQ(static_cast<bool>(parent), !takesParent);
            if (parent) DestroyImmediate(parent->Object());
            // One destroy callback is due even when the hook destroys the object again from inside
            // its own destruction.
            EXPECT_EQ(std::ranges::count(Journal::Take(), "child.destroy"), 1);
        }
    }
    EXPECT_EQ(Entity::LiveCount(), before);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(ObjectsTest, AnErrorInACallbackIsLoggedAndTheFrameGoesOn) {
    const auto faulty = Add("faulty");
    faulty->hookAt = "update";
    // Using an empty handle raises an error instead of crashing. The probe after the faulty one
    // must still get its update.
    faulty->hook = [] { Handle<Probe>()->SetNumber(1); };
    Add("next");
    Frames();
    EXPECT_EQ(Journal::Take().back(), "next.update");
    EXPECT_TRUE(m_log.Contains("null reference"));
}

TEST_F(ObjectsTest, AClonePointsInsideItselfAndKeepsWhatLiesOutside) {
    const auto outside = Add("outside");
    const auto root = Add("root");
    const auto child = Add("child", root);
    root->number = 7;
    // One reference to a child's component, one to an object outside and one to the child's
    // transform: the copy must point to its own child in the first and third, and to the same
    // outside object in the second.
    root->others = {child, outside, child->GetTransform()};
    child->number = 3;

    const auto copy = Instantiate(root);
    const auto copiedChild = copy->GetTransform()->Find("child");
    EXPECT_EQ(copy->Name(), "root(Clone)");
    EXPECT_EQ(copy->number, 7);
    EXPECT_EQ(copiedChild->GetComponent<Probe>()->number, 3);
    EXPECT_TRUE(copy->others ==
                (std::vector<Handle<Component>>{copiedChild->GetComponent<Probe>(), outside, copiedChild}));
}

TEST_F(ObjectsTest, GlobalSearchesSeeOnlyActiveObjects) {
    const auto root = Add("root");
    const auto middle = Add("middle", root);
    const auto leaf = Add("leaf", middle);
    leaf->Object()->SetTag("Leaf");
    // A path without a leading slash may begin at any depth, while one with it begins at the top,
    // so "/middle" finds nothing. Names must match whole, so neither does "midd".
    EXPECT_TRUE(SceneObject::Find("middle/leaf") == leaf->Object());
    EXPECT_TRUE(SceneObject::Find("/root/middle"));
    EXPECT_FALSE(SceneObject::Find("/middle"));
    EXPECT_FALSE(SceneObject::Find("midd"));

    // The leaf itself stays switched on, but an inactive parent is enough to hide it from global
    // searches. A search from a transform still finds it.
    middle->Object()->SetActive(false);
    EXPECT_FALSE(SceneObject::Find("leaf"));
    EXPECT_FALSE(SceneObject::FindWithTag("Leaf"));
    EXPECT_TRUE(root->GetTransform()->Find("middle/leaf"));
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 3);
}

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPoseAndRefusesLoopsAndEndlessDepth) {
    const auto parent = SceneObject::Create("parent")->GetTransform();
    parent->SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const auto child = SceneObject::Create("child")->GetTransform();
    child->SetPosition({5, 2, 3});
    child->SetParent(parent);
    // The child lies 4 along x from the parent. Undoing the turn of 90 degrees makes that 4 along
    // z, and undoing the scale of 2 makes it 2.
    EXPECT_EQ(child->LocalPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(child->Forward(), Vector3(0, 0, 1));
    EXPECT_EQ(child->LossyScale(), Vector3(1, 1, 1));
    EXPECT_THROW(parent->SetParent(child), base::Error);

    // A scale of 0 has no inverse, and NAN is no position; in neither case may a value that isn't
    // finite come out.
    parent->SetLocalScale({0, 1, 1});
    EXPECT_TRUE(IsFinite(child->InverseTransformPoint({1, 1, 1})));
    child->SetPosition({NAN, 0, 0});
    EXPECT_TRUE(IsFinite(child->Position()));

    // Each new object becomes the parent of the next, and the chain must be refused before it
    // reaches 100,000 levels.
    const auto nest = [deepest = child]() mutable {
        for (int i = 0; i < 100'000; ++i) deepest = SceneObject::Create("", deepest)->GetTransform();
    };
    // The lambda is mutable but held in a constant, so it can't be called directly. The
    // std::function holds a copy of its own that can.
    EXPECT_THROW(std::function<void()>{nest}(), base::Error);
}

TEST_F(ObjectsTest, AMirroredRigMirrorsThePathAndTheHeading) {
    const auto rig = SceneObject::Create("rig")->GetTransform();
    const auto eye = SceneObject::Create("eye", rig)->GetTransform();
    eye->SetLocalPose({3, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::One());
    rig->SetLocalScale({-1, 1, 1});
    // The mirror turns x from 3 to -3 and the heading with it. LookAt has to allow for the mirror
    // too, so that from -3 the eye faces +x towards the origin.
    EXPECT_EQ(eye->Position(), Vector3(-3, 0, 0));
    EXPECT_EQ(eye->Forward(), Vector3(-1, 0, 0));
    eye->LookAt({0, 0, 0});
    EXPECT_EQ(eye->Forward(), Vector3(1, 0, 0));
}

TEST_F(ObjectsTest, ReplacingATransformKeepsHandlesChildrenAndPose) {
    const auto transform = SceneObject::Create("parent")->GetTransform();
    const auto child = SceneObject::Create("child", transform)->GetTransform();
    transform->SetLocalPosition({1, 2, 3});
    transform->Object()->AddComponent<WideTransform>();
    Frames();
    // The old handle now leads to the new transform, so code that kept it need not fetch it again.
    EXPECT_TRUE(transform.As<WideTransform>());
    EXPECT_TRUE(child->Parent() == transform);
    EXPECT_EQ(child->Position(), Vector3(1, 2, 3));
}

// Each step leaves the tree in a shape that the last one never had; after each, a move of the root must reach every
// object below it, and no object elsewhere, even when each pose was read just before.
TEST_F(ObjectsTest, AMoveReachesEveryDescendantWhateverTheTreeWentThrough) {
    const auto make = [](std::string name, Handle<Transform> parent, Vector3 at) {
        const auto transform = SceneObject::Create(std::move(name), parent)->GetTransform();
        transform->SetLocalPosition(at);
        return transform;
    };
    const auto root = make("root", {}, {100, 0, 0});
    const auto a = make("a", root, {1, 0, 0});
    const auto a1 = make("a1", a, {0, 1, 0});
    const auto a2 = make("a2", a, {0, 2, 0});
    const auto b = make("b", root, {2, 0, 0});
    const auto b1 = make("b1", b, {0, 3, 0});
    const auto c = make("c", root, {3, 0, 0});
    a2->Object()->AddComponent<PoseWatcher>();

    // The expected pose comes from the objects' own lists of children.
    const std::function<void(Handle<Transform>, Vector3)> expect = [&](Handle<Transform> transform, Vector3 above) {
        const Vector3 position = above + transform->LocalPosition();
        EXPECT_EQ(transform->Position(), position) << transform->Object()->Name();
        for (const Handle<Transform> child : transform->Children()) {
            EXPECT_TRUE(child->Parent() == transform) << child->Object()->Name();
            expect(child, position);
        }
    };
    // Watchers below the root hear the move once, the others never.
    const auto moveRoot = [&](std::string_view after) {
        SCOPED_TRACE(after);
        // Comparing before the move also reads the poses, so a stale one that the move fails to
        // mark would show up afterwards.
        expect(root, {});
        std::vector<std::tuple<Handle<PoseWatcher>, int, bool>> watchers;
        for (const auto watcher : SceneObject::FindAllOfType<PoseWatcher>()) {
            // A change is reported when a pose goes stale, so the pose is read first; otherwise it
            // might be stale already and the watcher would hear nothing.
            watcher->GetTransform()->Position();
            watchers.emplace_back(watcher, watcher->heard, watcher->Object()->Path().starts_with("root/"));
        }
        root->SetLocalPosition(root->LocalPosition() + Vector3{0, 0, 10});
        expect(root, {});
        int below = 0;
        for (const auto& [watcher, heard, isBelow] : watchers) {
            // The flag adds 1 for a watcher below the root and 0 for one elsewhere.
            EXPECT_EQ(watcher->heard, heard + isBelow) << watcher->Object()->Path();
            below += isBelow;
        }
        return below;
    };

    EXPECT_EQ(moveRoot("made"), 1);
    // With false the local position is kept, not the world one. The children of a are now a1, a2,
    // b1.
    b1->SetParent(a, false);
    EXPECT_EQ(b->ChildCount(), 0);
    moveRoot("moved to the end of another parent's children");
    a1->SetSiblingIndex(2);
    EXPECT_TRUE(a->Child(0) == a2 && a->Child(1) == b1 && a->Child(2) == a1);
    moveRoot("reordered");
    a2->SetAsFirstSibling();
    // The order is now b1, a2, a1, which puts a2 in the middle for the destruction that follows.
    b1->SetSiblingIndex(0);
    moveRoot("reordered again");

    DestroyImmediate(a2->Object());
    Frames();
    // The new object may take the memory of a destroyed one.
    const auto d = SceneObject::Create("d", c)->GetTransform();
    // Nothing of an earlier object may show through: the local position is zero, the world
    // position is that of c, and the transform counts as changed.
    EXPECT_EQ(d->LocalPosition(), Vector3());
    EXPECT_EQ(d->Position(), c->Position());
    EXPECT_TRUE(d->HasChanged());
    d->Object()->AddComponent<PoseWatcher>();
    moveRoot("destroyed a middle child and made another");

    a1->Object()->AddComponent<PoseWatcher>();
    a->Object()->AddComponent<WideTransform>();
    moveRoot("replaced the transform of a parent among siblings");
    Instantiate(a->Object(), c);
    Instantiate(d->Object(), b);
    // The four are a1, its clone below c, d, and its clone below b.
    EXPECT_EQ(moveRoot("cloned below other parents"), 4);

    // Moving a to the top level takes a1 and its watcher out of the root's reach, which leaves
    // three and must leave a1 where it was.
    a->SetParent({});
    const Vector3 alone = a1->Position();
    EXPECT_EQ(moveRoot("took out a first child"), 3);
    EXPECT_EQ(a1->Position(), alone);
    a->SetParent(c, false);
    moveRoot("put it back below the last");
}

TEST_F(ObjectsTest, UnloadingASceneSparesKeptObjectsAndLeavesAnActiveScene) {
    const Scene scene = Scenes::CreateEmpty("town");
    // New objects go into the active scene, so it is set before "lost" and "kept" are made.
    Scenes::SetActive(scene);
    const auto lost = Add("lost");
    const auto kept = Add("kept");
    KeepAcrossLoads(kept->Object());
    Journal::Take();
    Scenes::Unload(scene);
    // A second unload of the same scene must do nothing, so the journal holds one disable and one
    // destroy.
    Scenes::Unload(scene);
    EXPECT_THAT(Journal::Take(), ElementsAre("lost.disable", "lost.destroy"));
    EXPECT_FALSE(lost);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(Scenes::Active().IsLoaded());
}

TEST_F(ObjectsTest, ListenersMayLeaveWhileTheyRun) {
    const auto probe = Add("probe");
    const auto receiver = Add("receiver");
    int calls = 0;
    probe->fired.AddListener([&](int) {
        ++calls;
        // Removing listeners during a call takes effect from the next one: the second listener
        // still gets this 4.
        probe->fired.RemoveAllListeners();
    });
    probe->fired.AddListener(Bind(receiver.Get(), &Probe::SetNumber));
    probe->fired.Invoke(4);
    probe->fired.AddListener(Bind(receiver.Get(), &Probe::SetNumber));
    // This is a new binding, not the object added above; it matches because the target and the
    // method are the same. The 5 therefore reaches no one.
    probe->fired.RemoveListener(Bind(receiver.Get(), &Probe::SetNumber));
    probe->fired.Invoke(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(receiver->number, 4);
}

}  // namespace
}  // namespace rivod::engine
