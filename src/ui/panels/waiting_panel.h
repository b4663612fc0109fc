#pragma once

#include <memory>

#include "engine/core/core.h"

namespace rivod {

/// Only a reconnecting wait shows the indicator's text.
enum class FloatType { NETCONNECTING, NORMALWAITTING };

constexpr auto EnumNames(FloatType) {
    return engine::Names<FloatType>(
        {{"NETCONNECTING", FloatType::NETCONNECTING}, {"NORMALWAITTING", FloatType::NORMALWAITTING}});
}

/// On the indicator's template. Deactivating the object cancels the shows that are still waiting.
class FloatDelayCtrl : public engine::Component {
public:
    void StartTimeCounter(float delay, bool hideText) { StartRoutine(ShowAfter(delay, hideText)); }

private:
    engine::Routine ShowAfter(float delay, bool hideText);
};

/// The indicator that covers the screen while the client waits. It counts the open requests of each kind, and appears
/// only after a delay, so that a quick wait doesn't flash it. Until its panel has loaded, shows are ignored.
class UI_Waiting_Panel_Manager {
public:
    enum class NetConnectingState { NONE, SHOW, HIDE, CLOSED };

    static constexpr float kDefaultDelay = 0.5f;

    /// The first call, and the first after ClosedUI, starts to load the panel.
    static std::shared_ptr<UI_Waiting_Panel_Manager> GetInstance();

    void ShowUI(FloatType type, float delay = kDefaultDelay);
    void HideUI(FloatType type);
    /// Blocks touches without showing anything, until the next hide.
    void ShowImageBG();
    /// Ends every open request.
    void CheckAndHideFloatUI();
    void ClosedUI();
    /// ClosedUI of the instance, without making one.
    static void CloseInstance();

    // In either mode new requests are counted but not shown.
    /// Hides an open reconnect wait, or shows it again.
    void SetSilentMode(bool silent);
    /// Hides whatever is shown, or shows an open reconnect wait again.
    void SetForceSilentMode(bool silent);

    /// Follows the requests, not what is visible.
    NetConnectingState _netConnectingState = NetConnectingState::NONE;

private:
    void OnPanelArrived(engine::Handle<engine::SceneObject> panel);
    bool IsLoaded() const {
        return UI_NetConnectingObject && UI_NetConnectingObjectBG && UI_NetConnectingObjectButtonCover;
    }
    void ShowFloatUI(float delay, bool hideText);
    void HideFloatUI();
    void Deactivate();

    engine::Handle<engine::SceneObject> UI_NetConnectingObject, UI_NetConnectingObjectBG,
        UI_NetConnectingObjectButtonCover;
    // An unmatched hide can take these below 0.
    int normal_count = 0;
    int reconnect_count = 0;
    bool silent_mode = false;
    bool force_slient_mode = false;
    bool m_closed = false;
};

}  // namespace rivod
