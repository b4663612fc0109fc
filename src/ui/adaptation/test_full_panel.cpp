/*
 * Rewrites a text each frame with the name and position of a button and the view size of the UI
 * camera, so the figures follow any change of layout while the panel is shown.
 */
#include "ui/adaptation/test_full_panel.h"

#include "engine/canvas/graphics/text.h"
#include "engine/render/camera.h"
#include "ui/root/ui_manager.h"

namespace rivod {

RIVOD_COMPONENT(UI_TestFull_Panel, "UI_TestFull_Panel");

void UI_TestFull_Panel::Describe(engine::Fields<UI_TestFull_Panel>& fields) {
    fields.Add("Text_Desc", &UI_TestFull_Panel::m_description)
        .Add("Button_Close", &UI_TestFull_Panel::m_button)
        .Add("Text_Close", &UI_TestFull_Panel::m_closeText)
        .Add("UI_Camera", &UI_TestFull_Panel::m_camera)
        .Add("Text_Change", &UI_TestFull_Panel::m_changeText);
}

void UI_TestFull_Panel::OnUpdate() {
    const auto camera = UIManager::UICamera();
    // Fields that a template left unset, or a UI camera that isn't there, skip the frame and leave
    // the last text standing.
    if (!m_description || !m_button || !camera) return;
    const engine::Vector3 world = m_button->Position(), local = m_button->LocalPosition();
    const engine::Vector2 anchored = m_button->AnchoredPosition();
    // The size comes from UIManager's camera, not from the `UI_Camera` field.
    m_description->SetText(base::Format("name[{0}]\np[{1},{2},{3}]\nlp[{4},{5},{6}]\nap[{7},{8}]\nsize[{9}]",
                                        m_button->Name(), world.x, world.y, world.z, local.x, local.y, local.z,
                                        anchored.x, anchored.y, camera->OrthographicSize()));
}

}  // namespace rivod
