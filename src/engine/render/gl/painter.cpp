/*
 * Turns draw items into GL calls for one target, area and view. Draw picks a program variant from
 * the item's features, works out the pipeline state, sets uniforms and textures, and only then
 * applies the state and draws the mesh. Fill sends an image effect down the same path as a quad,
 * with m_fillInput telling the other methods so. Bone storage and the one-pixel textures that
 * stand in for missing ones are shared by all painters.
 */
#include "engine/render/gl/painter.h"

#include <GLES3/gl3.h>

#include "engine/core/core.h"
#include "engine/render/environment.h"
#include "engine/render/gl/mesh_object.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"

namespace rivod::engine::gl {
namespace {

/// What all painters share.
class Supplies : public Resource {
public:
    Supplies() {
        glGenBuffers(1, &m_boneBuffer);
        // In the order of DefaultTexture.
        for (const Color32 color : {Color32(255, 255, 255), Color32(0, 0, 0), Color32(128, 128, 128),
                                    Color32(0, 0, 0, 0), Color32(128, 128, 255)}) {
            m_textures.emplace_back(std::make_unique<Texture2D>(1, 1))->SetPixel(0, 0, color);
        }
    }

    ~Supplies() {
        if (!IsLost()) glDeleteBuffers(1, &m_boneBuffer);
    }

    // The enum value is the index, so every DefaultTexture needs its colour in the list above.
    const Texture& Standard(DefaultTexture texture) const { return *m_textures[static_cast<int>(texture)]; }

    void UploadBones(std::span<const Matrix4> bones) {
        // This also binds the buffer to the general uniform target, which the next two calls write
        // to.
        glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, m_boneBuffer);
        // Fresh storage, so that the draw before need not finish first.
        glBufferData(GL_UNIFORM_BUFFER, Mesh::kMaxBones * sizeof(Matrix4), nullptr, GL_STREAM_DRAW);
        // There may be at most Mesh::kMaxBones matrices, or GL rejects the write. Fewer leave the
        // rest of the buffer undefined.
        glBufferSubData(GL_UNIFORM_BUFFER, 0, bones.size_bytes(), bones.data());
    }

private:
    GLuint m_boneBuffer = 0;
    std::vector<std::unique_ptr<Texture2D>> m_textures;
};

// GL ignores location -1, so callers may set uniforms that a program doesn't have.
void Set(GLint location, Vector4 value) {
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

void Set(GLint location, Vector3 value) {
    glUniform3f(location, value.x, value.y, value.z);
}

void Set(GLint location, const Matrix4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, value.Data());
}

template <class T>
T ValueOr(const PropertyBlock::Value* value, T otherwise) {
    // get_if gives null for a null pointer too, so a missing value and one of another type both
    // end in the fallback.
    const T* held = std::get_if<T>(value);
    return held ? *held : otherwise;
}

void SetFloats(const Program::Uniform& uniform, const PropertyBlock::Value* value) {
    const auto* list = std::get_if<std::vector<float>>(value);
    if (list && !list->empty()) {
        // A list longer than the shader's array is cut: 6 floats for an array of 4 send 4. An
        // empty list goes to the other branch and sets 0.
        glUniform1fv(uniform.location, std::min<GLsizei>(uniform.count, list->size()), list->data());
    } else {
        glUniform1f(uniform.location, ValueOr(value, 0.f));
    }
}

/// Fog turns a colour into the one that its blend mode shows as fog, or does not show at all.
Vector3 FogColor(const Environment& environment, BlendMode blend) {
    // Additive blending adds black without effect, and multiplying by white leaves what is behind,
    // so fogged surfaces fade out.
    if (blend == BlendMode::Additive) return Vector3::Zero();
    if (blend == BlendMode::Multiply) return Vector3::One();
    return environment.fogColor.ToVector().XYZ();
}

}  // namespace

Painter::Painter(const RenderTexture& target, const PixelArea& area, const View& view, const Environment* environment)
    : m_target(target), m_view(view), m_environment(environment), m_lod(Quality::MaximumShaderLod()) {
    // The binding is global GL state, so a painter made later redirects the draws of this one as
    // well.
    target.Target().BeginDrawing(area);
}

