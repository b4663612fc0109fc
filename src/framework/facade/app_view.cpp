/*
 * Subscribes the view to four update notifications when it is created, keeps the body of the
 * latest one as text, and draws that text on every update below a fixed line. Each notification
 * overwrites the text before it.
 */
#include "framework/facade/app_view.h"

#include "engine/canvas/controls/immediate_gui.h"
#include "framework/facade/message.h"

namespace rivod {

RIVOD_COMPONENT(AppView, "AppView");

void AppView::OnCreate() {
    const std::string names[] = {NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_EXTRACT, NotiConst::UPDATE_DOWNLOAD,
                                 NotiConst::UPDATE_PROGRESS};
    RegisterMessage(this, names);
}

void AppView::OnMessage(IMessage& message) {
    m_message = message.Body().ToString();
}

void AppView::OnUpdate() {
    engine::ImmediateGui::Label({10, 10, 960, 40}, "Development status: remove \"GlobalGenerator\" to hide it.");
    engine::ImmediateGui::Label({10, 50, 960, 40}, m_message);
}

}  // namespace rivod
