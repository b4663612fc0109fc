#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/pool/game_object_pool.h"

namespace rivod {

class BattleTextPoolCtrl;

/// Shows a battle's floating numbers and texts at an anchor, from one pool for each kind. They animate themselves, and
/// go back after their time whether or not the battle is paused. Showing one throws Error before SetPoolItemData.
class TextHPValueCtrl : public engine::Component {
public:
    using Anchor = engine::SceneObject;
    using Template = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<TextHPValueCtrl>& fields);

    /// Makes the pools, under this object.
    void SetPoolItemData();
    void ClearPools();
    void ResetDamageOffset() { m_stacked.clear(); }

    /// Each number on an anchor stands one step further than the last, until ResetDamageOffset.
    void DisplayTextDamage(int damage, Anchor& anchor);
    void DisplayTextRecover(int recover, Anchor& anchor);
    void DisplayTexCritical(int critical, Anchor& anchor);
    void DisplayTexAbsorb(std::string text, Anchor& anchor);
    void DisplayImgDefense(int spriteId, Anchor& anchor);
    /// The only kind that moves with its anchor.
    void DisplayTexSkillDescribe(std::string text, Anchor& anchor);
    // By their ids among the skill texts.
    void DisplayTexBuffBenefit(int textId, Anchor& anchor);
    void DisplayTexBuffHarmful(int textId, Anchor& anchor);

    Template m_kTextDamage;
    Template m_kTextRecover;
    Template m_kTextCritical;
    Template m_kTextAbsorb;
    Template m_kImgDefense;
    Template m_kTextSkillDescribe;
    Template m_kTextBuffBenefit;
    Template m_kTextBuffHarmful;
    Template m_kImageBuffIcon;

private:
    enum Kind { kDamage, kRecover, kCritical, kAbsorb, kDefense, kSkill, kBenefit, kHarmful, kBuffIcon, kKindCount };

    void OnDestroy() override { ClearPools(); }

    BattleTextPoolCtrl& Spawn(Kind kind, Anchor& anchor, engine::Vector3 offset = {});

    /// In the world.
    engine::Vector3 m_damageOffset;

    std::array<std::shared_ptr<GameBase::GameObjectPool>, kKindCount> m_pools;
    /// Damage numbers so far, by the anchor's instance id.
    std::unordered_map<int, int> m_stacked;
};

}  // namespace rivod
