#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/math.h"

namespace rivod::engine {

class Texture;

/// A shader property's name, hashed. Any string converts to one.
class PropertyId {
public:
    constexpr PropertyId(std::string_view name) { Append(name); }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    /// The id of this name with `suffix` after it.
    constexpr PropertyId With(std::string_view suffix) const {
        PropertyId longer = *this;
        longer.Append(suffix);
        return longer;
    }

    bool operator==(const PropertyId&) const = default;

private:
    constexpr void Append(std::string_view text) {
        for (const char c : text) m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }

    std::uint64_t m_hash = 0xcbf29ce484222325;
};

inline constexpr PropertyId kMainTextureProperty = "_MainTex";
inline constexpr PropertyId kColorProperty = "_Color";

/// Values for shader properties. A draw takes each from the renderer's block, else the material, else the globals.
/// Colours and vectors are one kind. An absent property, or one of another kind, reads as zero or null.
class PropertyBlock {
public:
    using Value = std::variant<float, Vector4, Matrix4, std::vector<float>, std::shared_ptr<Texture>>;

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetVector(PropertyId id, Vector4 value) { Set(id, value); }
    void SetColor(PropertyId id, Color value) { Set(id, Vector4{value.r, value.g, value.b, value.a}); }
    void SetMatrix(PropertyId id, const Matrix4& value) { Set(id, value); }
    void SetFloatArray(PropertyId id, std::vector<float> values) { Set(id, std::move(values)); }
    /// A null or destroyed texture draws as the shader's default.
    void SetTexture(PropertyId id, std::shared_ptr<Texture> texture) { Set(id, std::move(texture)); }
    void SetTextureScale(PropertyId id, Vector2 scale);
    void SetTextureOffset(PropertyId id, Vector2 offset);

    float GetFloat(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Matrix4 GetMatrix(PropertyId id) const;
    std::vector<float> GetFloatArray(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    /// (1, 1) until set.
    Vector2 GetTextureScale(PropertyId id) const;
    Vector2 GetTextureOffset(PropertyId id) const;

    bool HasProperty(PropertyId id) const { return FindValue(id) != nullptr; }
    bool IsEmpty() const { return m_entries.empty(); }
    void ClearProperties() { m_entries.clear(); }

    void Set(PropertyId id, Value value);
    /// Null when absent. Any change to the block ends the pointer.
    const Value* FindValue(PropertyId id) const;
    /// Takes over the values of `defaults` that this lacks.
    void FillFrom(const PropertyBlock& defaults);

private:
    Vector4 Tiling(PropertyId id) const;

    struct Entry {
        PropertyId id;
        Value value;
    };
    std::vector<Entry> m_entries;
};

}  // namespace rivod::engine
