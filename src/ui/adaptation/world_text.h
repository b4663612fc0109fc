#pragma once

#include "engine/core/core.h"

namespace rivod {

/// Keeps an interface element over an object of the world.
class UI_WorldText_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_WorldText_Update>& fields);

    engine::Handle<engine::SceneObject> target;
    /// In the interface's world units, a hundred canvas units each.
    engine::Vector3 offset;

private:
    void OnLateUpdate() override;
    /// After whatever moves the main camera.
    int UpdateOrder() const override { return 1000; }
};

}  // namespace rivod
