#pragma once

#include <vector>

#include "engine/core/component.h"

namespace rivod {

/// The two looks of the login scene. Both are hidden until debug.json has chosen one.
class LoginSceneCtrl : public engine::Component {
public:
    static void Describe(engine::Fields<LoginSceneCtrl>& fields);
    static engine::Handle<LoginSceneCtrl> GetInst();

    /// Type 1 is the first group, and any other the second.
    void SetSceneObjectShowState(int type, bool isShow);

private:
    void OnCreate() override;
    void OnStart() override;

    std::vector<engine::Handle<engine::SceneObject>> m_ShowObject;
    std::vector<engine::Handle<engine::SceneObject>> m_ShowObject2;
};

}  // namespace rivod
