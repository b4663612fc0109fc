#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/finite.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace rivod::engine {

/// A shader with values for its properties, which start as the shader's defaults.
class Material final : public Asset, public PropertyBlock {
public:
    /// A null shader gives the error shader.
    explicit Material(std::shared_ptr<Shader> shader);

    /// A new material of the shader of that name.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    /// The one shared material of a standard shader, such as standard_shader::kInterface. Leave it unchanged.
    static const std::shared_ptr<Material>& Default(std::string_view shaderName);

    /// Never null.
    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    /// Keeps the values that are set.
    void SetShader(std::shared_ptr<Shader> shader);

    Color MainColor() const { return GetColor(kColorProperty); }
    void SetMainColor(Color color) {
        if (AcceptsFinite(Name(), "colour", color)) SetColor(kColorProperty, color);
    }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTextureProperty, std::move(texture)); }

    /// A keyword is a macro in the shader's code. One that is no identifier throws Error.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Sorted.
    std::span<const std::string> Keywords() const { return m_keywords; }

    int RenderQueue() const;
    /// -1 goes back to the shader's.
    void SetRenderQueue(int queue) { m_queue = queue; }

    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
    std::shared_ptr<Asset> Clone() const override { return Copy(); }

private:
    void OnDestroy() override { ClearProperties(); }

    std::shared_ptr<Shader> m_shader;
    std::vector<std::string> m_keywords;
    int m_queue = -1;
};

/// A reference, or the material itself: {"shader": "Lit", "_Color": "#cc8844"}.
template <>
struct FieldKind<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& material, const base::Json& json, ReadContext& context);
};

}  // namespace rivod::engine
