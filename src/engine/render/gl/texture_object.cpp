/*
 * Creates, fills and binds GL textures. Storage is allocated once with a fixed size and format,
 * rows are then uploaded into level 0 with the smaller levels derived from it, and Bind sets the
 * sampling. The GL calls address whichever texture is bound, so each step relies on this one
 * having been bound first.
 */
#include "engine/render/gl/texture_object.h"

#include <GLES3/gl3.h>

#include <bit>

namespace rivod::engine::gl {
namespace {

struct Layout {
    GLenum internal;
    GLenum channels;
};

Layout LayoutOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return {GL_R8, GL_RED};
        case TextureFormat::RGB24: return {GL_RGB8, GL_RGB};
        default: return {GL_RGBA8, GL_RGBA};
    }
}

GLint MinifyingFilter(FilterMode filter, bool mipmaps) {
    switch (filter) {
        case FilterMode::Point: return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        case FilterMode::Bilinear: return mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        default: return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }
}

}  // namespace

TextureObject::TextureObject(int width, int height, unsigned internalFormat, bool mipmaps)
    : m_width(width), m_mipmaps(mipmaps) {
    // Counts the levels down to 1 × 1: a 256 × 64 texture has bit_width(256) = 9.
    const int levels = mipmaps ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexStorage2D(GL_TEXTURE_2D, levels, internalFormat, width, height);
}

TextureObject::TextureObject(int width, int height, TextureFormat format, bool mipmaps)
    : TextureObject(width, height, LayoutOf(format).internal, mipmaps) {
    // Alpha8 is stored in the red channel. The swizzle makes a stored 128 read as white with alpha
    // 128/255, about 0.5. The texture is still bound from the delegated constructor.
    if (format != TextureFormat::Alpha8) return;
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

TextureObject::~TextureObject() {
    if (!IsLost()) glDeleteTextures(1, &m_name);
}

void TextureObject::UploadRows(int first, int count, TextureFormat format, const std::uint8_t* bytes) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Rows are taken as tightly packed. Under GL's default alignment of 4, a 3-pixel RGB24 row of
    // 9 bytes would be read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, m_width, count, LayoutOf(format).channels, GL_UNSIGNED_BYTE, bytes);
    if (m_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureObject::Bind(FilterMode filter, TextureWrapMode wrap) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    // The parameters stay with the texture, so they are set only when they change. While
    // m_sampling is empty nothing compares equal, so the first call sets them.
    if (m_sampling == std::pair(filter, wrap)) return;
    m_sampling.emplace(filter, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyingFilter(filter, m_mipmaps));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

}  // namespace rivod::engine::gl
