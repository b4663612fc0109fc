/*
 * Holds plain data for a test battle, with no logic of its own. Numbers start at 0, switches at
 * false, and lists and handles empty, so an untouched component describes no line-up.
 */
#pragma once

#include <vector>

#include "engine/core/scene_object.h"

namespace rivod {

// A declaration is enough for the handles in HPS; the source file includes the definition.
class HpBarFollow3DGameObject;

/// The line-up and the switches of a battle that a scene starts without a server. Only scripts read them.
class TestBattle : public engine::Component {
public:
    static void Describe(engine::Fields<TestBattle>& fields);

    bool ShowGroup1 = false;
    bool ShowDeck1 = false;
    bool ShowGroup2 = false;
    bool ShowDeck2 = false;

    int SelfTamerID = 0;
    std::vector<int> SelfDeckList;
    std::vector<int> SelfDeckLevelList;
    int SelfKelvarId1 = 0;
    int SelfKelvarLv1 = 0;
    int SelfKelvarId2 = 0;
    int SelfKelvarLv2 = 0;
    int SelfKelvarId3 = 0;
    int SelfKelvarLv3 = 0;
    int SelfKelvarId4 = 0;
    int SelfKelvarLv4 = 0;

    // This side mirrors the one above with four id and level pairs, but has no deck lists.
    int EnemyTamerID = 0;
    int EnemyKelvarId1 = 0;
    int EnemyKelvarLv1 = 0;
    int EnemyKelvarId2 = 0;
    int EnemyKelvarLv2 = 0;
    int EnemyKelvarId3 = 0;
    int EnemyKelvarLv3 = 0;
    int EnemyKelvarId4 = 0;
    int EnemyKelvarLv4 = 0;

    bool NormalSkill = false;
    bool SuperSkill = false;
    bool MoreHP = false;
    int Config_Type = 0;
    int language_Type = 0;
    bool ShowUI = false;
    bool ShowHP = false;
    engine::Handle<engine::SceneObject> Canvas;
    std::vector<engine::Handle<HpBarFollow3DGameObject>> HPS;
    engine::Handle<engine::SceneObject> HPPanel;
};

}  // namespace rivod
