#pragma once

#include <memory>

#include "engine/core/component.h"

namespace rivod::engine {

class NavMesh;

/// Gives its scene a navigation mesh while it is active and enabled. The mesh lies where it was baked, whatever this
/// object's pose.
class NavSurface : public Component {
public:
    static void Describe(Fields<NavSurface>& fields);

    const std::shared_ptr<NavMesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<NavMesh> mesh);

private:
    void OnCreate() override { Register(); }
    void OnEnable() override { Register(); }
    void OnDisable() override { Register(); }
    void OnDestroy() override;

    void Register();

    std::shared_ptr<NavMesh> m_mesh;
};

}  // namespace rivod::engine
