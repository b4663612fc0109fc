#pragma once

#include "characters/doll/scene_doll_base.h"
#include "scenes/common/walkers.h"

namespace rivod {

/// What the town and the guild share: players, known by their user ids, who walk about and talk. An unknown id does
/// nothing. Scripts see these members as the subclass's own.
class HubScene : public SceneDollBase {
public:
    /// How far from a landmark a wanderer's goal lies.
    static constexpr float kWanderRange = 3;

    static void Describe(engine::Fields<HubScene>& fields);

    // A walkable point near the centre, else the centre itself. Both are always true.
    static bool RandomPointWithin(engine::Vector3 center, float range, engine::Vector3& point);
    static bool RandomPoint(engine::Vector3 center, engine::Vector3& point) {
        return RandomPointWithin(center, kWanderRange, point);
    }

    bool OnePlayerGoto(int userId, engine::Vector3 target) { return WalkTo(Player(userId), target); }
    void ModifyPlayerNickName(int userId, const std::string& name);
    void SetOnePlayerHeadWord(int userId, const std::string& word, float hideTime, bool rotateSameCamera);

    // A character takes these when it is created.
    float PlayerMoveSpeed = 8;
    float PlayerMoveAcceleration = 8;
    float PlayerMoveAniSpeed = 1;
    bool IsCanJoyStickUntilAutoGoto = true;
    // A bubble takes these when it is created. At a length of 0 it is seen from any distance.
    float CheckCameraCanViewLength = 0;
    float CheckCameraCanViewBound = 0.1f;

protected:
    using Walkers = base::OrderedMap<int, Walker>;

    struct Visitor {
        std::string modelName;
        int modelScale = 100;
        int userId = 0;
        std::string name;
        engine::Vector3 position;
        int hpOffsetY = 100;
        /// The own player faces 0, anyone else a random way.
        bool isOwn = false;
    };

    /// Makes the doll "OtherPlayer_<id>" with agent, collider, speeds and name bubble, and registers it. The caller
    /// has removed any player of that id.
    Walker AddVisitor(const Visitor& visitor, DollControl::LoadedAction onLoaded = {});
    void ShowName(Walker walker, const std::string& name);
    /// Sends the walker to a random point near the landmark, when both exist.
    static void Wander(Walker walker, engine::Handle<engine::Transform> landmark);
    /// From 5 to 10 seconds.
    static float DrawWanderInterval();

    /// Empty for an unknown id.
    Walker Player(int userId) const { return m_AllPlayerMoveCtrlDic.Get(userId); }
    /// Releases controller and doll, and erases the entry. With `lingerBubbles` they stay for a moment.
    /// False for an unknown id.
    bool Remove(Walkers& walkers, int id, bool lingerBubbles);

    engine::Handle<engine::Transform> m_OtherHeroRoot;
    Walkers m_AllPlayerMoveCtrlDic;
};

}  // namespace rivod
