#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"

namespace rivod::engine {
class Camera;
class Projector;
class Renderer;
class RenderTexture;
class Shader;
}  // namespace rivod::engine

namespace rivod {

enum class TextureWidthEnum { _16 = 16, _32 = 32, _64 = 64, _128 = 128, _256 = 256, _512 = 512 };

constexpr auto EnumNames(TextureWidthEnum) {
    using enum TextureWidthEnum;
    return engine::Names<TextureWidthEnum>(
        {{"_16", _16}, {"_32", _32}, {"_64", _64}, {"_128", _128}, {"_256", _256}, {"_512", _512}});
}

/// Soft ground shadows for a few models. A light camera, fitted to them in every frame, draws them into a small
/// texture, which the projector on the same object lays over the layer "ShadowReceive".
///
/// Its object is named "ShadowProjector" and lies below a root, so that a hidden scene's is not found.
class ShadowProjector : public engine::Component {
public:
    using Model = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<ShadowProjector>& fields);

    /// Looks again with `isReset`, or when none is known. A search that finds nothing keeps the known one.
    static engine::Handle<ShadowProjector> GetInstance(bool isReset);
    /// The shadows fall along this object's forward direction.
    static void SetLightObject(engine::Handle<engine::SceneObject> light);
    /// False when the scene has no projector.
    static bool AddShadowCasterList(Model root, bool hideBlobShadow, bool isReset);
    /// Puts the casters on the layer "Character" and shows their blob shadows again.
    static void RemoveAllShadowCasterList();

    /// Moves the model to the layer "ShadowCaster". Its blob shadow is its child "Shadow".
    void SetShadowCasterList(Model root, bool hideBlobShadow);
    void RemoveShadowCasterList();

    // A change takes effect in the next frame that has casters.
    float BulerWidth() const { return m_bulerWidth; }
    void SetBulerWidth(float width) { Change(m_bulerWidth, width); }
    float ShadowFactor() const { return m_ShadowFactor; }
    void SetShadowFactor(float factor) { Change(m_ShadowFactor, factor); }
    int TextureWidth() const { return static_cast<int>(m_TextureWidth); }
    void SetTextureWidth(int pixels) { Change(m_TextureWidth, static_cast<TextureWidthEnum>(pixels)); }
    int TextureHeight() const { return static_cast<int>(m_TextureHeight); }
    void SetTextureHeight(int pixels) { Change(m_TextureHeight, static_cast<TextureWidthEnum>(pixels)); }

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    template <class Value>
    void Change(Value& field, Value value) {
        m_isTexturePropertyChanged |= field != value;
        field = value;
    }

    void AimAlong(engine::Handle<engine::SceneObject> light);
    void CreateLightCamera();
    void BuildTexture();
    void DropTexture();
    engine::Bounds CasterBounds() const;

    engine::Handle<engine::SceneObject> m_LightObject;
    std::shared_ptr<engine::Shader> m_shadowReplaceShader;
    TextureWidthEnum m_TextureWidth = TextureWidthEnum::_256;
    TextureWidthEnum m_TextureHeight = TextureWidthEnum::_256;
    float m_ShadowFactor = 0.338f;
    float m_bulerWidth = 1;
    /// Added to every half-extent of the casters' box.
    float m_boundsOffset = 0;

    engine::Handle<engine::Projector> m_projector;
    engine::Handle<engine::Camera> m_lightCamera;
    std::shared_ptr<engine::RenderTexture> m_shadowTexture;
    bool m_isTexturePropertyChanged = false;
    std::vector<engine::Handle<engine::Renderer>> m_shadowCasterList;
    std::vector<Model> m_ObjectChangeLayerList;
    std::vector<engine::Handle<engine::SceneObject>> m_ShadowObjList;
};

}  // namespace rivod
