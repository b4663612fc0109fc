/*
 * Common ground for the character tests: it writes model templates, starts a game with a main
 * camera and records the effects and timelines that characters request. CharactersTest fills a
 * file map, wires the ports, starts the resources, places the camera and starts the game, in that
 * order; its helpers then load dolls or read the scene. Two RecordingStage objects, one for each
 * port, write into the single StageLog that the fixture owns, where the tests read what was
 * requested.
 */
#pragma once

#include "characters/actor/host_actor_ctrl.h"
#include "characters/camera/camera_module.h"
#include "characters/doll/scene_char_ctrl.h"
#include "characters/ports.h"
#include "characters/wiring.h"
#include "engine/render/camera.h"
#include "framework/pool/pool_module.h"
#include "support/content.h"
#include "support/game_test.h"
#include "support/near.h"
#include "support/resources.h"

namespace rivod::test {

using engine::Handle;
using engine::SceneObject;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

/// A model with the usual nodes, and clips of these lengths that move its "Body" from x = 0 to 1.
inline std::string ModelJson(const std::string& actor) {
    // Because each clip spans the same way over its whole length, Body's x is the share of the
    // clip that has played: 0.5 seconds of the 2 second skill clip give 0.25.
    std::string clips;
    for (const auto& [suffix, length] : {std::pair{"_Idle_01", 1.0},
                                         {"_Run_01", 0.5},
                                         {"_Skill_01", 2.0},
                                         {"_Hurt_01", 0.4},
                                         {"_Death_01", 1.5},
                                         {"_Wave_01", 1.0},
                                         {"_Mad_Run_01", 0.25}}) {
        // The comma goes in front of each entry but the first, which keeps the list valid JSON.
        clips += std::string(clips.empty() ? "" : ",") + R"({"name": "Ani_)" + actor + suffix +
                 R"(", "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [)" +
                 std::to_string(length) + ", [1, 0, 0]]]}]}";
    }
    // The box is 1.2 high around a centre at 0.6, so it stands on the model's origin.
    return R"({"layer": "Character", "components": [{"type": "Animation", "clips": [)" + clips + R"(]}],
        "children": [{"name": "Body"}, {"name": "Shadow"}, {"name": "RootBuff", "position": [0, 2, 0]},
            {"name": "Collider", "components": [{"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1, 1.2, 1]}]}]})";
}

/// Records the effects and timelines that characters ask for.
struct StageLog {
    std::vector<std::string> effects;
    // Goes up with each Play and down with each Stop, so 0 means that the calls balance.
    int timeLinesPlaying = 0;
};

// One class serves both ports. It keeps a reference to the log, so the log has to live for as long
// as calls can arrive.
class RecordingStage final : public ActorEffects, public WalkTimeLines {
public:
    explicit RecordingStage(StageLog& log) : m_log(log) {}

private:
    // Gives back a new, otherwise empty object, so the caller has a live handle to place and to
    // put under a node.
    Handle<GameBase::PoolCtrl> CreateEffect(const std::string& name, bool, float) override {
        m_log.effects.push_back(name);
        return SceneObject::Create(name)->AddComponent<GameBase::PoolCtrl>();
    }
    // Goes through CreateEffect and so leaves one entry in the log; the position is not recorded.
    Handle<GameBase::PoolCtrl> PlayEffectOnPosition(const std::string& name, Vector3, float time) override {
        return CreateEffect(name, false, time);
    }
    // The returned transform is the caller's handle for Stop, which only counts down and leaves
    // the object in the scene.
    Handle<engine::Component> Play(const std::string& name, Handle<SceneObject>) override {
        ++m_log.timeLinesPlaying;
        return SceneObject::Create(name)->GetTransform();
    }
    void Stop(Handle<engine::Component>, bool) override { --m_log.timeLinesPlaying; }

    StageLog& m_log;
};

/// A game with the camera module, a main camera at the origin, and real bundles: models such as "Hero" and "Fox".
class CharactersTest : public GameTest {
protected:
    // Derived fixtures pass in files of their own. An entry written here replaces one given under
    // the same path.
    explicit CharactersTest(engine::FileMap content = {}) {
        content["builtin/project.json"] = R"({"layers": {"UI2": 8, "UIRT": 9, "Bubble3DUI": 10, "Character": 11,
            "ShadowCaster": 12, "EffectSkill": 14, "SceneObstacle": 15}})";
        content["builtin/Material/UI_NoAlpha.material"] = content["builtin/Material/MatOverlay.material"] = "{}";
        // The folder is in lower case while the file keeps its capitals: "Hero" becomes
        // bundles/hero/Hero.template.
        for (const std::string model : {"Hero", "Fox", "Cat", "Owl"}) {
            content["bundles/" + base::ToLower(model) + "/" + model + ".template"] = ModelJson(model);
        }
        content["bundles/sss_bheroaudio_move/SSS_BHeroAudio_Move.template"] = "{}";
        // Collects the names of global events in order of arrival, for ScriptEvents to read.
        content["bundles/lua/Main.lua"] = R"(function Main() end
            events = {} EventManager = {OnGlobalEvent = function(name) events[#events + 1] = name end})";
        content["bundles/lua/PreLoad.lua"] = content["bundles/lua_base/Game_C.lua"] =
            content["bundles/lua_base/EventManager.lua"] = "";
        content["bundles/lua_config_normal/BadWords.json"] = R"({"id": [], "string": []})";
        // The general wiring comes first, so it cannot displace the recorders bound after it.
        WireCharactersIntoLowerFloors();
        engine::Port<ActorEffects>::Wire(std::make_unique<RecordingStage>(m_stage));
        engine::Port<WalkTimeLines>::Wire(std::make_unique<RecordingStage>(m_stage));
        StartResources(content);
        // The camera is in place before the game starts, and the module is fetched once the game
        // runs.
        m_camera = MakeMainCamera();
        StartGame();
        m_module = CameraModule::Current();
    }

    // Does not store the camera in m_camera, so a test can add one and still hold on to the one
    // before.
    Handle<engine::Camera> MakeMainCamera(Handle<engine::Transform> rig = {}) {
        const auto object = SceneObject::Create("Camera", rig);
        object->SetTag(std::string(engine::kMainCameraTag));
        return object->AddComponent<engine::Camera>();
    }

    // Loading ends before the frames pass, so these already run with the model there.
    Handle<DollControl> LoadedDoll(DollOptions options) {
        const auto doll = DollControl::CreateDollAsync(options);
        FinishLoads();
        Frames();
        return doll;
    }

    // Actors that have gone back to the pool are not counted.
    static int ModelsInScene() { return std::ssize(SceneObject::FindAllOfType<HostActorCtrl>()); }

    /// The last use of a resource takes its pool along.
    static bool HasPool(std::string_view name) {
        return HostFramework::GameManager::Module<GameBase::PoolModule>()->CheckPoolExist(name);
    }

    // Names are parted by spaces, and the result is empty when no event came.
    static std::string ScriptEvents() { return *Eval("table.concat(events, ' ')").AsString(); }

    StageLog m_stage;
    Handle<engine::Camera> m_camera;
    std::shared_ptr<CameraModule> m_module;
};

}  // namespace rivod::test
