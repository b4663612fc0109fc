/*
 * Fills a notice and watches its animation. SetMessageInfoText starts a showing, Update sees that
 * nothing plays any more, and FinishEvent then hides, destroys or leaves the object and calls the
 * script. The icons are set separately, and showing a new text leaves them as they are.
 */
#include "ui/notices/message_info.h"

#include "engine/animation/animation.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "ui/root/image_sprites.h"

namespace rivod {
namespace {

// A notice without this icon ignores the call.
void ShowIcon(engine::Handle<engine::Image> icon, UIConfigTypeEnum type, int id) {
    if (!icon) return;
    icon->Object()->SetActive(id > 0);
    if (id > 0) SetImageSprite(icon, type, id);
}

}  // namespace

RIVOD_COMPONENT(UI_MessageInfo_Update, "UI_MessageInfo_Update");

void UI_MessageInfo_Update::Describe(engine::Fields<UI_MessageInfo_Update>& fields) {
    fields.Add("m_Image_BG", &UI_MessageInfo_Update::m_background)
        .Add("m_Text", &UI_MessageInfo_Update::m_text)
        .Add("m_ani", &UI_MessageInfo_Update::m_animation)
        .Add("m_ImageIcon", &UI_MessageInfo_Update::m_itemIcon)
        .Add("m_ImageTask", &UI_MessageInfo_Update::m_taskIcon)
        .Add("m_ImageHead", &UI_MessageInfo_Update::m_headIcon)
        .Add("m_Button", &UI_MessageInfo_Update::m_button)
        .Add("m_CompleteType", &UI_MessageInfo_Update::completeType);
}

void UI_MessageInfo_Update::OnCreate() {
    GetTransform()->SetLocalScale(engine::Vector3::One());
    if (m_itemIcon) m_itemIcon->Object()->SetActive(false);
}

void UI_MessageInfo_Update::SetMessageInfoText(std::string text) {
    // A notice can be reused while it is still on show: the old run is stopped first, and the
    // object is active again before the animation plays.
    if (m_animation) m_animation->StopAll();
    Object()->SetActive(true);
    if (m_text) m_text->SetText(std::move(text));
    if (m_background) m_background->GetTransform()->SetLocalPosition({});
    if (m_animation) m_animation->PlayDefault();
}

void UI_MessageInfo_Update::SetMessageInfoIcon(UIConfigTypeEnum type, int id) {
    ShowIcon(m_itemIcon, type, id);
}

void UI_MessageInfo_Update::SetMessageTaskIcon(UIConfigTypeEnum type, int id) {
    ShowIcon(m_taskIcon, type, id);
}

void UI_MessageInfo_Update::SetMessageHeadIcon(int id) {
    ShowIcon(m_headIcon, UIConfigTypeEnum::Icon, id);
}

void UI_MessageInfo_Update::Update() {
    // Without an animation nothing finishes the notice from here, and a hidden one is not finished
    // a second time.
    if (m_animation && Object()->ActiveSelf() && !m_animation->IsPlayingAny()) FinishEvent();
}

void UI_MessageInfo_Update::FinishEvent() {
    if (completeType == CompleteEventTypeEnum::Destory) engine::Destroy(Object());
    // Hiding comes before the call, so a function that shows the notice again has the last word.
    if (completeType == CompleteEventTypeEnum::Hide) Object()->SetActive(false);
    m_onComplete.CallIfSet();
}

}  // namespace rivod
