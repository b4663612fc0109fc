/*
 * Exposes the battle display components to scripts: the countdown, two bar followers and the
 * damage and healing texts. All four are bound on engine::Component, and their names have no
 * namespace prefix, unlike the engine's types. Script names mostly repeat the C++ member names, so
 * renaming a member means keeping the string as it is.
 */
#include "battle/hud/bar_followers.h"
#include "battle/hud/battle_count_down.h"
#include "battle/hud/text_hp_value_ctrl.h"
#include "binding/binding.h"
#include "binding/engine/finite_field.h"

namespace rivod::binding {

RIVOD_BINDING(BattleCountDownWrap) {
    // Both counters are plain fields, so a script can overwrite them directly as well as begin
    // through SetStartTime.
    Class<BattleCountDown, engine::Component>(state, "BattleCountDown")
        .Function<&BattleCountDown::SetStartTime>("SetStartTime")
        .Field<&BattleCountDown::m_currentTime>("m_currentTime")
        .Field<&BattleCountDown::m_countNumber>("m_countNumber");
}

RIVOD_BINDING(HPBarFollowWrap) {
    using OffsetY = FiniteField<&HPBarFollow::offsetY, "vertical offset">;
    // The offset goes through FiniteField, labelled "vertical offset", while the followed object
    // is a plain field that scripts can replace at any time.
    Class<HPBarFollow, engine::Component>(state, "HPBarFollow")
        .Function<&HPBarFollow::Delete>("Delete")
        .Field<&HPBarFollow::FollowGameObject>("FollowGameObject")
        .Property("offsetY", &OffsetY::Read, &OffsetY::Write);
}

RIVOD_BINDING(HpBarFollow3DGameObjectWrap) {
    Class<HpBarFollow3DGameObject, engine::Component>(state, "HpBarFollow3DGameObject")
        .Function<&HpBarFollow3DGameObject::SetTransformOffset>("SetTransformOffset");
}

RIVOD_BINDING(TextHPValueCtrlWrap) {
    using Texts = TextHPValueCtrl;
    // The script name OnDestroy leads to ClearPools, so a script that calls it empties the pools
    // and does not destroy the component by that call. The fields below it are open for scripts to
    // assign as well as read.
    Class<Texts, engine::Component>(state, "TextHPValueCtrl")
        .Function<&Texts::SetPoolItemData>("SetPoolItemData")
        .Function<&Texts::ResetDamageOffset>("ResetDamageOffset")
        .Function<&Texts::DisplayTextDamage>("DisplayTextDamage")
        .Function<&Texts::DisplayTextRecover>("DisplayTextRecover")
        .Function<&Texts::DisplayTexCritical>("DisplayTexCritical")
        .Function<&Texts::DisplayTexAbsorb>("DisplayTexAbsorb")
        .Function<&Texts::DisplayImgDefense>("DisplayImgDefense")
        .Function<&Texts::DisplayTexSkillDescribe>("DisplayTexSkillDescribe")
        .Function<&Texts::DisplayTexBuffBenefit>("DisplayTexBuffBenefit")
        .Function<&Texts::DisplayTexBuffHarmful>("DisplayTexBuffHarmful")
        .Function<&Texts::ClearPools>("OnDestroy")
        .Field<&Texts::m_kTextDamage>("m_kTextDamage")
        .Field<&Texts::m_kTextRecover>("m_kTextRecover")
        .Field<&Texts::m_kTextCritical>("m_kTextCritical")
        .Field<&Texts::m_kTextAbsorb>("m_kTextAbsorb")
        .Field<&Texts::m_kImgDefense>("m_kImgDefense")
        .Field<&Texts::m_kTextSkillDescribe>("m_kTextSkillDescribe")
        .Field<&Texts::m_kTextBuffBenefit>("m_kTextBuffBenefit")
        .Field<&Texts::m_kTextBuffHarmful>("m_kTextBuffHarmful")
        .Field<&Texts::m_kImageBuffIcon>("m_kImageBuffIcon");
}

}  // namespace rivod::binding
