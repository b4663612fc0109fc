/*
 * Reports to NavWorld when it is created, switched or given another mesh, and signs off when
 * destroyed.
 */
#include "engine/navigation/nav_surface.h"

#include "engine/core/runtime.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_world.h"

namespace rivod::engine {

void NavSurface::Describe(Fields<NavSurface>& fields) {
    fields.Add("mesh", &NavSurface::m_mesh);
}

void NavSurface::SetSharedMesh(std::shared_ptr<NavMesh> mesh) {
    m_mesh = std::move(mesh);
    // While disabled, the new mesh is only stored; OnEnable registers it later.
    if (IsActiveAndEnabled()) Register();
}

void NavSurface::Register() {
    Service<NavWorld>().Refresh(*this);
}

void NavSurface::OnDestroy() {
    Service<NavWorld>().Remove(*this);
}

RIVOD_COMPONENT(NavSurface, "HostEngine.NavSurface");

}  // namespace rivod::engine
