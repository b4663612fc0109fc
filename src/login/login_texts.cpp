/*
 * Shows login hints in message boxes, looking the text up at the call and wrapping each button's
 * action so that the box closes before the action runs.
 */
#include "login/login_texts.h"

#include "ui/panels/message_box.h"

namespace rivod {

using Boxes = UI_MessageBox_Manager;

void Tell(LoginHint hint, base::Action<> onOk) {
    Boxes::GetInst().ShowMessageBox_OK(TextOf(hint), Boxes::CloseThen(std::move(onOk)));
}

void Ask(LoginHint hint, base::Action<> onOk, base::Action<> onCancel) {
    Boxes::GetInst().ShowMessageBox_OKCancel(TextOf(hint), Boxes::CloseThen(std::move(onOk)),
                                             Boxes::CloseThen(std::move(onCancel)));
}

}  // namespace rivod
