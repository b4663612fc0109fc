// The characters of the island map. One that stands leaves its model to the scripts; one that walks carries it along.
#include "base/log.h"
#include "base/numbers.h"
#include "characters/actor/host_actor_ctrl.h"
#include "engine/core/core.h"
#include "engine/tween/property_tweens.h"
#include "scenes/maps/isle_scene_control.h"
#include "script/values.h"

namespace rivod {

using namespace engine;
using script::ScriptFunctionRef;

namespace {

/// How long a turn takes. A leg that is over sooner does not turn the character.
constexpr float kTurnSeconds = 0.2f;

// Passes over a doll that has no actor, so callers need not check for one.
void Play(const DollControl& doll, AnimType type) {
    if (doll.ActorCtrl()) doll.ActorCtrl()->PlayAnim(type);
}

}  // namespace

void IsleOfConquestSceneControl::Clear() {
    SceneCharCtrl::Clear();
    m_walks.Clear();
}

void IsleOfConquestSceneControl::CreatePlayer(const std::string& dollId, const std::string& modelName, float scale,
                                              ScriptFunctionRef onLoaded) {
    // The options take whole percent, so 1.25 becomes 125; SettleModel later sets the exact factor
    // on the node.
    const DollOptions options{.modelName = modelName,
                              .modelScale = base::Saturate<int>(scale * 100),
                              .nodeName = dollId,
                              .root = m_dollRoot,
                              .type = DollTypeEnum::Player};
    // The load may outlast both this call and the scene, so the scene is held by a handle that is
    // tested, and the other values are copied.
    AddModelDollAsync(options, [isle = Handle(this), dollId, scale, onLoaded](Handle<DollControl> doll) {
        if (isle) isle->SettleModel(dollId, *doll, scale, onLoaded);
    });
}

void IsleOfConquestSceneControl::SettleModel(const std::string& dollId, DollControl& doll, float scale,
                                             const ScriptFunctionRef& onLoaded) {
    // Done before the model is tested, so the node gets its scale even when no model came. In that
    // case onLoaded is not called.
    doll.GetTransform()->SetLocalScale(Vector3::One() * scale);
    const Handle<SceneObject> model = doll.ModelObj();
    if (!model) return;
    // The node may have walked on while the model loaded.
    model->GetTransform()->SetPosition(doll.GetTransform()->Position());
    model->GetTransform()->SetLocalRotation(Quaternion::Identity());
    onLoaded.CallIfSet(model);
    // onLoaded runs script code, which may have removed the doll's object.
    if (!doll.DollObj()) return;

    const std::shared_ptr<Walk> walk = m_walks.Get(dollId);
    // The walk may have asked for its animation before there was an actor to play it, so it is
    // asked for again here.
    if (walk && IsRoutineRunning(walk->routine)) return Play(doll, AnimType::WALK);
    doll.SetCustomCtrlModel(false, true);
    doll.IsCustomCtrlModel = true;
}

void IsleOfConquestSceneControl::MovePlayer(const std::string& dollId, std::vector<float> path,
                                            base::Action<> onComplete) {
    // Two routines would pull at the same node, so the old walk stops first. It does not get to
    // call its onComplete.
    if (const std::shared_ptr<Walk> old = m_walks.Get(dollId)) StopWalk(*old);
    // Entered before the routine starts, because RunWalk looks for its own entry at the end, and a
    // path without a whole point brings it there without waiting.
    const std::shared_ptr<Walk> walk = m_walks.Set(dollId, std::make_shared<Walk>());
    walk->routine = StartRoutine(RunWalk(dollId, std::move(path), walk, std::move(onComplete)));
}

void IsleOfConquestSceneControl::StopWalk(const Walk& walk) {
    StopRoutine(walk.routine);
    // The tweens move the node by themselves; with only the routine stopped, it would glide on to
    // the end of the leg. A tween that was never started is empty.
    for (const auto& tween : {walk.move, walk.turn}) {
        if (tween) tween->Stop();
    }
}

Routine IsleOfConquestSceneControl::RunWalk(std::string dollId, std::vector<float> path, std::shared_ptr<Walk> walk,
                                            base::Action<> onComplete) {
    const Handle<DollControl> doll = FindDoll(dollId);
    if (!doll) {
        // The caller hears of the end even without a doll, so a script that waits for it can go
        // on.
        onComplete();
        base::LogError("【冒险岛】找不到PlayerDoll：{0}", dollId);
        co_return;
    }

    Play(*doll, AnimType::WALK);
    doll->SetCustomCtrlModel(false, true);
    // Three numbers make a point, and a rest is ignored: 7 numbers give legs at 0 and 3, then 6 +
    // 2 < 7 fails. The doll is tested each time, since it may vanish during a wait.
    for (std::size_t i = 0; i + 2 < path.size() && doll; i += 3) {
        StartLeg(*walk, doll->GetTransform(), {path[i], path[i + 1], path[i + 2]});
        while (doll && walk->move->IsRunning()) co_await NextFrame{};
    }
    if (doll) {
        doll->SetCustomCtrlModel(true, true);
        Play(*doll, AnimType::NONE);
    }
    // Only its own entry is removed, not that of a walk that has taken its place. This precedes
    // onComplete, which may call MovePlayer for the same doll and should not find the finished
    // walk there.
    if (m_walks.Get(dollId) == walk) m_walks.Remove(dollId);
    onComplete();
}

void IsleOfConquestSceneControl::StartLeg(Walk& walk, Handle<Transform> node, Vector3 point) const {
    const Vector3 way = point - node->Position();
    // The time follows from the distance, so the pace is the same on all legs: 6 units at a speed
    // of 3 take 2 seconds.
    const float seconds = way.Length() / WalkSpeed;
    walk.move = PropertyTweens::PositionTo(node, point, seconds)->SetEaseType(EaseType::Linear);
    walk.move->Start();
    // Also keeps a leg of no length away from LookRotation, which needs a direction. A turn that
    // does start ends no later than its move.
    if (seconds < kTurnSeconds) return;
    walk.turn = PropertyTweens::RotationTo(node, Quaternion::LookRotation(way), kTurnSeconds);
    walk.turn->Start();
}

void IsleOfConquestSceneControl::PlayPlayerAnime(int playerId, AnimType type, bool stopDeath) {
    // Dolls are found by text, so the number 7 is looked up as "7".
    const Handle<DollControl> doll = FindDoll(std::to_string(playerId));
    if (!doll) return base::LogWarning("Can't find player Doll for id={0}", playerId);
    // Comes before Play; the other way round, a requested DIE would be stopped as soon as it
    // began.
    if (stopDeath && doll->ActorCtrl()) doll->ActorCtrl()->StopAnim(AnimType::DIE);
    Play(*doll, type);
}

}  // namespace rivod
