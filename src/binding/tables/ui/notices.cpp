#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "ui/notices/display_one_by_one.h"
#include "ui/notices/message_info.h"
#include "ui/notices/replace_display_item.h"
#include "ui/timing/count_down_timer.h"
#include "ui/timing/delay_time_remove.h"

namespace rivod::binding {

using engine::Component;

RIVOD_BINDING(UI_MessageInfo_UpdateWrap) {
    using Notice = UI_MessageInfo_Update;
    Class<Notice, Component>(state, "UI_MessageInfo_Update")
        .Function<&Notice::SetMessageInfoText>("SetMessageInfoText")
        .Function("SetMessageInfoIcon",
                  [](Notice& self, int type, int id) { self.SetMessageInfoIcon(UIConfigTypeEnum(type), id); })
        .Function("SetMessageTaskIcon",
                  [](Notice& self, int type, int id) { self.SetMessageTaskIcon(UIConfigTypeEnum(type), id); })
        .Function<&Notice::SetMessageHeadIcon>("SetMessageHeadIcon")
        .Function("SetMessageButton", [](Notice&, int, ScriptFunctionRef) {})  // accepted, with no effect
        .Function<&Notice::SetCompleteFunc>("SetCompleteFunc")
        .Function<&Notice::Update>("Update")
        .Function<&Notice::FinishEvent>("FinishEvent")
        .Field<&Notice::completeType>("m_CompleteType");
}

RIVOD_BINDING(UIDisplayOneByOneWrap) {
    using FiniteMiniInterval = FiniteField<&UIDisplayOneByOne::MiniInterval, "least interval", "", UIDisplayOneByOne>;
    using FiniteAutoRecycleTime =
        FiniteField<&UIDisplayOneByOne::AutoRecycleTime, "recycling time", "", UIDisplayOneByOne>;
    Class<UIDisplayOneByOne, Component>(state, "UIDisplayOneByOne")
        .Function<&UIDisplayOneByOne::ShowOne>("ShowOne")
        .Function<&UIDisplayOneByOne::Recycle>("Recycle")
        .Field<&UIDisplayOneByOne::Prefab>("Prefab")
        .Property("MiniInterval", &FiniteMiniInterval::Read, &FiniteMiniInterval::Write)
        .Property("AutoRecycleTime", &FiniteAutoRecycleTime::Read, &FiniteAutoRecycleTime::Write)
        .Field<&UIDisplayOneByOne::OnShowItem>("OnShowItem");
}

RIVOD_BINDING(UIReplaceDisplayItemWrap) {
    using Display = UIReplaceDisplayItem;
    using FiniteRemainSeconds = FiniteField<&Display::RemainSeconds, "showing time", "", Display>;
    using FiniteMinSeconds = FiniteField<&Display::MinSeconds, "least showing time", "", Display>;
    Class<Display, Component>(state, "UIReplaceDisplayItem")
        .Function<&Display::AddOne>("AddOne")
        .Function("ForceHide", [](Display& self,
                                  script::EngineObject item) { self.ForceHide(item.entity.As<engine::SceneObject>()); })
        .Field<&Display::MaxCount>("MaxCount")
        .Property("RemainSeconds", &FiniteRemainSeconds::Read, &FiniteRemainSeconds::Write)
        .Property("MinSeconds", &FiniteMinSeconds::Read, &FiniteMinSeconds::Write)
        .Field<&Display::Prefab>("Prefab")
        .Field<&Display::OnShowNext>("OnShowNext")
        .Field<&Display::OnHide>("OnHide");
}

RIVOD_BINDING(CountDownTimerWrap) {
    Class<CountDownTimer, Component>(state, "CountDownTimer")
        .Function<&CountDownTimer::StartTimer>("StartTimer", {0})
        .Function<&CountDownTimer::SetTime>("SetTime")
        .Function<&CountDownTimer::GetSavedTime>("GetSavedTime")
        .Function<&CountDownTimer::PauseTimer>("PauseTimer")
        .Function<&CountDownTimer::SetSelf>("SetSelf")
        .Field<&CountDownTimer::OnTimerFinished>("OnTimerFinished")
        .Field<&CountDownTimer::OnTimerProgressUpdated>("OnTimerProgressUpdated");
}

RIVOD_BINDING(DelayTimeRemoveWrap) {
    Class<DelayTimeRemove, Component>(state, "DelayTimeRemove")
        .Function<&DelayTimeRemove::SetDelayCallBack>("SetDelayCallBack")
        .Function<&DelayTimeRemove::SetDelayCallBackById>("SetDelayCallBackById")
        .Field<&DelayTimeRemove::Func>("Func");
}

}  // namespace rivod::binding