// The item needs a living material and a valid submesh, which DrawQueue::Add sees to for queued
// items.
void Painter::Draw(const DrawItem& item, const Shader& shader, int pass) {
    const unsigned features = FeaturesOf(item, shader);
    const Program* program = shader.OnDevice().Find(pass, features, m_lod, item.material->Keywords());
    // When no variant fits, the error shader's first pass stands in, with the same features but no
    // keywords. State and properties still come from the shader asked for.
    if (!program) program = Shader::FindStandard(standard_shader::kError)->OnDevice().Find(0, features, m_lod, {});
    if (!program) return;

    // Worked out before the uniforms because the fog colour depends on the blend mode.
    const PipelineState state = StateOf(item, shader, pass);
    program->Use();
    m_nextUnit = 0;
    SetEngineUniforms(*program, item, static_cast<BlendMode>(state[kBlendState]));
    SetProperties(*program, item, shader);
    if (features & kSkinned) Service<Supplies>().UploadBones(item.bones);
    // Last, because the first use of a render texture as a sampler changes the state.
    Apply(state, item.localToWorld.Determinant() < 0);
    item.mesh->OnDevice().Draw(item.mesh->SubMeshes()[item.subMesh]);
}

void Painter::Fill(const Texture& source, const Material& material, int pass, const EffectInput& input) {
    DrawItem item;
    item.mesh = Mesh::Of(Primitive::Quad).get();
    item.material = &material;
    // Under identity matrices, a quad from -0.5 to 0.5 scaled by two spans -1 to 1, the whole of
    // clip space.
    item.localToWorld = Matrix4::Scale({2, 2, 1});
    item.mainTexture = &source;
    m_fillInput = &input;
    Draw(item, *material.GetShader(), pass);
    // The input belongs to the caller, and ordinary draws must not be taken for effects.
    m_fillInput = nullptr;
}

const PropertyBlock::Value* Painter::FindValue(PropertyId id, const DrawItem& item, const Shader& shader) const {
    // The first block that has the property wins, from the item's own to the globals. A global
    // therefore shows only where the shader gives no default.
    const std::array<const PropertyBlock*, 4> blocks{item.properties, item.material, &shader.Definition().defaults,
                                                     &Shader::Globals()};
    for (const PropertyBlock* block : blocks) {
        if (const PropertyBlock::Value* value = block ? block->FindValue(id) : nullptr) return value;
    }
    return nullptr;
}

PipelineState Painter::StateOf(const DrawItem& item, const Shader& shader, int pass) const {
    // Later steps override earlier ones: the pass, then numbers from the item or its material,
    // then the item's stencil and colour mask, then the needs of a fill.
    PipelineState state = shader.Definition().passes[pass].state;
    // A replacement shader brings its own state.
    const bool replaced = &shader != item.material->GetShader().get();
    for (int slot = 0; slot < kStateSlotCount && !replaced; ++slot) {
        const PropertyId id = StateSettings()[slot].property;
        const PropertyBlock::Value* value = item.properties ? item.properties->FindValue(id) : nullptr;
        // The item's value hides the material's even when it isn't a number, and the pass's
        // setting then stays.
        if (const float* number = std::get_if<float>(value ? value : item.material->FindValue(id))) {
            state[slot] = RoundToInt(*number);
        }
    }
    if (item.stencil) {
        state[kStencilReferenceState] = item.stencil->reference;
        state[kStencilCompareState] = static_cast<int>(item.stencil->compare);
        state[kStencilPassState] = static_cast<int>(item.stencil->pass);
        state[kStencilReadMaskState] = item.stencil->readMask;
        state[kStencilWriteMaskState] = item.stencil->writeMask;
    }
    if (!item.writeColor) state[kColorMaskState] = 0;
    if (m_fillInput) {
        // An effect must cover its area whichever way the quad faces and whatever depth is there.
        state[kCullState] = static_cast<int>(CullMode::Off);
        state[kDepthTestState] = static_cast<int>(CompareFunction::Disabled);
    }
    return state;
}

