#include "scenes/town/home_door.h"

#include "engine/animation/animator.h"
#include "framework/audio/audio_manager.h"

namespace rivod {
namespace {

constexpr int kDoorSound = 235;
constexpr std::string_view kAtRest = "Default";
/// Both a parameter and a state.
constexpr std::string_view kOpen = "DoorOpen";
constexpr std::string_view kClose = "DoorClose";

void Request(engine::Animator& door, std::string_view parameter) {
    door.SetBool(parameter, true);
    if (const auto audio = AudioManager::Current()) audio->Play(SoundType::SE, kDoorSound);
}

}  // namespace

void HomeDoor::Open() {
    if (m_isOpenPending || !m_animator || !m_animator->IsInState(kAtRest)) return;
    m_isOpenPending = true;
    Request(*m_animator, kOpen);
}

void HomeDoor::Close() {
    if (m_isClosing || !m_animator || !m_animator->IsInState(kOpen)) return;
    m_isClosing = true;
    // The timer that would clear it may be dropped first, and the door would then open again by itself.
    m_animator->SetBool(kOpen, false);
    Request(*m_animator, kClose);
}

void HomeDoor::Update(GameBase::TimerMgr& timers) {
    if (!m_animator) return;
    if (m_isOpenPending && m_animator->IsInState(kOpen)) {
        m_isOpenPending = false;
        timers.Wait(m_animator->CurrentState().length, [door = m_animator] {
            if (door) door->SetBool(kOpen, false);
        });
    }
    if (m_isClosing && m_animator->IsInState(kAtRest)) {
        m_isClosing = false;
        m_animator->SetBool(kClose, false);
    }
}

}  // namespace rivod
