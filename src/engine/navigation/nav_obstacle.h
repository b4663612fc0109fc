#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace rivod::engine {

/// An upright box that closes the ground under it while it is active and enabled; walkers then find another way.
/// Baking cuts the mesh along its outline, so it must be part of the baked geometry, on or off, and stay in its place.
class NavObstacle : public Component {
public:
    static void Describe(Fields<NavObstacle>& fields);

    /// The ground that it closes to walkers of that radius.
    struct Footprint {
        /// In order round it; their height is that of the bottom.
        std::array<Vector3, 4> corners;
        float bottom = 0;
        float top = 0;

        bool Contains(Vector3 point) const;
    };
    Footprint WorldFootprint(float walkerRadius) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

}  // namespace rivod::engine
