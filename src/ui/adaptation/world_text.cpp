/*
 * Each late update takes the target's position through the main camera to the screen, then through
 * the interface camera back into its world, and puts this element there, shifted by the offset.
 */
#include "ui/adaptation/world_text.h"

#include "engine/render/camera.h"
#include "ui/root/ui_manager.h"

namespace rivod {

RIVOD_COMPONENT(UI_WorldText_Update, "UI_WorldText_Update");

void UI_WorldText_Update::Describe(engine::Fields<UI_WorldText_Update>& fields) {
    fields.Add("target", &UI_WorldText_Update::target).Add("offset", &UI_WorldText_Update::offset);
}

void UI_WorldText_Update::OnLateUpdate() {
    const auto world = engine::Camera::Main();
    const auto interface = UIManager::UICamera();
    // Without a target or either camera the element stays where it was last put.
    if (!target || !world || !interface) return;
    const engine::Vector3 onScreen = world->WorldToScreenPoint(target->GetTransform()->Position());
    GetTransform()->SetPosition(interface->ScreenToWorldPoint(onScreen) + offset);
}

}  // namespace rivod
