/*
 * Owns the two recognizers, registers them with TapLoom while they are enabled, and binds each
 * receiver to their events. The recognizers exist only after OnCreate, so receivers can be added
 * or removed only from then on. The list of receivers outlives the recognizers, which lets a reset
 * bind everyone to the new pair.
 */
#include "framework/touch/input_manager.h"

#include "framework/touch/tap_loom.h"

namespace rivod::HostFramework {
namespace {

using Receiver = InputManager::IInputReceiver;

void SetRegistered(const std::shared_ptr<TLAbstractGestureRecognizer>& recognizer, bool& registered, bool wanted) {
    // Only a change reaches TapLoom, so enabling twice registers once.
    if (std::exchange(registered, wanted) == wanted) return;
    wanted ? TapLoom::addGestureRecognizer(recognizer) : TapLoom::removeGestureRecognizer(recognizer);
}

}  // namespace

RIVOD_COMPONENT(InputManager, "HostFramework.InputManager");

void InputManager::OnCreate() {
    // Must come first, since enabling hands the recognizers over. Both flags are still false here,
    // so the reset does not try to remove recognizers that do not exist yet.
    ResetInputManager();
    SetEnableTap(true);
    SetEnablePan(true);
}

void InputManager::OnDestroy() {
    SetEnableTap(false);
    SetEnablePan(false);
}

void InputManager::ResetInputManager() {
    const bool tap = m_enableTap, pan = m_enablePan;
    // The old recognizers must leave TapLoom before the pointers are replaced, or later removals
    // would name the new ones. The saved flags then restore what was enabled.
    SetEnableTap(false);
    SetEnablePan(false);
    m_TapRecognizer = std::make_shared<TLTapRecognizer>(TapMaxDuration, TapMaxDeltaMovement);
    m_PanRecognizer = std::make_shared<TLPanRecognizer>(PanMinDistance);
    for (const auto& receiver : m_allReceivers) Subscribe(receiver);
    SetEnableTap(tap);
    SetEnablePan(pan);
}

void InputManager::SetEnableTap(bool enable) {
    SetRegistered(m_TapRecognizer, m_enableTap, enable);
}

void InputManager::SetEnablePan(bool enable) {
    SetRegistered(m_PanRecognizer, m_enablePan, enable);
}

void InputManager::AddReceiver(const std::shared_ptr<Receiver>& receiver) {
    // Checked before subscribing, because a second entry would bind the same methods again.
    if (!receiver || std::ranges::find(m_allReceivers, receiver) != m_allReceivers.end()) return;
    m_allReceivers.push_back(receiver);
    Subscribe(receiver);
}

void InputManager::RemoveReceiver(const std::shared_ptr<Receiver>& receiver) {
    // These three must mirror Subscribe, or a removed receiver would go on getting the event left
    // out.
    m_TapRecognizer->gestureRecognizedEvent -= base::BindMethod(receiver, &Receiver::OnGestureTap);
    m_PanRecognizer->gestureRecognizedEvent -= base::BindMethod(receiver, &Receiver::OnGesturePan);
    m_PanRecognizer->gestureCompleteEvent -= base::BindMethod(receiver, &Receiver::OnGesturePanComplete);
    std::erase(m_allReceivers, receiver);
}

void InputManager::Subscribe(const std::shared_ptr<Receiver>& receiver) {
    m_TapRecognizer->gestureRecognizedEvent += base::BindMethod(receiver, &Receiver::OnGestureTap);
    m_PanRecognizer->gestureRecognizedEvent += base::BindMethod(receiver, &Receiver::OnGesturePan);
    m_PanRecognizer->gestureCompleteEvent += base::BindMethod(receiver, &Receiver::OnGesturePanComplete);
}

}  // namespace rivod::HostFramework
