// The event nodes of an adventure level.
#include "base/log.h"
#include "characters/actor/host_actor_ctrl.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "framework/helpers/util.h"
#include "scenes/adventure/adventure_level_ctrl.h"
#include "scenes/common/walkable_points.h"
#include "script/values.h"

namespace rivod {

using namespace engine;

namespace {

// Together with the node position this makes the name of the doll. Loading, removal and death must
// build it the same way, or the doll is not found.
constexpr const char* kEventNode = "Node";
constexpr float kNodeStopDistance = 1.5f;
constexpr int kRandomWalkTries = 30;
constexpr float kShortestRandomWalk = 2;

// The values are captured by copy because the model may finish loading after the caller has
// returned.
DollControl::LoadedAction ReportModel(int nodePos, AdventureLevelCtrl::NodeLoadedAction onLoaded) {
    return [nodePos, onLoaded](Handle<DollControl> doll) { onLoaded(nodePos, doll->ModelObj(), doll->DollObj()); };
}

// The default reaction to an arrival. It ignores where the walk ended and what it was aimed at,
// and does nothing for a node without an actor.
void Idle(Walker node, Vector3, Handle<SceneObject>) {
    const Handle<HostActorCtrl> actor = ActorOf(node);
    if (!actor) return;
    if (Service<Random>().Range(0, 2) == 0) actor->PlayAnim(AnimType::IDLE2);
    actor->PlayAnim(AnimType::IDLE);
}

void Face(Walker who, Walker whom) {
    if (who && whom) who->GetTransform()->LookAt(whom->GetTransform()->Position());
}

// The second argument is the full width: with 10, a unit circle point of (0.6, -0.2) gives an
// offset of 3 in x and -1 in z. The height stays that of the centre, which is also the result when
// no walkable point is found.
Vector3 RandomPointInDisc(Vector3 center, float diameter) {
    const auto draw = [&] {
        const Vector2 offset = Service<Random>().InsideUnitCircle() * (diameter / 2);
        return center + Vector3(offset.x, 0, offset.y);
    };
    return DrawWalkablePoint(draw).value_or(center);
}

}  // namespace

void AdventureLevelCtrl::LoadNode(const std::string& modelName, int modelScale, Handle<Transform> anchor, int nodePos,
                                  bool, bool canRun, NodeLoadedAction onLoaded) {
    const DollOptions options{.modelName = modelName,
                              .modelScale = modelScale,
                              .nodeName = NodeName(kEventNode, nodePos),
                              .root = EventRoot->GetTransform(),
                              .localPosition = anchor->Position(),
                              .type = DollTypeEnum::Npc,
                              .addNavAgent = canRun};
    // The anchor is read completely before RemoveNode, so the removal cannot affect what the new
    // node takes from it.
    const Quaternion rotation = anchor->LocalRotation();
    // The model scale is a percentage: an anchor scale of 2 with 50 gives 1. Without the cast, 50
    // / 100 would be 0 in integers.
    const Vector3 scale = anchor->LocalScale() * (static_cast<float>(modelScale) / 100);
    // This frees both the dictionary entry and the doll's name before they are used again.
    RemoveNode(nodePos);

    // The setup lambda captures locals by reference, so it has to run before this call returns.
    // Only the report made by ReportModel may come later.
    AddModelDollAsync(options, ReportModel(nodePos, std::move(onLoaded)), [&](Handle<DollControl> doll) {
        doll->SetPosRotScale(options.localPosition, rotation, scale);
        const Walker node = m_MonsterMoveCtrlDic.Set(nodePos, TakeWalker(doll, WalkerRole::Npc, nodePos));
        node->PlayerID = nodePos;
        node->SetPlayerSpeed(NodeMoveSpeed, NodeMoveAcceleration);
        node->SetStopDistance(kNodeStopDistance);
        node->StopMoveFunc = Idle;
    });
}

// Only the model changes. The walker stays in place, so its speed, stopping distance and arrival
// reaction carry over.
void AdventureLevelCtrl::NodeChangeModel(const std::string& modelName, int modelScale, int nodePos,
                                         NodeLoadedAction onLoaded) {
    const Walker node = Node(nodePos);
    if (!node) return;
    const Handle<DollControl> doll = node->PlayerDoll();
    if (!doll) return base::LogError("NodeChangeModel Error:controll.PlayerDoll is null,NodePos:{0}", nodePos);
    doll->TryReCreateDoll(modelName, modelScale, ReportModel(nodePos, std::move(onLoaded)));
}

void AdventureLevelCtrl::RemoveNode(int nodePos) {
    const Walker node = Node(nodePos);
    // The entry is removed even when its walker is already gone, so no dead handle stays under the
    // number. A live walker is released before its doll is removed.
    m_MonsterMoveCtrlDic.Remove(nodePos);
    if (!node) return;
    node->Release(false);
    RemoveModelDoll(NodeName(kEventNode, nodePos), true, true);
}

void AdventureLevelCtrl::NodeDie(int nodePos, bool isTreasure, base::Action<int> onDead) {
    // The doll is fetched first, because it cannot be looked up by node position once the entry is
    // gone.
    const Handle<DollControl> doll = DollOf(Node(nodePos));
    if (!doll) return;
    m_MonsterMoveCtrlDic.Remove(nodePos);
    // The last argument is false here but true in RemoveNode: the doll is still needed for Die.
    RemoveModelDoll(NodeName(kEventNode, nodePos), true, false);
    doll->Die(isTreasure);
    // The number and the name are free by now, so the callback can load a new node at the same
    // position.
    onDead(nodePos);
}

void AdventureLevelCtrl::SetNodeShowState(int nodePos, bool show) {
    if (const Walker node = Node(nodePos)) node->SetShowState(show);
}

// A number that no node has as the exception applies the state to all of them.
void AdventureLevelCtrl::SetAllNodeObjShowState(bool show, int exceptNodePos) {
    for (const int nodePos : m_MonsterMoveCtrlDic.Keys()) {
        if (nodePos != exceptNodePos) SetNodeShowState(nodePos, show);
    }
}

Handle<SceneObject> AdventureLevelCtrl::GetNodeObj(int nodePos) const {
    const Walker node = Node(nodePos);
    return node ? node->Object() : nullptr;
}

void AdventureLevelCtrl::SetNodeModelCustomPosRot(int nodePos, Vector3 position, Quaternion rotation,
                                                  bool disableAgent) {
    // Finding a model also shows that the node and its doll exist, so the doll can be used without
    // another test.
    if (GetNodeModelObj(nodePos)) DollOf(Node(nodePos))->SetPosRot(position, rotation, disableAgent);
}

void AdventureLevelCtrl::LetNpcFaceToPlayer(int nodePos) {
    Face(Node(nodePos), m_OwnPlayerMoveCtrl);
}

void AdventureLevelCtrl::LetPlayerFaceToNpc(int nodePos) {
    Face(m_OwnPlayerMoveCtrl, Node(nodePos));
}

// The reaction replaces the previous one and waits for the next arrival; nothing runs now.
void AdventureLevelCtrl::SetArrivalReaction(int nodePos, PlayerMoveController::MoveAction reaction) {
    if (const Walker node = Node(nodePos)) node->StopMoveFunc = std::move(reaction);
}

void AdventureLevelCtrl::LetNodeStopMove(int nodePos) {
    SetArrivalReaction(nodePos, nullptr);
}

void AdventureLevelCtrl::LetNodeCanMove(int nodePos) {
    SetArrivalReaction(nodePos, Idle);
}

void AdventureLevelCtrl::LetNodeStartMonsterEvent(int nodePos) {
    SetArrivalReaction(nodePos, [level = Handle(this), nodePos](Walker node, Vector3, ObjectHandle) {
        // The level may be gone when the walk ends, or the number may belong to another node. If
        // node 3 is removed and loaded again, an arrival of the old walker is ignored.
        if (level && level->Node(nodePos) == node) level->CallNodeStartMonsterEvent(nodePos);
    });
}

void AdventureLevelCtrl::CallNodeStartMonsterEvent(int nodePos) {
    const ObjectHandle model = GetNodeModelObj(nodePos);
    if (!model) return;
    if (const auto collider = model->GetComponentInChildren<Collider>()) m_kEventRangeEnterFunc(collider->Object());
}

bool AdventureLevelCtrl::NodeMonsterMoveToPlayer(int nodePos, bool& isInStopRange) {
    // Set first, so the caller gets a defined value on every return.
    isInStopRange = false;
    const Walker node = Node(nodePos);
    if (!node) {
        base::LogError("NodeMonsterMoveToPlayer can't find {0}", nodePos);
        return false;
    }
    if (!PlayerMoveObj) throw base::Error("NodeMonsterMoveToPlayer needs an own player");
    return node->GotoTargetObj(PlayerMoveObj, false, isInStopRange);
}

void AdventureLevelCtrl::LetNpcRandomWalk(int nodePos, Vector3 center, float range) {
    const Walker node = Node(nodePos);
    if (!node) return;
    // With a range of 10, points are drawn within 5 of the centre. The first test drops a walkable
    // point found too far away, the second one that is within 2 of the node. A refused walk also
    // costs a try, and after 30 the node stays where it is.
    for (int i = 0; i < kRandomWalkTries; ++i) {
        const Vector3 target = RandomPointInDisc(center, range);
        const bool isWorthWalking = Vector3::Distance(target, center) < range &&
                                    Vector3::Distance(target, node->GetTransform()->Position()) > kShortestRandomWalk;
        bool isInStopRange = false;
        if (!isWorthWalking || !node->GotoTarget(target, false, isInStopRange)) continue;
        // The event carries the agent's own destination, not the drawn target. A node without an
        // agent walks unannounced.
        if (const Handle<NavAgent> agent = AgentOf(node)) {
            HostFramework::Util::CallMethod("EventManager", "OnGlobalEvent", "AdventureNpcRandomWalkTargetPos", nodePos,
                                            agent->Destination());
        }
        return;
    }
}

bool AdventureLevelCtrl::RandomPoint(Vector3 center, float range, Vector3& result) const {
    result = RandomPointInDisc(center, range);
    return true;
}

// All three are replaced together. The enter callback is also the one that
// CallNodeStartMonsterEvent raises, so scripts get ranges and monster events through the same
// function.
void AdventureLevelCtrl::SetEventRangeFunc(ObjectAction onEnter, ObjectAction onExit,
                                           base::Action<ObjectHandle, bool> onStay) {
    m_kEventRangeEnterFunc = std::move(onEnter);
    m_kEventRangeExitFunc = std::move(onExit);
    m_kEventRangeStayFunc = std::move(onStay);
}

}  // namespace rivod
