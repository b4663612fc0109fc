#pragma once

#include <memory>
#include <vector>

#include "framework/facade/manager.h"
#include "framework/touch/recognizers.h"

namespace rivod::HostFramework {

/// One tap and one pan recognizer with the client's standard limits, for any number of receivers.
class InputManager : public Manager {
public:
    class IInputReceiver {
    public:
        virtual ~IInputReceiver() = default;
        virtual void OnGestureTap(TLTapRecognizer& tap) = 0;
        virtual void OnGesturePan(TLPanRecognizer& pan) = 0;
        virtual void OnGesturePanComplete(TLPanRecognizer& pan) = 0;
    };

    static constexpr float TapMaxDuration = 0.5f;
    // In centimetres.
    static constexpr float TapMaxDeltaMovement = 5;
    static constexpr float PanMinDistance = 0.5f;

    /// Replaces both recognizers; the receivers stay.
    void ResetInputManager();

    bool EnableTap() const { return m_enableTap; }
    void SetEnableTap(bool enable);
    bool EnablePan() const { return m_enablePan; }
    void SetEnablePan(bool enable);

    /// A receiver is held once.
    void AddReceiver(const std::shared_ptr<IInputReceiver>& receiver);
    void RemoveReceiver(const std::shared_ptr<IInputReceiver>& receiver);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Subscribe(const std::shared_ptr<IInputReceiver>& receiver);

    std::shared_ptr<TLTapRecognizer> m_TapRecognizer;
    std::shared_ptr<TLPanRecognizer> m_PanRecognizer;
    bool m_enableTap = false;
    bool m_enablePan = false;
    std::vector<std::shared_ptr<IInputReceiver>> m_allReceivers;
};

}  // namespace rivod::HostFramework
