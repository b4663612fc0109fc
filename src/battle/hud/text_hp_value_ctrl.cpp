/*
 * Puts floating texts on anchors by drawing an item from the pool of its kind, placing it and
 * filling it in. SetPoolItemData makes the pools and must run before the first text. The kinds
 * table ties each enum value to a pool name, a field name and a template, so describing the fields
 * and making the pools are loops over it. Each public display method goes through Spawn, and
 * filling in the text starts its countdown back to the pool.
 */
#include "battle/hud/text_hp_value_ctrl.h"

#include "battle/hud/battle_text_pool_ctrl.h"
#include "framework/game/game_manager.h"
#include "framework/pool/pool_module.h"
#include "framework/text/language_service.h"

namespace rivod {
namespace {

using GameBase::PoolModule;
using HostFramework::GameManager;

struct TextKind {
    /// Of the pool.
    const char* name;
    std::string_view field;
    TextHPValueCtrl::Template TextHPValueCtrl::*prefab;
};

/// In the order of TextHPValueCtrl::Kind.
constexpr TextKind kKinds[] = {
    {"Text_Damage", "m_kTextDamage", &TextHPValueCtrl::m_kTextDamage},
    {"Text_Recover", "m_kTextRecover", &TextHPValueCtrl::m_kTextRecover},
    {"Text_Critical", "m_kTextCritical", &TextHPValueCtrl::m_kTextCritical},
    {"Text_Absorb", "m_kTextAbsorb", &TextHPValueCtrl::m_kTextAbsorb},
    {"Img_Defense", "m_kImgDefense", &TextHPValueCtrl::m_kImgDefense},
    {"Text_SkillDescribe", "m_kTextSkillDescribe", &TextHPValueCtrl::m_kTextSkillDescribe},
    {"Text_BuffBenefit", "m_kTextBuffBenefit", &TextHPValueCtrl::m_kTextBuffBenefit},
    {"Text_BuffHarmful", "m_kTextBuffHarmful", &TextHPValueCtrl::m_kTextBuffHarmful},
    {"Image_BuffIcon", "m_kImageBuffIcon", &TextHPValueCtrl::m_kImageBuffIcon},
};

std::string SkillText(int id) {
    return LanguageService::Instance()->GetFromFile(TextType::SKILL, id);
}

}  // namespace

RIVOD_COMPONENT(TextHPValueCtrl, "TextHPValueCtrl");

void TextHPValueCtrl::Describe(engine::Fields<TextHPValueCtrl>& fields) {
    // Catches a kind added to only one of the two lists. It compares lengths, not order, and a
    // swapped row would pair a kind with the wrong template.
    static_assert(std::size(kKinds) == kKindCount);
    for (const TextKind& kind : kKinds) fields.Add(kind.field, kind.prefab);
    fields.Add("DamageOffset", &TextHPValueCtrl::m_damageOffset);
}

void TextHPValueCtrl::SetPoolItemData() {
    const auto pools = GameManager::Module<PoolModule>();
    for (int kind = 0; kind < kKindCount; ++kind) {
        m_pools[kind] =
            base::Require(pools).CreatePool(kKinds[kind].name, this->*kKinds[kind].prefab, 1, false, Object());
    }
}

void TextHPValueCtrl::ClearPools() {
    const auto pools = GameManager::Module<PoolModule>();
    for (auto& own : m_pools) {
        // Emptied before anything else, so a second call, such as the one from OnDestroy, finds
        // nothing to clear.
        const auto pool = std::exchange(own, nullptr);
        // The stage may have cleared this pool, and the next battle's texts have one of the same name by now.
        if (pool && pools && pools->GetPools().Get(pool->Name()) == pool) pools->Clear(false, pool->Name());
    }
}

BattleTextPoolCtrl& TextHPValueCtrl::Spawn(Kind kind, Anchor& anchor, engine::Vector3 offset) {
    GameBase::GameObjectPool& pool = base::Require(m_pools[kind]);
    const engine::Handle<engine::Transform> place = anchor.GetTransform();
    const auto item = pool.Spawn(place->Position() + offset, place->Rotation());
    // Parented before the scale is set, so that the scale of 1 is relative to the anchor.
    if (kind == kSkill) item->GetTransform()->SetParent(place);
    item->GetTransform()->SetLocalScale(engine::Vector3::One());

    BattleTextPoolCtrl& text = *item->GetComponent<BattleTextPoolCtrl>();
    // Has to be in place before the caller fills in the text, because that starts the countdown to
    // the release.
    text.SetReleaseFunc(pool.UnSpawnFunc());
    text.Initialize(false);
    return text;
}

void TextHPValueCtrl::DisplayTextDamage(int damage, Anchor& anchor) {
    // The first number on an anchor gets 0 steps and the third 2. The count does not fall when a
    // number disappears; only ResetDamageOffset clears it.
    const auto earlier = static_cast<float>(m_stacked[anchor.InstanceId()]++);
    Spawn(kDamage, anchor, m_damageOffset * earlier).SetImageNum(damage);
}

void TextHPValueCtrl::DisplayTextRecover(int recover, Anchor& anchor) {
    Spawn(kRecover, anchor).SetImageNum(recover);
}

void TextHPValueCtrl::DisplayTexCritical(int critical, Anchor& anchor) {
    Spawn(kCritical, anchor).SetImageNum(critical);
}

void TextHPValueCtrl::DisplayTexAbsorb(std::string text, Anchor& anchor) {
    Spawn(kAbsorb, anchor).SetValue(std::move(text));
}

void TextHPValueCtrl::DisplayImgDefense(int spriteId, Anchor& anchor) {
    Spawn(kDefense, anchor).SetSprite(spriteId);
}

void TextHPValueCtrl::DisplayTexSkillDescribe(std::string text, Anchor& anchor) {
    Spawn(kSkill, anchor).SetValue(std::move(text));
}

void TextHPValueCtrl::DisplayTexBuffBenefit(int textId, Anchor& anchor) {
    Spawn(kBenefit, anchor).SetValue(SkillText(textId));
}

void TextHPValueCtrl::DisplayTexBuffHarmful(int textId, Anchor& anchor) {
    Spawn(kHarmful, anchor).SetValue(SkillText(textId));
}

}  // namespace rivod
