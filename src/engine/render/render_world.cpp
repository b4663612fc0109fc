/*
 * Holds the renderers to draw and hooks drawing and presenting into the frame when first
 * constructed.
 */
#include "engine/render/render_world.h"

#include "engine/render/renderer.h"
#include "engine/render/screen_drawer.h"

namespace rivod::engine {

RenderWorld::RenderWorld() {
    Runtime::Current().AddSystem(Phase::Draw, [] { Service<ScreenDrawer>().DrawFrame(); });
    Runtime::Current().AddSystem(Phase::Present, [] { Service<ScreenDrawer>().Present(); });
}

void RenderWorld::Add(Renderer& renderer) {
    renderer.m_worldIndex = m_renderers.size();
    m_renderers.push_back(&renderer);
}

// The last renderer takes the freed slot, so its index is updated too. The renderer must be
// listed, as its index is trusted.
void RenderWorld::Remove(Renderer& renderer) {
    m_renderers.back()->m_worldIndex = renderer.m_worldIndex;
    m_renderers[renderer.m_worldIndex] = m_renderers.back();
    m_renderers.pop_back();
}

}  // namespace rivod::engine
