/*
 * Sets up the small battle that the stage tests share and offers shortcuts for playing timelines
 * in it. The constructor wires the modules, opens the content and spawns the camera rig before it
 * starts the game, then fills the formation and creates both units. Tests add templates by name,
 * start them with Play and move on with Ticks, which counts in timeline ticks of two frames each.
 * InstancesInUse then tells whether everything taken from the pools went back.
 */
#pragma once

#include "battle/stage/host_battle_engine.h"
#include "battle/stage/host_battle_formation.h"
#include "battle/wiring.h"
#include "characters/actor/host_actor_ctrl.h"
#include "characters/camera/camera_module.h"
#include "characters/wiring.h"
#include "framework/pool/pool_module.h"
#include "support/content.h"
#include "support/game_test.h"
#include "support/near.h"

namespace rivod::test {

using engine::Handle;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using Stage = HostBattleEngine;
using Timeline = Handle<HostCmtTimeLineCtrl>;

/// A game with a camera rig in a scene of its own, the effect "fx:Spark", and two units on a 2 by 2 grid: the hero of
/// force 1 at x = -3 and the foe of force 2 at x = 3, facing each other.
class StageTest : public GameTest {
protected:
    static constexpr Vector3 kHeroPlace{-3, 0, 0};
    static constexpr Vector3 kFoePlace{3, 0, 0};
    // The camera's place in the rig below; its parents sit at the origin, so local and world
    // position agree.
    static constexpr Vector3 kCameraPlace{0, 2, -10};

