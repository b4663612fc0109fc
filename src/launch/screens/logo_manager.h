#pragma once

#include "engine/core/component.h"

namespace rivod {

/// The launcher scene's first step: applies the saved graphics level, shows the logo once in a process, and wakes the
/// resource update.
class LogoManager : public engine::Component {
public:
    static void Describe(engine::Fields<LogoManager>& fields);

private:
    void OnStart() override;

    void ShowLogoPanel();
    engine::Routine WaitLoginStart();
    void WakeResourceUpdate();

    engine::Handle<engine::SceneObject> m_ResourceUpdate;
};

/// On the root of the logo panel. It hides the root's children, so the logo is the root's own picture.
class UI_Logo_Panel : public engine::Component {
public:
    static void Describe(engine::Fields<UI_Logo_Panel>& fields);
    /// Empty when no logo is shown.
    static engine::Handle<UI_Logo_Panel> GetInst();

    void CloseUI();

private:
    void OnStart() override;

    /// Takes the events of the template's animation.
    void IgnoreAnimationEvent() {}
};

}  // namespace rivod
