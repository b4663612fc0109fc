/*
 * Links a doll to the movement controller on its node, and finds the doll's model, actor and agent
 * again from that controller. Nothing is stored here: the lookups pass through DollOf at each
 * call, so a caller can keep just the Walker and test the result for empty.
 */
#include "scenes/common/walkers.h"

#include "base/format.h"
#include "base/log.h"
#include "characters/actor/host_actor_ctrl.h"
#include "engine/navigation/nav_agent.h"

namespace rivod {

using engine::Handle;
using engine::Vector3;

std::string NodeName(std::string_view kind, int userId) {
    return base::Format("{0}_{1}", kind, userId);
}

Walker TakeWalker(Handle<DollControl> doll, WalkerRole role, int userId) {
    const Walker walker = doll->Object()->GetOrAddComponent<PlayerMoveController>();
    if (role == WalkerRole::OwnPlayer) walker->SetIsOwePlayer(true);
    if (walker->PlayerDoll()) return walker;
    // A missing doll is only logged, and the caller still gets the controller. For the own player
    // and an Npc nothing is logged.
    if (role == WalkerRole::Pet) base::LogError("petMoveCtrl.PlayerDoll[{0}] is null", userId);
    if (role == WalkerRole::OtherPlayer) base::LogError("PlayerDoll[{0}] is null", userId);
    return walker;
}

void PlaceDoll(Handle<DollControl> doll, int modelScale, Vector3 position, float yaw) {
    // The cast comes before the division: 150 gives 1.5, where whole numbers would give 1.
    const float scale = static_cast<float>(modelScale) / 100;
    doll->GetTransform()->SetLocalScale({scale, scale, scale});
    doll->SetBornPos(position, yaw);
}

Handle<DollControl> DollOf(Walker walker) {
    return walker ? walker->GetComponent<DollControl>() : nullptr;
}

Handle<engine::SceneObject> ModelOf(Walker walker) {
    const auto doll = DollOf(walker);
    return doll ? doll->ModelObj() : nullptr;
}

Handle<HostActorCtrl> ActorOf(Walker walker) {
    const auto doll = DollOf(walker);
    return doll ? doll->ActorCtrl() : nullptr;
}

Handle<engine::NavAgent> AgentOf(Walker walker) {
    const auto doll = DollOf(walker);
    return doll ? doll->NavAgent() : nullptr;
}

void SetWalkAnimationSpeed(Handle<DollControl> doll, float speed) {
    const Handle<HostActorCtrl> actor = doll ? doll->ActorCtrl() : nullptr;
    // The animation controller is tested on its own, since an actor can be there without one.
    if (actor && actor->m_kAnimCtrl) actor->m_kAnimCtrl->SetAnimSpeed(AnimType::WALK, speed);
}

bool WalkTo(Walker walker, Vector3 target) {
    // GotoTarget wants a place for this answer; callers of WalkTo get only the returned bool.
    bool isInStopRange = false;
    return walker && walker->GotoTarget(target, true, isInStopRange);
}

}  // namespace rivod
