#pragma once

#include "engine/core/core.h"
#include "framework/text/ui_config_type.h"
#include "script/values.h"

namespace rivod::engine {
class Animation;
class Image;
class Text;
}  // namespace rivod::engine

namespace rivod {

enum class CompleteEventTypeEnum { None, Hide, Destory };

constexpr auto EnumNames(CompleteEventTypeEnum) {
    using enum CompleteEventTypeEnum;
    return engine::Names<CompleteEventTypeEnum>({{"None", None}, {"Hide", Hide}, {"Destory", Destory}});
}

/// A floating notice: a text and up to three icons, shown for as long as its animation plays.
class UI_MessageInfo_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_MessageInfo_Update>& fields);

    /// Shows the notice and plays its animation from the start.
    void SetMessageInfoText(std::string text);
    // An id of 0 or less hides the icon.
    void SetMessageInfoIcon(UIConfigTypeEnum type, int id);
    void SetMessageTaskIcon(UIConfigTypeEnum type, int id);
    /// From the icon table.
    void SetMessageHeadIcon(int id);
    void SetCompleteFunc(ScriptFunctionRef function) { m_onComplete = std::move(function); }

    /// Finishes when the animation has ended. A notice that stays therefore finishes in every frame.
    void Update();
    /// Does what the completion type says, then calls the completion function.
    void FinishEvent();

    CompleteEventTypeEnum completeType = CompleteEventTypeEnum::None;

private:
    void OnCreate() override;
    void OnUpdate() override { Update(); }

    engine::Handle<engine::Image> m_background, m_itemIcon, m_taskIcon, m_headIcon;
    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::Animation> m_animation;
    /// Templates may set it.
    engine::Handle<engine::SceneObject> m_button;
    ScriptFunctionRef m_onComplete;
};

}  // namespace rivod
