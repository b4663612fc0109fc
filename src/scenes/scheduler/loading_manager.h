#pragma once

#include "engine/core/component.h"

namespace rivod {

/// Whether the bundle module is there and has a load under way.
bool IsLoadingBundles();

/// An empty scene with the loading panel over it, or a fade through black.
enum class DisplayLoadingType { Scene, Fade };

/// What covers one scene switch. Neither routine waits for a panel that can no longer come, or that someone closed.
struct LoadingManager {
    static constexpr const char* LOADING_SCENENAME = "Loading";

    /// Ends when the screen is covered.
    engine::Routine Start() const;
    engine::Routine Complete() const;
    /// Closes the loading panel, also one that is still on its way. It leaves a fade alone.
    static void Abort();

    DisplayLoadingType LoadingType = DisplayLoadingType::Scene;
    float FadeDuration = 0.5f;
};

/// On the loading panel: calls "Update" and "Close" of the script table that is named after its object.
class UI_Loading_Update : public engine::Component {
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace rivod
