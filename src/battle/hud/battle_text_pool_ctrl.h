#pragma once

#include <string>

#include "framework/pool/pool_ctrl.h"

namespace rivod {
namespace engine {
class Text;
}
class UIImageText;

/// On each floating text. Filling it in starts the countdown to its return to the pool.
class BattleTextPoolCtrl : public GameBase::PoolCtrl {
public:
    static void Describe(engine::Fields<BattleTextPoolCtrl>& fields);

    /// Without its sign.
    void SetImageNum(int value);
    void SetSprite(int spriteId);
    void SetValue(std::string text);

private:
    engine::Handle<engine::Text> m_text;
    engine::Handle<UIImageText> m_imageText;
    float m_delayReleaseTime = 1;
};

}  // namespace rivod
