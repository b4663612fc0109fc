/*
 * Stores shader values in a flat list with one entry for each id, searched from the front. Typed
 * getters fall back to a default when the id is absent or holds another kind. A texture's scale
 * and offset share one vector under a derived name.
 */
#include "engine/render/property_block.h"

namespace rivod::engine {
namespace {

// "_MainTex" keeps its tiling in "_MainTex_ST": scale in x and y, offset in z and w.
constexpr std::string_view kTilingSuffix = "_ST";

template <class T>
T Get(const PropertyBlock& block, PropertyId id, T otherwise = {}) {
    // `std::get_if` gives null for a null pointer as well as for another kind, so one test covers
    // both.
    const T* value = std::get_if<T>(block.FindValue(id));
    return value ? *value : otherwise;
}

}  // namespace

void PropertyBlock::SetTextureScale(PropertyId id, Vector2 scale) {
    // The vector is replaced whole, so the offset is read first to survive. On an unset texture,
    // scale (2, 2) stores (2, 2, 0, 0).
    const Vector2 offset = GetTextureOffset(id);
    SetVector(id.With(kTilingSuffix), {scale.x, scale.y, offset.x, offset.y});
}

void PropertyBlock::SetTextureOffset(PropertyId id, Vector2 offset) {
    const Vector2 scale = GetTextureScale(id);
    SetVector(id.With(kTilingSuffix), {scale.x, scale.y, offset.x, offset.y});
}

float PropertyBlock::GetFloat(PropertyId id) const {
    return Get<float>(*this, id);
}

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    return Get<Vector4>(*this, id);
}

Color PropertyBlock::GetColor(PropertyId id) const {
    return Color(GetVector(id));
}

Matrix4 PropertyBlock::GetMatrix(PropertyId id) const {
    return Get(*this, id, Matrix4::Zero());
}

std::vector<float> PropertyBlock::GetFloatArray(PropertyId id) const {
    return Get<std::vector<float>>(*this, id);
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    return Get<std::shared_ptr<Texture>>(*this, id);
}

Vector2 PropertyBlock::GetTextureScale(PropertyId id) const {
    return Tiling(id).XY();
}

Vector2 PropertyBlock::GetTextureOffset(PropertyId id) const {
    const Vector4 tiling = Tiling(id);
    return {tiling.z, tiling.w};
}

Vector4 PropertyBlock::Tiling(PropertyId id) const {
    return Get(*this, id.With(kTilingSuffix), Vector4(1, 1, 0, 0));
}

void PropertyBlock::Set(PropertyId id, Value value) {
    // Replacing in place keeps ids unique, which FindValue relies on when it stops at the first
    // match.
    for (Entry& entry : m_entries) {
        if (entry.id != id) continue;
        entry.value = std::move(value);
        return;
    }
    m_entries.push_back({id, std::move(value)});
}

const PropertyBlock::Value* PropertyBlock::FindValue(PropertyId id) const {
    for (const Entry& entry : m_entries) {
        if (entry.id == id) return &entry.value;
    }
    return nullptr;
}

void PropertyBlock::FillFrom(const PropertyBlock& defaults) {
    for (const Entry& entry : defaults.m_entries) {
        // Values already here win. Filling a block from itself adds nothing, since each id is
        // found.
        if (!HasProperty(entry.id)) m_entries.push_back(entry);
    }
}

}  // namespace rivod::engine
