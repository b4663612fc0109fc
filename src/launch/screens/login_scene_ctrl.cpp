/*
 * Switches two groups of scene objects on and off, and publishes the controller through a shared
 * handle. OnCreate hides both groups, so one appears only after a caller of GetInst turns it on.
 */
#include "launch/screens/login_scene_ctrl.h"

#include "base/log.h"
#include "engine/core/core.h"

namespace rivod {
namespace {

struct LoginScene {
    engine::Handle<LoginSceneCtrl> instance;
};

}  // namespace

RIVOD_COMPONENT(LoginSceneCtrl, "LoginSceneCtrl");

void LoginSceneCtrl::Describe(engine::Fields<LoginSceneCtrl>& fields) {
    fields.Add("showObject", &LoginSceneCtrl::m_ShowObject).Add("showObject2", &LoginSceneCtrl::m_ShowObject2);
}

engine::Handle<LoginSceneCtrl> LoginSceneCtrl::GetInst() {
    return engine::Service<LoginScene>().instance;
}

void LoginSceneCtrl::SetSceneObjectShowState(int type, bool isShow) {
    for (const auto object : type == 1 ? m_ShowObject : m_ShowObject2) {
        // Empty handles in the lists are skipped.
        if (object) object->SetActive(isShow);
    }
}

void LoginSceneCtrl::OnCreate() {
    // Registered at creation, before OnStart; a controller created later takes the place of this
    // one.
    engine::Service<LoginScene>().instance = this;
    base::Log("LoginSceneCtrl Awake");
    SetSceneObjectShowState(1, false);
    SetSceneObjectShowState(2, false);
}

void LoginSceneCtrl::OnStart() {
    base::Log("LoginSceneCtrl Start");
}

}  // namespace rivod
