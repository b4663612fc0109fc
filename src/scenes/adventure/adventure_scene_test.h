#pragma once

#include <memory>

#include "engine/core/component.h"

namespace rivod {

class ConfigTable;

/// A developer's harness for the adventure level. It starts the game itself, enters an area through the script module
/// "GL_AdventureLevelCtrl", and maps keypad keys and three buttons to that module's debug functions.
class AdventureSceneTest : public engine::Component {
public:
    static void Describe(engine::Fields<AdventureSceneTest>& fields);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void ReadKeys();
    void DrawButtons();
    void ShowActor();
    /// Moves ActorIndex to a row of the unit table whose id is in range; 0 when there is none.
    int SeekActorID();

    int AreaID = 0;
    int CloneID = 111;
    int ActorIDMin = 101;
    /// The first id that is too large.
    int ActorIDMax = 10000;
    int ActorIndex = 0;
    /// The buttons show a boss, by the next two, and else load a node, by the third.
    bool BossShow = false;
    int YOffset = 0;
    bool NeedMask = true;
    bool ModelMove = true;

    std::shared_ptr<ConfigTable> m_units;
    bool m_InitOk = false;
};

}  // namespace rivod
