/*
 * Fades the whole screen between clear and black through a panel that loads asynchronously. Once
 * the panel component exists, a request goes straight to it; until then the manager keeps the
 * duration and the callback, and the panel's arrival starts the kept fade. The component changes
 * the colour with a tween and times the callback separately, with a timer that its own update
 * advances.
 */
#include "ui/panels/fade_panel.h"

#include "engine/canvas/graphics/image.h"
#include "engine/tween/canvas_tweeners.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

using HostFramework::PanelManager;

std::shared_ptr<UI_FadeInOut_Manager>& Shared() {
    return engine::Service<std::shared_ptr<UI_FadeInOut_Manager>>();
}

}  // namespace

RIVOD_COMPONENT(UI_FadeInOut_Update, "UI_FadeInOut_Update");

void UI_FadeInOut_Update::Describe(engine::Fields<UI_FadeInOut_Update>& fields) {
    fields.Add("m_Image_Black", &UI_FadeInOut_Update::m_Image_Black);
}

void UI_FadeInOut_Update::Fade(bool toBlack, float seconds, base::Action<> onDone) {
    if (!m_Image_Black) return;
    const engine::Color clear = engine::Color::Clear(), black = engine::Color::Black();
    m_Image_Black->SetRaycastTarget(true);
    engine::TweenColor::Begin(m_Image_Black->Object(), toBlack ? clear : black, toBlack ? black : clear, seconds)
        ->WhenFinished([image = m_Image_Black] { image->SetRaycastTarget(false); });
    m_kTimerMgr.Wait(seconds, [onDone = std::move(onDone)] { base::Guarded(onDone); });
}

void UI_FadeInOut_Update::CloseUI() {
    m_kTimerMgr.Clear();
    PanelManager::ClosePanelUI(Object());
}

void UI_FadeInOut_Update::OnUpdate() {
    m_kTimerMgr.OnUpdate(engine::Time::Delta());
}

std::shared_ptr<UI_FadeInOut_Manager> UI_FadeInOut_Manager::GetInst() {
    if (Shared()) return Shared();
    // Stored before the load starts, because the panel may arrive within the call below.
    const auto made = Shared() = std::make_shared<UI_FadeInOut_Manager>();
    PanelManager::CreatePanelFor(std::weak_ptr(made), "UI_FadeInOut_Panel", &UI_FadeInOut_Manager::OnPanelArrived);
    return made;
}

bool UI_FadeInOut_Manager::IsExist() {
    return Shared() != nullptr;
}

void UI_FadeInOut_Manager::FadeIn(float seconds, ScriptFunctionRef function, base::Action<> action) {
    Request(true, seconds, std::move(function), std::move(action));
}

void UI_FadeInOut_Manager::FadeOut(float seconds, ScriptFunctionRef function, base::Action<> action) {
    Request(false, seconds, std::move(function), std::move(action));
}

void UI_FadeInOut_Manager::Request(bool toBlack, float seconds, ScriptFunctionRef function, base::Action<> action) {
    base::Action<> onDone = [function = std::move(function), action = std::move(action)] {
        // Guarded, so that a script function that fails doesn't keep the action from running.
        base::Guarded([&] { function.CallIfSet(); });
        action();
    };
    if (m_UI_FadeInOut) return m_UI_FadeInOut->Fade(toBlack, seconds, std::move(onDone));
    (toBlack ? m_fFadeInTime : m_fFadeOutTime) = seconds;
    m_kAction = std::move(onDone);
}

void UI_FadeInOut_Manager::OnPanelArrived(engine::Handle<engine::SceneObject> panel) {
    if (m_closed) return PanelManager::ClosePanelUI(panel);
    m_UI_FadeInOut = panel->GetComponent<UI_FadeInOut_Update>();
    // A duration of 0 counts as a request. After FadeIn(1) and then FadeOut(2) during the load,
    // this fades to black in 1 second and calls the callbacks of the second request.
    const bool toBlack = m_fFadeInTime >= 0;
    if (toBlack || m_fFadeOutTime >= 0) {
        m_UI_FadeInOut->Fade(toBlack, toBlack ? m_fFadeInTime : m_fFadeOutTime, std::exchange(m_kAction, nullptr));
    }
}

void UI_FadeInOut_Manager::CloseUI() {
    m_kAction = nullptr;
    m_closed = true;
    if (const auto panel = std::exchange(m_UI_FadeInOut, nullptr)) panel->CloseUI();
    // An older instance that a caller still holds must not clear its successor. This comes last
    // because it may drop the final reference to this manager.
    if (Shared().get() == this) Shared() = nullptr;
}

}  // namespace rivod