unsigned Painter::FeaturesOf(const DrawItem& item, const Shader& shader) const {
    unsigned features = 0;
    // If the bones don't match the bind poses in number, the mesh is drawn unskinned by its
    // localToWorld.
    if (!item.bones.empty() && item.bones.size() == item.mesh->BindPoses().size()) features |= kSkinned;
    if (item.clipRect) features |= kRectClip;
    if (item.alphaClip) features |= kAlphaClip;
    if (m_environment && m_environment->fogMode != FogMode::Off && shader.Definition().fog) features |= kFogged;
    if (const Lightmap* lightmap = LightmapOf(item)) {
        features |= kLightmapped;
        const bool directional = m_environment->lightmapsMode == LightmapsMode::CombinedDirectional;
        // Without a living direction texture, the plain lightmap is used.
        if (directional && IsAlive(lightmap->direction)) features |= kDirectionalLightmap;
    }
    return features;
}

// Null when there is no environment, the index is out of range, such as the default -1, or the
// colour texture is gone. A result therefore also proves that m_environment is set.
const Lightmap* Painter::LightmapOf(const DrawItem& item) const {
    const int index = item.lightmapIndex;
    if (!m_environment || index < 0 || index >= std::ssize(m_environment->lightmaps)) return nullptr;
    const Lightmap& lightmap = m_environment->lightmaps[index];
    return IsAlive(lightmap.color) ? &lightmap : nullptr;
}

void Painter::SetEngineUniforms(const Program& program, const DrawItem& item, BlendMode blend) {
    Set(program.Location(kModel), item.localToWorld);
    Set(program.Location(kView), m_view.worldToCamera);
    Set(program.Location(kProjection), m_view.projection);
    Set(program.Location(kCameraPosition), m_view.position);
    Set(program.Location(kTint), item.tint.ToVector());
    glUniform1f(program.Location(kTime), Time::Now());
    if (const std::optional<Rect>& clip = item.clipRect) {
        Set(program.Location(kClipRect), Vector4{clip->XMin(), clip->YMin(), clip->XMax(), clip->YMax()});
    }
    // A location below 0 means that the program doesn't use the uniform, which saves gathering
    // lights or taking a texture unit.
    if (program.Location(kLightColors) >= 0) SetLights(program, item.layer);
    if (program.Location(kSceneDepth) >= 0) SetEffectInput(program);
    // Set even without an environment, since a program keeps its uniforms from one draw to the
    // next.
    Set(program.Location(kAmbient), m_environment ? m_environment->ambientColor.ToVector().XYZ() : Vector3::Zero());
    if (!m_environment) return;

    const Environment& scene = *m_environment;
    Set(program.Location(kFog),
        Vector4{static_cast<float>(scene.fogMode), scene.fogStart, scene.fogEnd, scene.fogDensity});
    Set(program.Location(kFogColor), FogColor(scene, blend));
    if (const Lightmap* lightmap = LightmapOf(item)) {
        Set(program.Location(kLightmapScaleOffset), item.lightmapScaleOffset);
        SetSampler(program.Location(kLightmap), lightmap->color.get(), DefaultTexture::Gray);
        SetSampler(program.Location(kLightmapDirection), lightmap->direction.get(), DefaultTexture::Gray);
    }
}

