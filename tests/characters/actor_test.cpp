/*
 * Checks how one pooled "Hero" actor plays clips, pauses, is hurt, dies, shows effects, hides and
 * speaks. The fixture spawns an actor for each test, which drives it through HostActorCtrl or its
 * animation table, moves game time forward with RunFor, and then reads clip states, recorded
 * effects or the log. Many expected times rest on the clip lengths that ModelJson writes, so a
 * change there shifts the numbers here. The idle clip is the resting state to which the hurt and
 * the reveal return.
 */
#include "characters_fixture.h"
#include "engine/animation/animation.h"
#include "engine/render/mesh_renderer.h"

namespace rivod::test {
namespace {

using engine::WrapMode;

class ActorTest : public CharactersTest {
protected:
    // The load has to finish before the synchronous create, which takes the actor from the pool
    // that the load set up. A call after a release hands out the same actor again, and the pause
    // test relies on that. The start height of 3 enters the expected positions of the effect and
    // hiding tests.
    Handle<HostActorCtrl> SpawnHero() {
        HostFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Hero");
        FinishLoads();
        return HostFramework::ResourceManager::LoadPrefabSyncAndCreateActorCtrl(
                   {.prefab = "Hero", .position = {0, 3, 0}})
            .As<HostActorCtrl>();
    }

    // The state is dereferenced unchecked, so the suffix must be one that ModelJson lists.
    engine::AnimationState& Clip(const std::string& suffix) {
        return *m_actor->GetComponent<engine::Animation>()->State("Ani_Hero" + suffix);
    }

