/*
 * Counts down to the return of a pooled instance and hands it to the release function its pool
 * supplied. Initialize must come before each Release, because a release clears the mark again.
 */
#include "framework/pool/pool_ctrl.h"

#include "base/log.h"
#include "engine/core/time.h"
#include "framework/ports.h"

namespace rivod::GameBase {

RIVOD_COMPONENT(PoolCtrl, "GameBase.PoolCtrl");

void PoolCtrl::Initialize(bool allowPause) {
    m_bInitialized = true;
    m_fReleaseTime = 0;
    AllowPause = allowPause;
}

void PoolCtrl::Release() {
    if (!m_bInitialized) {
        base::LogError("Release error!{0}", Name());
    } else if (!m_kReleaseFunc) {
        base::LogError("m_kReleaseFunc == null");
    } else {
        m_kReleaseFunc(Object());
    }
    m_bInitialized = false;
    m_fReleaseTime = 0;
}

void PoolCtrl::Release(float seconds) {
    m_fReleaseTime = seconds;
    if (seconds == 0) Release();
}

void PoolCtrl::OnUpdate() {
    OnUpdate(engine::Time::Delta());
}

bool PoolCtrl::OnUpdate(float deltaTime) {
    BattlePause* battle = AllowPause ? engine::Port<BattlePause>::Find() : nullptr;
    if (battle && battle->IsPause()) return false;
    // Written as a negation so that zero, negative and NaN times all mean no countdown. From 0.05
    // with steps of 0.02, the third step goes below zero and releases.
    if (!(m_fReleaseTime > 0)) return true;
    m_fReleaseTime -= deltaTime;
    if (m_fReleaseTime > 0) return true;

    // Cleared here as well as in Release, so an override that leaves the time alone is not called
    // again next frame.
    m_fReleaseTime = 0;
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    GetTransform()->SetLocalScale(engine::Vector3::One());
    Release();
    return true;
}

}  // namespace rivod::GameBase
