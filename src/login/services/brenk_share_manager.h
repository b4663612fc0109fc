#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/vendor/share_service.h"
#include "framework/facade/manager.h"

namespace rivod {

/// Shares a picture of the screen, through the service that the template "ShareManager" brings.
class BrenkShareManager : public Manager {
public:
    /// Opens the menu of platforms, and takes the picture at the end of this frame, between the two callbacks. Without
    /// a list it does nothing; before the template has loaded there is no menu.
    void OpenSomeChange(const std::optional<std::vector<int>>& hiddenPlatforms, const std::string& text,
                        base::Action<> beforePicture, base::Action<> afterPicture);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnTemplateLoaded(engine::Handle<engine::SceneObject> original);
    static void OnShareResultHandler(int request, engine::ShareState state, int platform, const base::Json& data);

    int _async_id = 0;
    engine::Handle<engine::ShareService> ssdk;
};

}  // namespace rivod
