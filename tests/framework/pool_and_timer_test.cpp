/*
 * Checks object pools and timers by driving them step by step and comparing what they hand out,
 * log and raise. The fixture starts the managers and registers one template as content under the
 * name spark, so a pool can be filled from a template passed in or from content found by name.
 * Pool tests move time with the frame helpers, while timer tests call the update themselves with
 * chosen frame times.
 */
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/pool/pool_module.h"
#include "framework/timer/material_timer.h"
#include "framework/timer/timer_mgr.h"
#include "support/content.h"
#include "support/game_test.h"

namespace rivod::GameBase {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using testing::ElementsAre;

class PoolTest : public test::GameTest {
protected:
    PoolTest() {
        test::StartManagers();
        m_content->templates["spark"] = m_template->Root();
    }

    static PoolModule& Pools() { return *HostFramework::GameManager::Module<PoolModule>(); }

    std::shared_ptr<engine::Template> m_template =
        engine::ParseTemplate(R"({"name": "Spark", "children": [{"name": "Glow", "active": false}]})");
    engine::Handle<SceneObject> m_parent = SceneObject::Create("Parent");
};

TEST_F(PoolTest, HandsOutTheOldestFreeInstanceBeforeItCopies) {
    int made = 0;
    // The pool makes its two instances up front and the counter sees them too: these 2 and the 1
    // copied on demand give the 3 checked below.
    GameObjectPool pool(
        "spark", m_template->Root(), 2, [&](auto) { ++made; }, true, m_parent);
    const std::vector first = pool.GetAllObjects();
    EXPECT_FALSE(first[0]->ActiveSelf());
    EXPECT_EQ(pool.Spawn(), first[0]);
    // A returned instance goes to the back of the queue: from free [0, 1] the spawn took 0, its
    // return leaves [1, 0], so 1 comes out next.
    EXPECT_TRUE(pool.UnSpawn(first[0]));
    EXPECT_FALSE(pool.UnSpawn(first[0]));
    EXPECT_TRUE(m_log.Contains("Object has UnSpawn!Spark(Clone)"));
    EXPECT_EQ(pool.Spawn(), first[1]);
    EXPECT_EQ(pool.Spawn(), first[0]);

    const auto fresh = pool.Spawn({1, 2, 3});
    EXPECT_EQ(fresh->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(fresh->GetTransform()->Find("Glow")->Object()->ActiveSelf());
    EXPECT_EQ(made, 3);

    // Destroyed without the pool's knowledge, this instance costs an error in the log, but the
    // other two still come back.
    engine::DestroyImmediate(fresh);
    pool.UnSpawnAll();
    EXPECT_TRUE(m_log.Contains("[UnSpawnAll]error:spark"));
    EXPECT_EQ(pool.GetAvailableCount(), 2);
    pool.ClearAll(true);
    EXPECT_EQ(m_parent->GetTransform()->ChildCount(), 0);
}

TEST_F(PoolTest, HoldsOneBundleReferenceForAPoolThatItLoaded) {
    const auto pool = Pools().CreatePool("spark", nullptr, 1, false, m_parent);
    EXPECT_EQ(Pools().CreatePool("spark", nullptr, 5, false, m_parent), pool);
    EXPECT_EQ(pool->GetAllCount(), 1);
    Pools().CreatePool("given", m_template->Root(), 0, false, m_parent);
    EXPECT_FALSE(Pools().CreateObject("absent", nullptr, false, {}, Quaternion::Identity()));
    EXPECT_THAT(m_log.Errors(),
                ElementsAre("ResourceManager.Load:null == kPrefab : absent", "CreatePool null : absent"));
    EXPECT_EQ(m_content->references["spark"], 1);
    Pools().Clear(false);
    // The match is exact: neither the pool with a given template nor the failed load left an
    // entry, and clearing took the count from 1 to 0.
    EXPECT_THAT(m_content->references, ElementsAre(testing::Pair("spark", 0)));
}

TEST_F(PoolTest, WaitersHearOfTheirPoolOnce) {
    std::string heard;
    EXPECT_TRUE(Pools().AddCreateCallback("spark", nullptr));
    EXPECT_FALSE(Pools().AddCreateCallback("spark", [&](auto pool) { heard += pool->Name(); }));
    for (int i = 0; i < 2; ++i)
        Pools().CreateGameObjectPool("spark", m_template->Root(), 0, false, m_parent, {}, false);
    EXPECT_EQ(heard, "spark");
}

TEST_F(PoolTest, CollectsIdlePoolsDownToFive) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        Pools().CreatePool(name, m_template->Root(), 1, false, m_parent);
    Pools().GetPools().At("a")->Spawn();
    Pools().GCPoolActive = true;
    // 116 frames of 0.25 make 29 seconds, too early to collect. The next 130 bring it to 61.5, by
    // when b and c are gone: the oldest idle pools, as many as it takes to get from seven to five.
    // Pool a stays because its instance is out.
    Frames(116, 0.25);
    EXPECT_EQ(Pools().GetPools().Size(), 7u);
    Frames(130, 0.25);
    EXPECT_THAT(Pools().GetPools().Keys(), ElementsAre("a", "d", "e", "f", "g"));
}

TEST_F(PoolTest, ACountdownWaitsForThePausedBattleAndOutlivesItsPool) {
    struct Paused : BattlePause {
        bool IsPause() override { return true; }
    };
    engine::Port<BattlePause>::Wire(std::make_unique<Paused>());
    const auto instance = Pools().CreateObject("spark", nullptr, false, {1, 1, 1}, Quaternion::Identity());
    const auto control = instance->GetComponent<PoolCtrl>();
    instance->GetTransform()->SetLocalScale({2, 2, 2});
    control->AllowPause = true;
    control->Release(0.5f);
    RunFor(1);
    EXPECT_TRUE(instance->ActiveSelf());
    control->AllowPause = false;
    RunFor(0.55);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->GetTransform()->LocalScale(), Vector3::One());
    control->Release();
    EXPECT_THAT(m_log.Errors(), ElementsAre("Release error!Spark(Clone)"));

