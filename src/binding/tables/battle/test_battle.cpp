/*
 * Lets Lua read and write the settings of a test battle, all of them as plain fields of one
 * component. No function, property or constructor is published, so a script can change the values
 * but cannot start or refresh anything through this table.
 */
#include "battle/stage/test_battle.h"

#include "battle/hud/bar_followers.h"
#include "binding/binding.h"

namespace rivod::binding {

RIVOD_BINDING(TestBattleWrap) {
    // The two sides are not symmetrical: both have a tamer and four numbered Id and Lv pairs, but
    // the deck list and the deck level list exist for the self side alone. Lua names are
    // case-sensitive and the spelling varies, as in SelfTamerID against SelfKelvarId1. A misspelt
    // name is not caught when this code is compiled, so copy the strings exactly.
    Class<TestBattle, engine::Component>(state, "TestBattle")
        .Field<&TestBattle::ShowGroup1>("ShowGroup1")
        .Field<&TestBattle::ShowDeck1>("ShowDeck1")
        .Field<&TestBattle::ShowGroup2>("ShowGroup2")
        .Field<&TestBattle::ShowDeck2>("ShowDeck2")
        .Field<&TestBattle::SelfTamerID>("SelfTamerID")
        .Field<&TestBattle::SelfDeckList>("SelfDeckList")
        .Field<&TestBattle::SelfDeckLevelList>("SelfDeckLevelList")
        .Field<&TestBattle::SelfKelvarId1>("SelfKelvarId1")
        .Field<&TestBattle::SelfKelvarLv1>("SelfKelvarLv1")
        .Field<&TestBattle::SelfKelvarId2>("SelfKelvarId2")
        .Field<&TestBattle::SelfKelvarLv2>("SelfKelvarLv2")
        .Field<&TestBattle::SelfKelvarId3>("SelfKelvarId3")
        .Field<&TestBattle::SelfKelvarLv3>("SelfKelvarLv3")
        .Field<&TestBattle::SelfKelvarId4>("SelfKelvarId4")
        .Field<&TestBattle::SelfKelvarLv4>("SelfKelvarLv4")
        .Field<&TestBattle::EnemyTamerID>("EnemyTamerID")
        .Field<&TestBattle::EnemyKelvarId1>("EnemyKelvarId1")
        .Field<&TestBattle::EnemyKelvarLv1>("EnemyKelvarLv1")
        .Field<&TestBattle::EnemyKelvarId2>("EnemyKelvarId2")
        .Field<&TestBattle::EnemyKelvarLv2>("EnemyKelvarLv2")
        .Field<&TestBattle::EnemyKelvarId3>("EnemyKelvarId3")
        .Field<&TestBattle::EnemyKelvarLv3>("EnemyKelvarLv3")
        .Field<&TestBattle::EnemyKelvarId4>("EnemyKelvarId4")
        .Field<&TestBattle::EnemyKelvarLv4>("EnemyKelvarLv4")
        .Field<&TestBattle::NormalSkill>("NormalSkill")
        .Field<&TestBattle::SuperSkill>("SuperSkill")
        .Field<&TestBattle::MoreHP>("MoreHP")
        .Field<&TestBattle::Config_Type>("Config_Type")
        .Field<&TestBattle::language_Type>("language_Type")
        .Field<&TestBattle::ShowUI>("ShowUI")
        .Field<&TestBattle::ShowHP>("ShowHP")
        .Field<&TestBattle::Canvas>("Canvas")
        .Field<&TestBattle::HPS>("HPS")
        .Field<&TestBattle::HPPanel>("HPPanel");
}

}  // namespace rivod::binding
