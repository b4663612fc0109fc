#include "battle/hud/battle_text_pool_ctrl.h"

#include "engine/canvas/graphics/text.h"
#include "widgets/text/image_text.h"

namespace rivod {

RIVOD_COMPONENT(BattleTextPoolCtrl, "BattleTextPoolCtrl");

void BattleTextPoolCtrl::Describe(engine::Fields<BattleTextPoolCtrl>& fields) {
    fields.Add("textComponent", &BattleTextPoolCtrl::m_text)
        .Add("ImgText", &BattleTextPoolCtrl::m_imageText)
        .Add("DelayReleaseTime", &BattleTextPoolCtrl::m_delayReleaseTime);
}

// Each starts the countdown first, so that a template which lacks the part still goes back.

void BattleTextPoolCtrl::SetImageNum(int value) {
    Release(m_delayReleaseTime);
    m_imageText->SetValue(std::to_string(std::abs(std::int64_t{value})));
}

void BattleTextPoolCtrl::SetSprite(int spriteId) {
    Release(m_delayReleaseTime);
    m_imageText->SetSprite(spriteId);
}

void BattleTextPoolCtrl::SetValue(std::string text) {
    Release(m_delayReleaseTime);
    m_text->SetText(std::move(text));
}

}  // namespace rivod
