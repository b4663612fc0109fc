/*
 * Takes a verified player through waiting and queueing to the request for the role list. Other
 * code moves the status at any time, but Advance lets it only rise, and the routine polls it once
 * a frame and runs the stages that still apply.
 */
#include "login/road/process_game_enter.h"

#include "login/login_texts.h"
#include "login/road/login_manager.h"
#include "login/road/role_controller.h"
#include "login/screens/queue_panel.h"
#include "net/messages.pb.h"
#include "net/net.h"
#include "net/network_helper.h"
#include "ui/panels/waiting_panel.h"

namespace rivod {

using BrenkGame::Util::NetworkHelper;

void ProcessGameEnter::Queue(int waitNumber) {
    // A further call while queueing changes the number alone, and the panel shows it at its next
    // refresh.
    _wait_number = waitNumber;
    Advance(Status::QUEUE);
}

engine::Routine ProcessGameEnter::Start(std::shared_ptr<ProcessGameEnter> self) {
    // Each test reads the status afresh: going from WAIT to READY skips the queue, and CANCEL
    // passes all three.
    if (self->_status == Status::WAIT) co_await self->StartWait();
    if (self->_status == Status::QUEUE) co_await self->StartQueue();
    if (self->_status == Status::READY) RoleController::Instance()->ListRole();
}

engine::Routine ProcessGameEnter::StartWait() {
    base::Log("游戏等待开始");
    // Kept, because asking for it again after a logout would load a new one in the middle of the reset.
    const auto indicator = UI_Waiting_Panel_Manager::GetInstance();
    indicator->ShowUI(FloatType::NETCONNECTING);
    while (_status == Status::WAIT) co_await engine::NextFrame{};
    indicator->HideUI(FloatType::NETCONNECTING);
    base::Log("游戏等待结束");
}

engine::Routine ProcessGameEnter::StartQueue() {
    base::Log("游戏排队开始");
    LoginQueueUI& panel = LoginQueueUI::Instance();
    panel.ShowLoginQueueUI(TextOf(LoginHint::QueuePosition, _wait_number),
                           [self = shared_from_this()](engine::Handle<engine::SceneObject>) { self->LeaveQueue(); });
    std::uint64_t lastSync = NetworkHelper::GetTickCount(), lastRefresh = lastSync;
    while (_status == Status::QUEUE) {
        const std::uint64_t now = NetworkHelper::GetTickCount();
        // With lastRefresh at 5000, a frame at 6000 does nothing, while one at 6016 redraws and
        // counts on from 6016.
        if (lastRefresh + kPannelRefreshInterval < now) {
            panel.UpdateContent(TextOf(LoginHint::QueuePosition, _wait_number));
            lastRefresh = now;
        }
        if (lastSync + kQueueSyncInterval < now) {
            QueueInfoReq();
            lastSync = now;
        }
        co_await engine::NextFrame{};
    }
    panel.CloseNoticeUI();
    base::Log("游戏排队结束");
}

void ProcessGameEnter::LeaveQueue() {
    // Cancelling first means that a late Ready can no longer list the roles.
    Close();
    LoginManager::Instance()->UnLogin();
}

void ProcessGameEnter::QueueInfoReq() {
    Net::Instance()->Send(Packet::QUEUEINFO_REQ, Packet::QueueInfoReq(), true);
}

}  // namespace rivod
