/*
 * Registers TestBattle as a component and ties its public members to names, which is all the
 * behaviour it has here. The include of the bar followers supplies the full type behind the
 * handles in HPS, which the header only declares.
 */
#include "battle/stage/test_battle.h"

#include "battle/hud/bar_followers.h"

namespace rivod {

// The string is the name under which the component is registered, apart from the C++ class name,
// so renaming the class does not have to change it.
RIVOD_COMPONENT(TestBattle, "TestBattle");

// Each name repeats its member's spelling, mixed styles such as Config_Type and language_Type
// included. Renaming a member in C++ should leave its string alone, because data that uses the old
// name would no longer match. A new member needs an entry here as well as its declaration.
void TestBattle::Describe(engine::Fields<TestBattle>& fields) {
    fields.Add("ShowGroup1", &TestBattle::ShowGroup1)
        .Add("ShowDeck1", &TestBattle::ShowDeck1)
        .Add("ShowGroup2", &TestBattle::ShowGroup2)
        .Add("ShowDeck2", &TestBattle::ShowDeck2)
        .Add("SelfTamerID", &TestBattle::SelfTamerID)
        .Add("SelfDeckList", &TestBattle::SelfDeckList)
        .Add("SelfDeckLevelList", &TestBattle::SelfDeckLevelList)
        .Add("SelfKelvarId1", &TestBattle::SelfKelvarId1)
        .Add("SelfKelvarLv1", &TestBattle::SelfKelvarLv1)
        .Add("SelfKelvarId2", &TestBattle::SelfKelvarId2)
        .Add("SelfKelvarLv2", &TestBattle::SelfKelvarLv2)
        .Add("SelfKelvarId3", &TestBattle::SelfKelvarId3)
        .Add("SelfKelvarLv3", &TestBattle::SelfKelvarLv3)
        .Add("SelfKelvarId4", &TestBattle::SelfKelvarId4)
        .Add("SelfKelvarLv4", &TestBattle::SelfKelvarLv4)
        .Add("EnemyTamerID", &TestBattle::EnemyTamerID)
        .Add("EnemyKelvarId1", &TestBattle::EnemyKelvarId1)
        .Add("EnemyKelvarLv1", &TestBattle::EnemyKelvarLv1)
        .Add("EnemyKelvarId2", &TestBattle::EnemyKelvarId2)
        .Add("EnemyKelvarLv2", &TestBattle::EnemyKelvarLv2)
        .Add("EnemyKelvarId3", &TestBattle::EnemyKelvarId3)
        .Add("EnemyKelvarLv3", &TestBattle::EnemyKelvarLv3)
        .Add("EnemyKelvarId4", &TestBattle::EnemyKelvarId4)
        .Add("EnemyKelvarLv4", &TestBattle::EnemyKelvarLv4)
        .Add("NormalSkill", &TestBattle::NormalSkill)
        .Add("SuperSkill", &TestBattle::SuperSkill)
        .Add("MoreHP", &TestBattle::MoreHP)
        .Add("Config_Type", &TestBattle::Config_Type)
        .Add("language_Type", &TestBattle::language_Type)
        .Add("ShowUI", &TestBattle::ShowUI)
        .Add("ShowHP", &TestBattle::ShowHP)
        .Add("Canvas", &TestBattle::Canvas)
        .Add("HPS", &TestBattle::HPS)
        .Add("HPPanel", &TestBattle::HPPanel);
}

}  // namespace rivod
