/*
 * Turns clicks in the server list into numbers in the shared ServerChoice, which the login panel
 * reads right afterwards. Each number comes from the clicked object's name. An entry with an
 * unreadable name throws, whereas such a tab leaves the open page unchanged.
 */
#include "login/screens/server_choice.h"

#include "base/numbers.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/core/core.h"
#include "framework/audio/audio_manager.h"

namespace rivod {

RIVOD_COMPONENT(UIServerItem, "UIServerItem");
RIVOD_COMPONENT(UILoginServerOption, "UILoginServerOption");

void UIServerItem::Describe(engine::Fields<UIServerItem>& fields) {
    fields.Method("OnToggleServerItemClick", &UIServerItem::OnToggleServerItemClick);
}

void UIServerItem::OnToggleServerItemClick() {
    const std::optional<int> id = base::ParseInt(Name());
    if (!id) throw base::Error("the server entry \"{0}\" is not named after an id", Name());
    engine::Service<ServerChoice>().serverItemId = *id;
}

void UILoginServerOption::Describe(engine::Fields<UILoginServerOption>& fields) {
    fields.Method("OnServerOptionToggleClick", &UILoginServerOption::OnServerOptionToggleClick);
}

void UILoginServerOption::OnServerOptionToggleClick() {
    constexpr int kClickSound = 201;
    // A toggle also notifies when it is switched off; without this check, the tab being left could
    // overwrite the new page.
    if (!GetComponent<engine::Toggle>()->IsOn()) return;
    if (const auto audio = AudioManager::Current()) audio->Play(SoundType::SE, kClickSound);
    if (const auto page = base::ParseInt(Name())) engine::Service<ServerChoice>().serverOptionId = *page;
}

}  // namespace rivod
