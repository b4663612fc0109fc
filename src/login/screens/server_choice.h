#pragma once

#include "engine/core/component.h"

namespace rivod {

/// What was touched last in the list of servers. A Service, so it outlives the login panel.
struct ServerChoice {
    int serverItemId = 0;
    /// 0 is the tab of the player's own servers.
    int serverOptionId = 0;
};

/// On a server's entry, whose object is named after its id. The template calls it before the panel.
class UIServerItem : public engine::Component {
public:
    static void Describe(engine::Fields<UIServerItem>& fields);

    void OnToggleServerItemClick();
};

/// On a page's tab, whose object is named after its number. The template calls it before the panel.
class UILoginServerOption : public engine::Component {
public:
    static void Describe(engine::Fields<UILoginServerOption>& fields);

    void OnServerOptionToggleClick();
};

}  // namespace rivod
