/*
 * Takes one off the count whenever the clock's rounded-up second has grown, and writes the count
 * while it is not negative.
 */
#include "battle/hud/battle_count_down.h"

#include "base/numbers.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"

namespace rivod {

RIVOD_COMPONENT(BattleCountDown, "BattleCountDown");

void BattleCountDown::SetStartTime(int startTime) {
    m_countNumber = base::Saturate<int>(startTime + 1.0);
}

void BattleCountDown::OnUpdate() {
    const int second = base::Saturate<int>(std::ceil(engine::Time::PreciseNow()));
    // A frame that spans several seconds still takes off only one.
    if (m_currentTime < second) m_countNumber = base::Saturate<int>(m_countNumber - 1.0);
    m_currentTime = second;
    if (m_countNumber >= 0) GetComponent<engine::Text>()->SetText(std::to_string(m_countNumber));
}

}  // namespace rivod
