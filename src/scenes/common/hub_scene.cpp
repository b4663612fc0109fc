/*
 * Creates, names, moves and removes the walkers of a shared scene, which are kept in a map by user
 * id. AddVisitor builds the doll, makes it a walker and registers it; the calls that take a user
 * id then find it through that map. Remove takes the same steps back, from the map entry to the
 * controller and the doll.
 */
#include "scenes/common/hub_scene.h"

#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "scenes/common/walkable_points.h"

namespace rivod {

using namespace engine;

void HubScene::Describe(Fields<HubScene>& fields) {
    fields.Add("otherHeroRoot", &HubScene::m_OtherHeroRoot)
        .Add("playerMoveSpeed", &HubScene::PlayerMoveSpeed)
        .Add("playerMoveAcceleration", &HubScene::PlayerMoveAcceleration)
        .Add("playerMoveAniSpeed", &HubScene::PlayerMoveAniSpeed)
        .Add("isCanJoyStickUntilAutoGoto", &HubScene::IsCanJoyStickUntilAutoGoto)
        .Add("checkCameraCanViewLength", &HubScene::CheckCameraCanViewLength)
        .Add("checkCameraCanViewBound", &HubScene::CheckCameraCanViewBound);
}

bool HubScene::RandomPointWithin(Vector3 center, float range, Vector3& point) {
    point = RandomWalkablePoint(center, range);
    return true;
}

void HubScene::ModifyPlayerNickName(int userId, const std::string& name) {
    if (const Walker player = Player(userId)) ShowName(player, name);
}

void HubScene::SetOnePlayerHeadWord(int userId, const std::string& word, float hideTime, bool rotateSameCamera) {
    if (const Walker player = Player(userId)) {
        player->SetPlayerHeadWord(word, hideTime, rotateSameCamera, false, CheckCameraCanViewLength,
                                  CheckCameraCanViewBound);
    }
}

// The doll is returned and used at once, while its model may still be loading; work that needs the
// model belongs in onLoaded.
Walker HubScene::AddVisitor(const Visitor& visitor, DollControl::LoadedAction onLoaded) {
    const Handle<DollControl> doll = AddModelDollAsync({.modelName = visitor.modelName,
                                                        .modelScale = visitor.modelScale,
                                                        .nodeName = NodeName(kOtherPlayerNode, visitor.userId),
                                                        .root = m_OtherHeroRoot,
                                                        .localPosition = visitor.position,
                                                        .type = DollTypeEnum::OtherPlayer,
                                                        .addNavAgent = true,
                                                        .addCollider = true},
                                                       std::move(onLoaded));
    // The integer range gives whole degrees from 0 to 359.
    const int yaw = visitor.isOwn ? 0 : Service<Random>().Range(0, 360);
    PlaceDoll(doll, visitor.modelScale, visitor.position, static_cast<float>(yaw));
    doll->HPOffsetY = visitor.hpOffsetY;

    const WalkerRole role = visitor.isOwn ? WalkerRole::OwnPlayer : WalkerRole::OtherPlayer;
    const Walker walker = TakeWalker(doll, role, visitor.userId);
    walker->PlayerID = visitor.userId;
    walker->SetPlayerSpeed(PlayerMoveSpeed, PlayerMoveAcceleration);
    ShowName(walker, visitor.name);
    // Registered last, so a walker found by id already has its speeds and its name.
    m_AllPlayerMoveCtrlDic.Set(visitor.userId, walker);
    return walker;
}

// Serves both creation and renaming, so a rename also applies the view limits that are set at that
// moment.
void HubScene::ShowName(Walker walker, const std::string& name) {
    walker->SetPlayerName(name, true, CheckCameraCanViewLength, CheckCameraCanViewBound);
}

// The goal is drawn around the landmark, not around the walker, so repeated calls do not let it
// drift away. If no walkable point is found, it heads for the landmark itself.
void HubScene::Wander(Walker walker, Handle<Transform> landmark) {
    if (walker && landmark) WalkTo(walker, RandomWalkablePoint(landmark->Position(), kWanderRange));
}

float HubScene::DrawWanderInterval() {
    return Service<Random>().Range(5.0f, 10.0f);
}

bool HubScene::Remove(Walkers& walkers, int id, bool lingerBubbles) {
    // Fetched before the entry is erased, as the id leads nowhere afterwards.
    const Walker walker = walkers.Get(id);
    if (!walkers.Remove(id)) return false;
    // The entry can outlast its walker. It is then still erased and counts as removed, but there
    // is nothing left to release.
    if (walker) {
        // The doll is removed by its node name, which is copied first because the controller
        // should not be asked for it after its release.
        const std::string key = walker->Name();
        walker->Release(lingerBubbles);
        RemoveModelDoll(key, false, true);
    }
    return true;
}

}  // namespace rivod
