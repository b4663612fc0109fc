/*
 * Passes texts and actions to the message box manager, wrapping each action so that its box closes
 * first, and reaches the pictures through the update screen if there is one. AwaitOk joins the two
 * and turns the callback of a box into something a routine can wait for.
 */
#include "launch/update/prompts.h"

#include "framework/text/string_const.h"
#include "launch/screens/update_panel.h"
#include "launch/update/resource_update_module.h"
#include "ui/panels/message_box.h"

namespace rivod::prompts {

using Boxes = UI_MessageBox_Manager;

std::string Get(Text text) {
    return StringConst::GetText(text);
}

void ShowOk(const std::string& text, base::Action<> onOk) {
    Boxes::GetInst().ShowMessageBox_OK(text, Boxes::CloseThen(std::move(onOk)));
}

void ShowOkCancel(const std::string& text, base::Action<> onOk, base::Action<> onCancel) {
    Boxes::GetInst().ShowMessageBox_OKCancel(text, Boxes::CloseThen(std::move(onOk)),
                                             Boxes::CloseThen(std::move(onCancel)));
}

void ShowTip(const std::string& text) {
    Boxes::GetInst().ShowMessageBox_Tips(text, Boxes::CloseThen());
}

void ClearAll() {
    Boxes::GetInst().ClearAll();
}

void PausePictures() {
    if (const auto screen = ResourceUpdateModule::Screen()) screen->Pictures().PausePlayLoadingImage();
}

void ResumePictures() {
    if (const auto screen = ResourceUpdateModule::Screen()) screen->Pictures().StartPlayLoadingImage(false);
}

engine::Routine AwaitOk(const std::string text, const bool resumePictures) {
    PausePictures();
    // Shared with the box's action, because the routine can be stopped while the box is still
    // open: a later tap then writes to a flag that still exists.
    const auto answered = std::make_shared<bool>(false);
    ShowOk(text, [answered] { *answered = true; });
    while (!*answered) co_await engine::NextFrame{};
    if (resumePictures) ResumePictures();
}

}  // namespace rivod::prompts
