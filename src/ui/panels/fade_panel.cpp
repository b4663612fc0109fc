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
    fields.Add("m_Image_Black", &UI_FadeInOut_Update::m_black);
}

void UI_FadeInOut_Update::Fade(bool toBlack, float seconds, base::Action<> onDone) {
    if (!m_black) return;
    const engine::Color clear = engine::Color::Clear(), black = engine::Color::Black();
    m_black->SetRaycastTarget(true);
    engine::TweenColor::Begin(m_black->Object(), toBlack ? clear : black, toBlack ? black : clear, seconds)
        ->WhenFinished([image = m_black] { image->SetRaycastTarget(false); });
    m_timers.Wait(seconds, [onDone = std::move(onDone)] { base::Guarded(onDone); });
}

void UI_FadeInOut_Update::CloseUI() {
    m_timers.Clear();
    PanelManager::ClosePanelUI(Object());
}

void UI_FadeInOut_Update::OnUpdate() {
    m_timers.OnUpdate(engine::Time::Delta());
}

std::shared_ptr<UI_FadeInOut_Manager> UI_FadeInOut_Manager::GetInst() {
    if (Shared()) return Shared();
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
        base::Guarded([&] { function.CallIfSet(); });
        action();
    };
    if (m_panel) return m_panel->Fade(toBlack, seconds, std::move(onDone));
    (toBlack ? m_fadeInTime : m_fadeOutTime) = seconds;
    m_onDone = std::move(onDone);
}

void UI_FadeInOut_Manager::OnPanelArrived(engine::Handle<engine::SceneObject> panel) {
    if (m_closed) return PanelManager::ClosePanelUI(panel);
    m_panel = panel->GetComponent<UI_FadeInOut_Update>();
    const bool toBlack = m_fadeInTime >= 0;
    if (toBlack || m_fadeOutTime >= 0) {
        m_panel->Fade(toBlack, toBlack ? m_fadeInTime : m_fadeOutTime, std::exchange(m_onDone, nullptr));
    }
}

void UI_FadeInOut_Manager::CloseUI() {
    m_onDone = nullptr;
    m_closed = true;
    if (const auto panel = std::exchange(m_panel, nullptr)) panel->CloseUI();
    if (Shared().get() == this) Shared() = nullptr;
}

}  // namespace rivod