    control->Initialize();
    Pools().Clear(false);
    // The pool is gone by now, so there is nothing to return to, yet the control must still drop
    // its state.
    control->Release(0.0f);
    EXPECT_FALSE(control->IsInitialized());
}

/// One character for each update: the number of its ticks, or "E" for the one that raises the end.
std::string Ticks(Timer timer, std::vector<float> frameTimes, std::size_t updates) {
    std::string ticks;
    // Counts in the character itself, so '0' becomes '1', then '2'; beyond nine ticks it would
    // leave the digits.
    timer.EventUpdate = [&] { ++ticks.back(); };
    timer.EventEnd = [&] { ticks.back() = 'E'; };
    frameTimes.resize(updates, frameTimes.back());
    for (const float frameTime : frameTimes) {
        ticks += '0';
        timer.Update(frameTime);
    }
    return ticks;
}

TEST(Timer, TicksOneUpdateAfterItsTimeIsUp) {
    EXPECT_EQ(Ticks({1, 0}, {0.25f}, 6), "0000E0");
    EXPECT_EQ(Ticks({0, 0.5f}, {0.25f}, 4), "11E0");
    // An update judges the time that had passed before it, so ticks due each 0.5 fall at 0, 0.6,
    // 1.0, 1.6 and 2.0. The schedule keeps to multiples of 0.5 and does not restart from a late
    // tick.
    EXPECT_EQ(Ticks({0, -1, 0.5f}, {0.2f}, 11), "10010100101");
    // The long frame shows one update later: 1.8 seconds have passed, so the ticks due at 0.5, 1.0
    // and 1.5 come together.
    EXPECT_EQ(Ticks({0, -1, 0.5f}, {0.2f, 1.6f, 0.2f}, 4), "1031");
    EXPECT_EQ(Ticks({0, 1, 0.5f}, {0.1f}, 12), "1000010000E0");
    EXPECT_EQ(Ticks({0, 0.7f, 0.5f}, {0.1f}, 12), "100001000000");
    // A huge frame time gives one tick for an update, not one for each interval missed.
    EXPECT_EQ(Ticks({0, -1, 0.5f}, {1e30f}, 3), "111");
}

TEST(TimerMgr, EventsMayFailAndChangeTheList) {
    TimerMgr timers;
    std::string fired;
    std::shared_ptr<Timer> first = timers.Wait(0, -1, [&] { fired += 'a'; });
    timers.Wait(0, [&] {
        // This changes the list during its update and then throws: c must still fire, a must not
        // fire a second time, and the d added here comes after c.
        timers.Clear(first);
        timers.Wait(0, 'd', [&](const std::any& letter) { fired += std::any_cast<char>(letter); });
        throw base::Error("broken");
    });
    timers.Wait(0, [&] { fired += 'c'; });
    EXPECT_FALSE(timers.OnUpdate(0.1f));
    EXPECT_TRUE(timers.OnUpdate(0.1f));
    EXPECT_EQ(fired, "acd");

    const auto near = timers.Wait(1, nullptr), far = timers.Wait(3, nullptr);
    timers.Clear(2.0f);
    EXPECT_TRUE(far->IsFinish() && !near->IsFinish());
}

TEST_F(PoolTest, AMaterialTimerFadesTheObjectsOwnMaterial) {
    const auto object =
        test::Spawn(R"({"components": [{"type": "MeshRenderer", "materials": [{"shader": "Unlit"}]}]})");
    MaterialTimer timer(0, -1, 1, object, "_Glow", 2.0f, 4.0f);
    // With half a second a step over a fade of 1, the first update writes the start value and the
    // third the end, where it stays.
    for (const float expected : {2.0f, 3.0f, 4.0f, 4.0f}) {
        timer.Update(0.5f);
        EXPECT_EQ(object->GetComponent<engine::Renderer>()->OwnMaterial()->GetFloat("_Glow"), expected);
    }

    // A fade that takes no time, or less, reaches its end at once.
    for (const float duration : {0.f, -1.f, NAN}) {
        MaterialTimer instant(0, -1, duration, object, "_Tint", {0, 0, 0, 0}, {1, 2, 3, 4});
        instant.Update(0.5f);
        EXPECT_EQ(object->GetComponent<engine::Renderer>()->OwnMaterial()->GetVector("_Tint"),
                  engine::Vector4(1, 2, 3, 4))
            << duration;
    }
}

}  // namespace
}  // namespace rivod::GameBase
