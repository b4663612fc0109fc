#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/finite.h"

namespace rivod::engine {

class RenderTexture;
class Shader;
struct Lens;
struct View;

/// Skybox draws the environment's sky, or the background colour when there is none.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
constexpr auto EnumNames(CameraClearFlags) {
    using enum CameraClearFlags;
    return Names<CameraClearFlags>(
        {{"Skybox", Skybox}, {"SolidColor", SolidColor}, {"Depth", Depth}, {"Nothing", Nothing}});
}

/// Implemented by a component beside a camera. While enabled, it gets the camera's picture and must blit it on.
/// Its shader may read the scene's depth through "effects.glsl".
class ImageEffect {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    ~ImageEffect() = default;
};

/// Draws what lies along its transform's +z; the transform's scale has no effect on the picture. Enabled cameras
/// draw every frame, lowest depth first, and those with a target texture before those without.
///
/// Screen points are pixels from the lower left, viewport points run from 0 to 1, and the z of both is the distance
/// in front of the camera.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// The first enabled, active camera tagged "MainCamera"; empty without one.
    static Handle<Camera> Main();
    /// The enabled, active ones, lowest depth first.
    static std::vector<Handle<Camera>> All();
    /// By depth, and then by age.
    static bool DrawsBefore(Handle<Camera> first, Handle<Camera> second);

    float Depth() const { return m_depth; }
    void SetDepth(float depth);
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) {
        if (AcceptsFinite(Name(), "background colour", color)) m_backgroundColor = color;
    }

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height that is seen.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) {
        if (AcceptsFinite(Name(), "orthographic size", size)) m_orthographicSize = size;
    }
    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) {
        if (AcceptsFinite(Name(), "field of view", degrees)) m_fieldOfView = degrees;
    }
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) {
        if (AcceptsFinite(Name(), "near clip plane", distance)) m_nearClipPlane = distance;
    }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) {
        if (AcceptsFinite(Name(), "far clip plane", distance)) m_farClipPlane = distance;
    }
    /// That of the pixel rectangle, until it is set. Setting anything but a finite number above 0 resets it.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspect = 0; }

    /// The part of the target that is drawn into, from 0 to 1.
    Rect Viewport() const { return m_viewport; }
    void SetViewport(Rect viewport) {
        if (AcceptsFinite(Name(), "viewport", viewport)) m_viewport = viewport;
    }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// Null is the screen. With a destroyed one the camera draws nothing.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_target = std::move(texture); }

    /// Draws everything with `shader`. With a tag, only what has the same value of that tag as one of the shader's
    /// passes is drawn, by that pass. A null shader ends the replacement.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag = {});
    const std::shared_ptr<Shader>& ReplacementShader() const { return m_replacement; }
    const std::string& ReplacementTag() const { return m_replacementTag; }

    /// Takes over the other's settings, target, world pose and layer.
    void CopyFrom(const Camera& other);
    /// Draws now, enabled or not, canvases included. Ignored inside this camera's own callbacks.
    void Render();

    Matrix4 WorldToCameraMatrix() const;
    /// Left-handed, with depth from -1 to 1: what shaders expect, for the screen and for textures alike.
    Matrix4 ProjectionMatrix() const;
    View GetView() const;
    Lens GetLens() const;

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    /// Both rays start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const;

    base::Action<> preCull;
    base::Action<> preRender;
    base::Action<> postRender;

private:
    void OnEnable() override;
    void OnDisable() override;

    float m_depth = 0;
    LayerMask m_cullingMask = LayerMask::Everything();
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0};
    bool m_orthographic = false;
    float m_orthographicSize = 5;
    float m_fieldOfView = 60;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000;
    float m_aspect = 0;
    Rect m_viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> m_target;
    std::shared_ptr<Shader> m_replacement;
    std::string m_replacementTag;
};

}  // namespace rivod::engine
