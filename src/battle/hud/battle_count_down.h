#pragma once

#include "engine/core/component.h"

namespace rivod {

/// Counts down to 0 on the text beside it, at each whole second of the game's clock.
class BattleCountDown : public engine::Component {
public:
    /// Starts one higher, because a countdown's first frame always counts one down.
    void SetStartTime(int startTime);

    /// The second of the clock that it saw last.
    int m_currentTime = 0;
    int m_countNumber = 0;

private:
    void OnUpdate() override;
};

}  // namespace rivod
