/*
 * Opens textures, sprites, meshes, shaders and materials to scripts under the HostEngine name.
 * Shader properties travel by name: the Convert specialisation turns a script string into a
 * PropertyId. Writes of floats, colors, vectors and texture offsets or scales by property name
 * first pass AcceptsFinite, in SetFinite for one material and in SetGlobalFinite for the shader
 * globals. The binding blocks keep no state of their own and fill in the ScriptState that they are
 * given.
 */
#include "binding/binding.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

/// Scripts give a shader property by its name.
template <>
struct rivod::script::Convert<rivod::engine::PropertyId> {
    static constexpr Parameter kParameter{Parameter::kString};
    // The string from the stack becomes a PropertyId by implicit conversion on return, so
    // PropertyId must stay constructible that way. The read must also agree with the kind declared
    // in kParameter.
    static engine::PropertyId Read(Stack& stack, int index) { return stack.ReadString(index); }
};

namespace rivod::binding {

using namespace engine;

namespace {

/// A script's value for a material's property, or for a shader's global one, by the engine's rule for numbers that
/// are not finite. The property keeps what it had.
template <auto kSet, class Value>
void SetFinite(Material& material, std::string_view property, Value value) {
    // kSet points to a member of PropertyBlock, so Material has to be a PropertyBlock for this
    // call to compile. An auto parameter cannot choose from an overload set: a second SetFloat,
    // for example, would stop the bindings below from compiling until a cast picks one.
    if (AcceptsFinite(material.Name(), property, value)) (material.*kSet)(property, value);
}
// No single material owns a global property, so the fixed word "Shader" takes the place of the
// material's name in the check, and the write goes to the block that Shader::Globals() returns.
template <auto kSet, class Value>
void SetGlobalFinite(std::string_view property, Value value) {
    if (AcceptsFinite("Shader", property, value)) (Shader::Globals().*kSet)(property, value);
}

}  // namespace

RIVOD_BINDING(HostEngine_TextureWrap) {
    Enum<FilterMode>(state, "HostEngine.FilterMode").Named();
    Enum<TextureWrapMode>(state, "HostEngine.TextureWrapMode").Named();
    Enum<RenderTextureFormat>(state, "HostEngine.RenderTextureFormat").Named();
    Class<Texture>(state, "HostEngine.Texture")
        .Property<&Texture::Width>("width")
        .Property<&Texture::Height>("height")
        .Property<&Texture::Filter, &Texture::SetFilter>("filterMode")
        .Property<&Texture::Wrap, &Texture::SetWrap>("wrapMode");
    Class<Texture2D, Texture>(state, "HostEngine.Texture2D")
        .Constructor<int, int>()
        .Function<&Texture2D::Decode>("Decode", {false})
        .Function<&Texture2D::Pixel>("GetPixel")
        .Function<&Texture2D::SetPixel>("SetPixel")
        .Function<&Texture2D::EncodePng>("EncodeToPNG");
    // Three ints, or three ints and a format: the fourth argument decides which constructor runs.
    Class<RenderTexture, Texture>(state, "HostEngine.RenderTexture")
        .Constructor<int, int, int>()
        .Constructor<int, int, int, RenderTextureFormat>()
        .Function<&RenderTexture::Release>("Release")
        .Function<&RenderTexture::ReadBack>("ReadBack");
    // A sprite is made from a texture alone, or from a texture with a rect and a pivot. Its
    // properties name a getter and no setter, so a script that wants another area makes another
    // sprite.
    Class<Sprite>(state, "HostEngine.Sprite")
        .PassedWhenDestroyed()
        .Constructor<std::shared_ptr<Texture>>()
        .Constructor<std::shared_ptr<Texture>, Rect, Vector2>()
        .Property<&Sprite::GetTexture>("texture")
        .Property<&Sprite::Area>("rect")
        .Property<&Sprite::Pivot>("pivot")
        .Property<&Sprite::Border>("border")
        .Property<&Sprite::PixelsPerUnit>("pixelsPerUnit");
}

RIVOD_BINDING(HostEngine_MaterialWrap) {
    Enum<Primitive>(state, "HostEngine.Primitive").Named();
    Class<Mesh>(state, "HostEngine.Mesh").Function<&Mesh::Of>("Of").Property<&Mesh::LocalBounds>("bounds");
    Class<Shader>(state, "HostEngine.Shader")
        .Function<&Shader::Find>("Find")
        .Function("SetGlobalFloat", SetGlobalFinite<&PropertyBlock::SetFloat, float>)
        .Function("SetGlobalColor", SetGlobalFinite<&PropertyBlock::SetColor, Color>)
        .Function("SetGlobalVector", SetGlobalFinite<&PropertyBlock::SetVector, Vector4>);
    // The constructor starts from a shader, while New with a material returns that material's
    // Copy(). SetTexture is bound directly, without SetFinite, because a texture is not a number.
    Class<Material>(state, "HostEngine.Material")
        .Constructor<std::shared_ptr<Shader>>()
        .Function("New", [](Material& original) { return original.Copy(); })
        .Function<&Material::HasProperty>("HasProperty")
        .Function<&Material::GetFloat>("GetFloat")
        .Function("SetFloat", SetFinite<&PropertyBlock::SetFloat, float>)
        .Function<&Material::GetColor>("GetColor")
        .Function("SetColor", SetFinite<&PropertyBlock::SetColor, Color>)
        .Function<&Material::GetVector>("GetVector")
        .Function("SetVector", SetFinite<&PropertyBlock::SetVector, Vector4>)
        .Function<&Material::GetTexture>("GetTexture")
        .Function<&Material::SetTexture>("SetTexture")
        .Function("SetTextureOffset", SetFinite<&PropertyBlock::SetTextureOffset, Vector2>)
        .Function("SetTextureScale", SetFinite<&PropertyBlock::SetTextureScale, Vector2>)
        .Function<&Material::EnableKeyword>("EnableKeyword")
        .Function<&Material::DisableKeyword>("DisableKeyword")
        .Property<&Material::GetShader, &Material::SetShader>("shader")
        .Property<&Material::MainColor, &Material::SetMainColor>("color")
        .Property<&Material::MainTexture, &Material::SetMainTexture>("mainTexture")
        .Property<&Material::RenderQueue, &Material::SetRenderQueue>("renderQueue");
}

RIVOD_CALLBACK("System.Action_HostEngine_Sprite", base::Action<std::shared_ptr<Sprite>>);

}  // namespace rivod::binding
