#pragma once

#include <memory>
#include <optional>

#include "engine/core/core.h"
#include "framework/timer/timer_mgr.h"
#include "script/values.h"

namespace rivod::engine {
class Image;
}

namespace rivod {

/// On the fade's template. The black image swallows touches only while it changes.
class UI_FadeInOut_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_FadeInOut_Update>& fields);

    /// Without a black image, `onDone` is never called.
    void Fade(bool toBlack, float seconds, base::Action<> onDone);
    /// Drops the callbacks that are still to come.
    void CloseUI();

private:
    void OnUpdate() override;

    engine::Handle<engine::Image> m_Image_Black;
    GameBase::TimerMgr m_kTimerMgr;
};

/// Fades the screen to black and back. While its panel loads it keeps the last callbacks given, and a fade-in wins
/// over a fade-out.
class UI_FadeInOut_Manager {
public:
    /// The first call, and the first after CloseUI, starts to load the panel.
    static std::shared_ptr<UI_FadeInOut_Manager> GetInst();
    static bool IsExist();

    // When the time is up, the function and then the action are called. Either may be absent.
    /// To black.
    void FadeIn(float seconds, ScriptFunctionRef function, base::Action<> action);
    void FadeOut(float seconds, ScriptFunctionRef function, base::Action<> action);
    void CloseUI();

private:
    void Request(bool toBlack, float seconds, ScriptFunctionRef function, base::Action<> action);
    void OnPanelArrived(engine::Handle<engine::SceneObject> panel);

    engine::Handle<UI_FadeInOut_Update> m_UI_FadeInOut;
    // Of the requests that wait for the panel; below 0 for none.
    float m_fFadeInTime = -1;
    float m_fFadeOutTime = -1;
    base::Action<> m_kAction;
    bool m_closed = false;
};

}  // namespace rivod