void Painter::SetLights(const Program& program, int layer) {
    // The lights are gathered again only when the layer differs from the last lit draw's, so
    // changes to them in between go unnoticed.
    if (std::exchange(m_litLayer, layer) != layer) {
        m_lightColors.fill({});
        for (const Light* light : Service<RenderWorld>().lights) {
            const Vector3 color = light->GetColor().ToVector().XYZ() * light->Intensity();
            // The strongest lights stay: each newcomer is measured against the weakest slot. If
            // that has a squared length of 1, a light with 2 replaces it and one with 0.5 is
            // passed over. Empty slots are black, so a black light never takes one.
            const auto dimmest = std::ranges::min_element(m_lightColors, {}, &Vector3::SqrLength);
            if (!light->CullingMask().Contains(layer) || !(color.SqrLength() > dimmest->SqrLength())) continue;
            *dimmest = color;
            // Negated to point towards the light, and stored in the slot that its colour took.
            m_lightDirections[dimmest - m_lightColors.begin()] = -light->GetTransform()->Forward();
        }
    }
    // Sent for every draw, as the program may differ though the layer doesn't. GL reads the
    // vectors as one run of floats, so Vector3 must hold just its three.
    glUniform3fv(program.Location(kLightDirections), kLightCount, &m_lightDirections[0].x);
    glUniform3fv(program.Location(kLightColors), kLightCount, &m_lightColors[0].x);
}

void Painter::SetProperties(const Program& program, const DrawItem& item, const Shader& shader) {
    for (const Program::Uniform& uniform : program.Uniforms()) {
        // A property found nowhere still gets a zero, an identity matrix or a standard texture;
        // otherwise the value of an earlier draw would remain.
        const PropertyBlock::Value* value = FindValue(uniform.id, item, shader);
        switch (uniform.type) {
            case GL_FLOAT: SetFloats(uniform, value); break;
            case GL_FLOAT_VEC3: Set(uniform.location, ValueOr(value, Vector4()).XYZ()); break;
            case GL_FLOAT_VEC4: Set(uniform.location, ValueOr(value, Vector4())); break;
            case GL_FLOAT_MAT4: Set(uniform.location, ValueOr(value, Matrix4::Identity())); break;
            case GL_SAMPLER_2D: {
                const auto* held = std::get_if<std::shared_ptr<Texture>>(value);
                const Texture* texture = held ? held->get() : nullptr;
                // Outranks every block, the item's own properties included.
                if (item.mainTexture && uniform.id == kMainTextureProperty) texture = item.mainTexture;
                SetSampler(uniform.location, texture, uniform.standardTexture, uniform.texelSizeLocation);
                break;
            }
            default: break;
        }
    }
}

void Painter::SetSampler(int location, const Texture* texture, DefaultTexture standard, int texelSizeLocation) {
    if (location < 0) return;
    if (!texture || texture->IsDestroyed()) texture = &Service<Supplies>().Standard(standard);
    // Sampling what is being drawn into has no defined result.
    if (texture == &m_target) texture = &Service<Supplies>().Standard(DefaultTexture::Clear);
    // Binding acts on the active unit, so the unit must be taken first.
    TakeTextureUnit(location);
    texture->OnDevice().Bind(texture->Filter(), texture->Wrap());
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    // For 256 x 128 pixels this is 1/256, 1/128, 256, 128.
    Set(texelSizeLocation, Vector4{1 / width, 1 / height, width, height});
}

void Painter::SetEffectInput(const Program& program) {
    const RenderTexture* scene = m_fillInput ? m_fillInput->scene : nullptr;
    // Outside an effect, or when the scene is itself the target, white stands in, a depth of 1 at
    // the far plane.
    if (!scene || scene == &m_target) {
        SetSampler(program.Location(kSceneDepth), nullptr, DefaultTexture::White);
        return;
    }
    TakeTextureUnit(program.Location(kSceneDepth));
    // The scene must have a depth buffer, as DepthTexture is null without one. Depth formats can't
    // be filtered linearly in GL ES.
    scene->Target().DepthTexture()->Bind(FilterMode::Point, TextureWrapMode::Clamp);
    const View& view = m_fillInput->view;
    Set(program.Location(kClipToWorld), (view.projection * view.worldToCamera).Inverse());
    // Replaces the position that SetEngineUniforms set from the painter's own view, so it has to
    // come after that.
    Set(program.Location(kCameraPosition), view.position);
}

// Counts up from 0 within each draw and leaves the unit active for the bind that follows.
void Painter::TakeTextureUnit(int location) {
    glActiveTexture(GL_TEXTURE0 + m_nextUnit);
    glUniform1i(location, m_nextUnit++);
}

}  // namespace rivod::engine::gl
