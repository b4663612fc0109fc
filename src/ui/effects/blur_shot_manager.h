#pragma once

#include <memory>

#include "engine/core/core.h"

namespace rivod::engine {
class Material;
class RenderTexture;
class Template;
}  // namespace rivod::engine

namespace rivod {

struct BlurOptions {
    /// The texture is the screen halved this many times.
    int DownSampleNum = 2;
    float BlurSpreadSize = 0;
    int BlurIterations = 2;
};

/// A blurred still of the game for a panel to lie on: Snapshot before the panel shows, Mount on it, Remove with it.
class BlurShotManager {
public:
    static constexpr char ShaderName[] = "BrenkGame/Efx/RapidBlurEffect";
    /// More are not run.
    static constexpr int kMaxIterations = 64;

    static BlurShotManager& Instance() { return engine::Service<BlurShotManager>(); }

    /// Of the main camera and the interface. An image that is mounted already keeps its older picture.
    /// Throws Error for a down-sample count that leaves no pixel; the held texture then stays.
    void Snapshot(BlurOptions options = {});
    /// Shows the texture as the target's first child. Does nothing without one, or when the target has such a child.
    void Mount(engine::Handle<engine::SceneObject> target, float z = 0);
    /// Drops the texture and the image that was mounted last.
    void Remove();

    const std::shared_ptr<engine::RenderTexture>& Texture() const { return m_texture; }

private:
    void Blur(const BlurOptions& options);
    void RemoveTexture();
    void RemoveBlurObj();

    std::shared_ptr<engine::Material> m_material;
    std::shared_ptr<engine::Template> m_template;
    std::shared_ptr<engine::RenderTexture> m_texture;
    engine::Handle<engine::SceneObject> m_mounted;
};

}  // namespace rivod
