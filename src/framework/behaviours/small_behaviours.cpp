/*
 * Holds four small components driven by engine callbacks: one hides its object and shows it again
 * later, one turns it, one switches a list of objects off, and one activates two objects after a
 * wait. They share no state with each other.
 */
#include "framework/behaviours/small_behaviours.h"

#include "engine/core/time.h"

namespace rivod {

RIVOD_COMPONENT(Delay, "Delay");
RIVOD_COMPONENT(Rotate, "Rotate");
RIVOD_COMPONENT(DisableGo, "DisableGo");
RIVOD_COMPONENT(LazyMain, "LazyMain");

void Delay::Describe(engine::Fields<Delay>& fields) {
    fields.Add("delayTime", &Delay::delayTime);
}

void Delay::OnEnable() {
    // DelayFunc's own activation arrives here with the flag set; without this test the object
    // would be hidden again at once.
    if (!m_bIsActiveBySelf) Restart();
}

void Delay::Restart() {
    // Dropping the pending call keeps one wait at a time: a Restart 0.4 s into a 1 s delay shows
    // the object at 1.4 s.
    CancelAllCalls();
    CallLater(delayTime, [this] { DelayFunc(); });
    Object()->SetActive(false);
}

void Delay::DelayFunc() {
    m_bIsActiveBySelf = true;
    Object()->SetActive(true);
    m_bIsActiveBySelf = false;
}

void Rotate::OnStart() {
    m_angle = GetTransform()->EulerAngles();
}

void Rotate::OnUpdate() {
    constexpr float kDegreesPerSecond = 100;
    // Wrapping keeps the angle small however long the object spins: 359 plus 100 * 0.02 is 361,
    // which becomes 1.
    m_angle.y = engine::Repeat(m_angle.y + kDegreesPerSecond * engine::Time::Delta(), 360);
    GetTransform()->SetEulerAngles(m_angle);
}

void DisableGo::Describe(engine::Fields<DisableGo>& fields) {
    fields.Add("objects", &DisableGo::objects);
}

void DisableGo::OnStart() {
    for (const auto object : objects) {
        if (object) object->SetActive(false);
    }
}

void LazyMain::Describe(engine::Fields<LazyMain>& fields) {
    fields.Add("gameManager", &LazyMain::gameManager).Add("skillObj", &LazyMain::skillObj);
}

engine::Routine LazyMain::Activate() {
    co_await engine::Seconds{2};
    skillObj->SetActive(true);
    gameManager->SetActive(true);
}

}  // namespace rivod