    // Must stay above m_table, whose initializer reads through it.
    Handle<HostActorCtrl> m_actor = SpawnHero();
    AnimationCtrl& m_table = *m_actor->m_kAnimCtrl;
};

TEST_F(ActorTest, EachKindPlaysByItsRule) {
    struct Case {
        AnimType type;
        const char* clip;
        WrapMode wrap;
        int layer;
        bool restarts;
        // Seen as a weight below 1 right after the call, when a cross-fade has only begun.
        bool fades;
        // A 3 means that the call left the clip's own speed alone. SKILL1 takes the 1.5 it is
        // given, and BORN goes back to 1.
        float speed;
    };
    for (const Case& expected :
         std::initializer_list<Case>{{AnimType::IDLE, "_Idle_01", WrapMode::Loop, 0, false, true, 3},
                                     {AnimType::NONE, "_Idle_01", WrapMode::Loop, 1, true, true, 3},
                                     {AnimType::WALK, "_Run_01", WrapMode::Loop, 1, false, true, 3},
                                     {AnimType::RUN1, "_Run_01", WrapMode::Loop, 1, true, false, 3},
                                     {AnimType::SKILL1, "_Skill_01", WrapMode::Once, 1, false, true, 1.5f},
                                     {AnimType::BORN, "_Skill_01", WrapMode::Once, 1, true, false, 1},
                                     {AnimType::HURT, "_Hurt_01", WrapMode::Once, 0, false, true, 3},
                                     {AnimType::DIE, "_Death_01", WrapMode::ClampForever, 2, false, false, 3},
                                     {AnimType::WAVE, "_Wave_01", WrapMode::Loop, 1, false, true, 3},
                                     {AnimType::SLIDE1, "_Idle_01", WrapMode::Once, 1, true, false, 3}}) {
        SCOPED_TRACE(engine::NameOf(expected.type));
        // Several rows share a clip, so whatever the row before left playing must go first.
        m_table.Stop();
        engine::AnimationState& clip = Clip(expected.clip);
        // Marks for the call to overwrite: a restart turns the 0.1 into 0, and a speed that the
        // call sets replaces the 3.
        clip.time = 0.1;
        clip.speed = 3;
        m_table.CallAnim(expected.type, 0.2f, WrapMode::Default, 1.5f);
        EXPECT_TRUE(clip.enabled);
        EXPECT_EQ(clip.wrapMode, expected.wrap);
        EXPECT_EQ(clip.layer, expected.layer);
        EXPECT_EQ(clip.time == 0, expected.restarts);
        EXPECT_EQ(clip.weight < 1, expected.fades);
        EXPECT_EQ(clip.speed, expected.speed);
    }
}

TEST_F(ActorTest, ClipsAreFoundByActorAndPeriod) {
    // The period goes between the actor and the clip name: "Mad" selects Ani_Hero_Mad_Run_01 with
    // its length of 0.25. "Calm" has no such clip, which makes WALK fall back to the idle one.
    m_table.SetAnimName(AnimType::WALK, "Mad");
    EXPECT_FLOAT_EQ(m_table.GetAnimLength(AnimType::WALK), 0.25f);
    m_table.SetAnimName(AnimType::WALK, "Calm");
    m_table.Stop(AnimType::WALK);
    EXPECT_TRUE(m_table.IsPlayingAnim(AnimType::IDLE)) << "a kind that fell back must not stop the idle clip";

    // Looped time is first reduced to the clip's length: 2.5 in a 1 second clip is 0.5 into the
    // third pass, which leaves 0.5.
    Clip("_Idle_01").time = 2.5;
    EXPECT_FLOAT_EQ(m_table.GetRemainLength(AnimType::IDLE), 0.5f);
    // Sampling wraps too: 4.5 in the 2 second clip is 0.5 into a pass, a quarter of the way, so
    // Body stands at x = 0.25.
    m_actor->Sample(AnimType::SKILL1, 4.5f);
    EXPECT_THAT(m_actor->GetRoot(RootType::BODY)->GetTransform()->LocalPosition(), Near({0.25f, 0, 0}));

    // Only the part of the model name before the underscore reaches the clip name, so the lookup
    // misses although the model does have Ani_Big_Cat_Idle_01.
    const auto twoWords = Spawn(ModelJson("Big_Cat"))->AddComponent<HostActorCtrl>();
    twoWords->Initialize(1, 1);
    EXPECT_TRUE(m_log.Contains("no this anim:Ani_Big_Idle_01"));
}

TEST_F(ActorTest, KindsWithoutAClipAreHarmless) {
    AnimationCtrl unnamed(*m_actor);
    // Covers the kind NONE, the numbers -1 and 39, and a table that has only been constructed.
    // Each query must answer 0 or false, and each command must do nothing.
    for (const auto& [table, type] : {std::pair{&m_table, AnimType::NONE},
                                      {&m_table, static_cast<AnimType>(-1)},
                                      {&m_table, static_cast<AnimType>(39)},
                                      {&unnamed, AnimType::IDLE}}) {
        table->Stop(type);
        table->Sample(m_actor->Object(), type, 1);
        table->CallAnimWithTime(type, 0, WrapMode::Once, 3, 1, 0);
        EXPECT_EQ(table->GetAnimLength(type), 0);
        EXPECT_EQ(table->GetRemainLength(type), 0);
        EXPECT_FALSE(table->IsPlayingAnim(type));
        EXPECT_FALSE(table->SetAnimSpeed(type, 2));
    }
    m_table.CallAnim(static_cast<AnimType>(39));
    unnamed.CallAnim(AnimType::DIE);
    // The bad number is reported, and the idle clip that was playing goes on.
    EXPECT_TRUE(m_log.Contains("Out of range!39"));
    EXPECT_TRUE(m_table.IsPlayingAnim(AnimType::IDLE));
}

TEST_F(ActorTest, TheRevealEndsInTheIdle) {
    m_table.PlayGetHeroAnim();
    // The reveal enters the 2 second skill clip at 1.2, so 0.8 seconds remain at normal speed and
    // 1.5 are enough to reach the idle.
    EXPECT_NEAR(Clip("_Skill_01").time, 1.2, 1e-5);
    EXPECT_FALSE(m_table.IsPlayingAnim(AnimType::IDLE));
    RunFor(1.5);
    EXPECT_TRUE(m_table.IsPlayingAnim(AnimType::IDLE));
    EXPECT_FALSE(m_table.IsPlayingAnim(AnimType::BORN));
}

TEST_F(ActorTest, PausesAreIndependentAndDoNotOutliveThePool) {
    m_table.SetAnimSpeed(AnimType::IDLE, 2);
    m_actor->Pause(true);
    m_actor->PauseAnime(true);
    // Lifting one of the two pauses must not start the clip again; the speed of 2 returns when
    // both are off.
    m_actor->Pause(false);
    EXPECT_EQ(Clip("_Idle_01").speed, 0);
    m_actor->PauseAnime(false);
    EXPECT_EQ(Clip("_Idle_01").speed, 2);

    m_actor->Pause(true);
    m_actor->PauseAnime(true);
    // Released with both pauses on. The reused actor must run again at its speed of 2, and its 1.5
    // second death must be over after 1.6, which a leftover pause would hold up.
    m_actor->Release();
    ASSERT_EQ(SpawnHero(), m_actor);
    EXPECT_EQ(Clip("_Idle_01").speed, 2);
    m_actor->Die();
    RunFor(1.6);
    EXPECT_TRUE(m_actor->IsDie());
}

TEST_F(ActorTest, OnlyTheLastHurtReturnsToIdle) {
    m_actor->Hurt();
    RunFor(0.3);
    m_actor->Hurt();
    RunFor(0.3);
    EXPECT_TRUE(m_actor->IsPlayingAnim(AnimType::HURT));
    EXPECT_FALSE(m_actor->IsPlayingAnim(AnimType::IDLE));
    RunFor(0.2);
    EXPECT_TRUE(m_actor->IsPlayingAnim(AnimType::IDLE));
}

// The clip lasts 1.5 seconds, so the effect is due at 0.5 and the end at 1.5, counted without the
// pause: 0.4 before it and 0.2 after it make 0.6, then come 1.4 and 1.6.
TEST_F(ActorTest, DeathShowsItsEffectASecondBeforeThePoolAndWaitsWhilePaused) {
    m_actor->Die();
    RunFor(0.4);
    m_actor->Pause(true);
    RunFor(2);
    EXPECT_THAT(m_stage.effects, IsEmpty());
    m_actor->Pause(false);
    RunFor(0.2);
    EXPECT_THAT(m_stage.effects, ElementsAre("BCommon_Die_01"));
    RunFor(0.8);
    EXPECT_FALSE(m_actor->IsDie());
    RunFor(0.2);
    EXPECT_TRUE(m_actor->IsDie());
    EXPECT_EQ(ModelsInScene(), 0);
}

TEST_F(ActorTest, EffectsNeedTheirNode) {
    m_actor->GetTransform()->SetEulerAngles({0, 90, 0});
    const auto effect = m_actor->PlayEffect("Aura", RootType::ROOT_BUFF, true)->GetTransform();
    // The actor stands at height 3 and RootBuff sits 2 above it. The actor's yaw of 90 degrees
    // turns forward from z to x.
    EXPECT_THAT(effect->Position(), Near({0, 5, 0}));
    EXPECT_THAT(effect->Forward(), Near({1, 0, 0}));
    EXPECT_EQ(effect->Parent()->Name(), "RootBuff");

    EXPECT_FALSE(m_actor->PlayEffect("Lost", RootType::CHEST));
    EXPECT_FALSE(m_actor->GetRoot(RootType::CHEST));
    // The node was asked for twice, first by the effect, yet its absence is reported once.
    EXPECT_EQ(m_log.Count(",node:Bip01 Spine1"), 1);
    EXPECT_THAT(m_stage.effects, ElementsAre("Aura"));
    EXPECT_THROW(m_actor->GetRoot(static_cast<RootType>(30)), base::Error);
}

TEST_F(ActorTest, HidesBelowItsBirthplaceAndIsReleasedOnTime) {
    m_actor->Show(false);
    // Hiding drops the actor by 1000, from 3 to -997. The second call must not drop it again.
    m_actor->Show(false);
    EXPECT_EQ(m_actor->GetTransform()->Position().y, -997);
    m_actor->Show(true);
    EXPECT_EQ(m_actor->GetTransform()->Position().y, 3);
    m_actor->Release(0.5f);
    RunFor(0.6);
    EXPECT_EQ(ModelsInScene(), 0);
}

TEST_F(ActorTest, InterfaceModeSwitchesOnlyToonMaterials) {
    const auto content = OpenContent(
        {{"bundles/s/Hair.shader",
          "{\"name\": \"BrenkGame/Character/Standard_Toon_Hair_light\", \"base\": \"Lit\"}\n---\n"},
         {"bundles/s/Part.template",
          R"({"components": [{"type": "MeshRenderer", "materials": [{"shader": "s:Hair"}, {"shader": "Unlit"}]}]})"}});
    const auto part =
        engine::Instantiate(content.at("s")->Load<engine::Template>("Part")->Root(), m_actor->GetTransform());
    const auto renderer = part->GetComponent<engine::Renderer>();
    // Renderers on inactive children must be switched as well.
    part->SetActive(false);

    m_actor->OrthoGraphicMode("Window", 7);
    const auto materials = renderer->SharedMaterials();
    EXPECT_TRUE(materials[0]->IsKeywordEnabled("_ORTHOGRAPHIC"));
    EXPECT_EQ(materials[0]->RenderQueue(), 4000);
    // The other material has a shader of a different name and must stay as it was.
    EXPECT_THAT(materials[1]->Keywords(), IsEmpty());
    EXPECT_EQ(renderer->SortingOrder(), 7);
    m_actor->PerspectiveMode();
    EXPECT_THAT(materials[0]->Keywords(), IsEmpty());
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
}

TEST_F(ActorTest, ARandomVoiceFallsBackToTheOneThatExists) {
    // With no audio on the actor the call reports failure.
    EXPECT_FALSE(m_actor->PlayVoice(VoiceType::Die));
    const auto clip = engine::AudioClip::Create("vo_hero_die", 800, 1, 8000, false, [](const auto&) {});
    m_actor->Object()->AddComponent<AudioCtrl>()->Clips = {clip};
    m_actor->Object()->SetName("Hero");
    m_actor->Initialize(1, 1);
    // Of the two voices only Die has a clip, so a draw of Idle1 has to move on to the other one.
    // Twelve rounds make it very likely that both get drawn.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(m_actor->RandomPlayVoice(VoiceType::Idle1, VoiceType::Die));
}

}  // namespace
}  // namespace rivod::test