    StageTest() {
        WireCharactersIntoLowerFloors();
        WireBattleIntoLowerFloors();
        m_bundles = OpenContent({
            {"builtin/project.json",
             R"({"layers": {"Character": 11, "EffectSkill": 14, "Bubble3DUI": 10, "ShadowCaster": 12}})"},
            {"bundles/fx/Spark.template", R"({"components": [
                {"type": "ParticleSystem"}, {"type": "TrailRenderer", "time": 0.4}, {"type": "MeshRenderer", "mesh": "Cube"},
                {"type": "Animator", "graph": {"states": [{"name": "Still"}]}},
                {"type": "Animation", "clips": [{"name": "Pulse", "wrap": "Loop", "length": 1}]}]})"},
        });
        // The node names matter: the camera tests look up nodes 2 and 3 and rely on there being no
        // node 1. The two offsets, 10 and 2, are the distances the camera keeps by default and for
        // an evolution.
        const auto rig = Spawn(R"({"name": "BattleCamera", "children": [
            {"name": "Node2_Default", "position": [0, 2, 0]}, {"name": "Node3_SelfRangeAttack", "position": [5, 2, 0]},
            {"name": "CameraNode", "children": [
              {"name": "Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
                 {"type": "Camera"}, {"type": "TouchCamera"},
                 {"type": "BattleCamera", "KelvarDefaultOffset_": {"vectorOffset": [0, 0, 10], "vectorSmooth": 0.1},
                  "KelvarEvolutionOffset_": {"vectorOffset": [0, 0, 2], "vectorSmooth": 0.1}}],
               "children": [{"name": "BlackCamera", "children": [{"name": "Screen_Black", "children": [
                 {"name": "Plane001", "components": [{"type": "MeshRenderer", "mesh": "Quad"}]}]}]}]}]}]})");
        engine::Scenes::MoveTo(rig, engine::Scenes::CreateEmpty("Rig"));
        m_camera = rig->GetTransform()->Find("CameraNode/Camera");
        StartGame();

        // The stage and the formation each hold the player's force, so both have to be told.
        Stage::SetPlayerForce(1);
        HostBattleFormation::SetPlayerForce(1);
        for (const int slot : {1, 2, 3, 4}) {
            // Odd slots stand at x = 3 and even ones at x = 5; slots 1 and 2 have z = 0, slots 3
            // and 4 have z = 4. Slot 3 is thus (3, 0, 4), and (-3, 0, 4) for force 1, whose side
            // is mirrored. Slot 1 is where each force's unit stands.
            const Vector3 place{slot % 2 ? 3.f : 5.f, 0, slot <= 2 ? 0.f : 4.f};
            HostBattleFormation::SetFormationPos(1, slot, place.WithX(-place.x));
            HostBattleFormation::SetFormationPos(2, slot, place);
        }
        // A yaw of 90 makes the hero look along +x, and -90 makes the foe look along -x.
        m_hero = MakeUnit(1, kHeroPlace, 90);
        m_foe = MakeUnit(2, kFoePlace, -90);
    }

    // Needs a started game, as the unit goes under the stage's actor root. The body has a head
    // socket and no cast socket, and one timeline test depends on that gap.
    static Handle<HostActorCtrl> MakeUnit(int force, Vector3 position, float yaw) {
        const auto unit =
            Spawn(R"({"name": "Unit", "components": [{"type": "HostActorCtrl"}, {"type": "Animation", "clips": [
            {"name": "Ani_Unit_Idle_01", "length": 2}, {"name": "Ani_Unit_Atk_01", "length": 2},
            {"name": "Ani_Unit_Hurt_01", "length": 2}, {"name": "Ani_Unit_Show_01", "length": 2}]}],
          "children": [{"name": "Root"}, {"name": "Socket_Head", "position": [0, 1, 0]},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"},
              {"type": "EvolutionMaterial", "Normal": {"name": "Normal"}, "Evolution": {"name": "Evolving"}}]}]})",
                  Stage::GetActorRoot()->GetTransform());
        unit->GetTransform()->SetPosition(position);
        unit->GetTransform()->SetEulerAngles({0, yaw, 0});
        const auto actor = unit->GetComponent<HostActorCtrl>();
        actor->Initialize(1, force);
        return actor;
    }

    // Keeps the parsed template in m_templates for the length of the test, while the content is
    // given its root under `name`. The root takes the same name, which is what the log shows for a
    // copy, as in "Skill(Clone)". Adding a name again replaces the entry.
    void AddTemplate(const std::string& name, const std::string& json) {
        m_templates.push_back(engine::ParseTemplate(json));
        m_templates.back()->Root()->SetName(name);
        m_content->templates[name] = m_templates.back()->Root();
    }

    /// Each command is its type without "HostCmt", then its fields: `Move "End": 0.5`.
    void AddTimeline(const std::string& name, const std::string& fields, const std::vector<std::string>& commands) {
        // Builds two lists side by side: `list` holds the quoted names for "TimeLines" and
        // `children` the objects they refer to. As first command, `Move "End": 0.5` becomes a
        // child "C0" with the component {"type": "HostCmtMove", "End": 0.5}.
        std::string list, children;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            // The first space ends the type. A command without fields has none, so the whole
            // string is the type and no comma may follow it.
            const std::size_t gap = commands[i].find(' ');
            const std::string id = (i ? "," : "") + ("\"C" + std::to_string(i) + "\"");
            list += id;
            children += (i ? "," : "") +
                        (R"({"name": "C)" + std::to_string(i) + R"(", "components": [{"type": "HostCmt)") +
                        commands[i].substr(0, gap) + "\"" +
                        (gap == std::string::npos ? "" : "," + commands[i].substr(gap)) + "}]}";
        }
        // `fields` comes without a trailing comma; one is added here when there are any.
        AddTemplate(name, R"({"components": [{"type": "HostCmtTimeLineCtrl", )" + fields + (fields.empty() ? "" : ",") +
                              R"("TimeLines": [)" + list + R"(]}], "children": [)" + children + "]}");
    }

    /// The hero acts on the foe. The next tick is two frames away.
    Timeline Play(const std::string& name, CameraAnimMode cameraMode = CameraAnimMode::PLAY) {
        return Play(name, m_hero->Object(), m_foe->Object(), cameraMode);
    }

    Timeline Play(const std::string& name, Handle<SceneObject> owner, Handle<SceneObject> target,
                  CameraAnimMode cameraMode = CameraAnimMode::PLAY) {
        // Ticks fall on every second frame. Starting on an odd frame would bring the first tick
        // one frame early, and Ticks(n) would no longer line up with the frame numbers the tests
        // expect.
        if (engine::Time::FrameCount() % 2 != 0) Frames();
        return Stage::PlayTimeLine(name, owner, target, PlayTimeLineMode::DEFAULT_MODE, false, cameraMode);
    }

    /// Plays a new timeline of two seconds.
    Timeline PlayCommands(const std::vector<std::string>& commands) {
        // Every added timeline makes m_templates longer, so the name is new on each call and
        // cannot pick up an earlier pool.
        const std::string name = "Timeline" + std::to_string(m_templates.size());
        AddTimeline(name, R"("Length": 60)", commands);
        return Play(name);
    }

    void Ticks(int count) { Frames(2 * count); }

    /// The active effect, when there is one.
    static Handle<SceneObject> Spark() { return SceneObject::Find("Spark(Clone)"); }
    static GameBase::PoolModule& Pools() { return *HostFramework::GameManager::Module<GameBase::PoolModule>(); }
    // Counts over all pools: timelines, effects and texts alike. Zero after a run means that
    // nothing it borrowed is still out.
    static int InstancesInUse() {
        int count = 0;
        for (const auto& entry : Pools().GetPools()) count += entry.second->GetActiveCount();
        return count;
    }
    Vector3 HeroPosition() const { return m_hero->GetTransform()->Position(); }

    std::map<std::string, std::shared_ptr<engine::Bundle>> m_bundles;
    std::vector<std::shared_ptr<engine::Template>> m_templates;
    Handle<engine::Transform> m_camera;
    Handle<HostActorCtrl> m_hero;
    Handle<HostActorCtrl> m_foe;
};

}  // namespace rivod::test
