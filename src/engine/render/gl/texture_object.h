#pragma once

#include "engine/render/gl/resource.h"
#include "engine/render/texture.h"

namespace rivod::engine::gl {

/// A GL texture. Every call leaves it bound to the active unit.
class TextureObject : public Resource {
public:
    TextureObject(int width, int height, unsigned internalFormat, bool mipmaps = false);
    TextureObject(int width, int height, TextureFormat format, bool mipmaps);
    ~TextureObject();

    unsigned Name() const { return m_name; }
    void UploadRows(int first, int count, TextureFormat format, const std::uint8_t* bytes);
    void Bind(FilterMode filter, TextureWrapMode wrap);

private:
    unsigned m_name = 0;
    int m_width;
    bool m_mipmaps;
    std::optional<std::pair<FilterMode, TextureWrapMode>> m_sampling;
};

}  // namespace rivod::engine::gl
