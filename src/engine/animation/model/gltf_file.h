#pragma once

// For this folder's .cpp files only.

#include <tiny_gltf.h>

#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "engine/math/math.h"

namespace rivod::engine {

/// `list[index]`, or an Error that names the field that holds the index, such as "nodes[2].mesh".
template <class List>
decltype(auto) Entry(List& list, std::int64_t index, std::string_view field) {
    if (index < 0 || index >= std::ssize(list)) {
        throw base::Error("{0} is {1}, which is out of range: there are {2} entries", field, index, std::ssize(list));
    }
    return list[static_cast<std::size_t>(index)];
}

/// A parsed file with checked access to its data, since the parser checks few of a file's indices and ranges.
/// Everything here throws Error for corrupt content. No other file is ever opened.
class GltfFile {
public:
    explicit GltfFile(std::string_view bytes);

    const tinygltf::Model& Model() const { return m_model; }
    /// The "extras" object of an entry of a top-level list; empty without one.
    base::Json Extras(std::string_view list, int index) const;

    /// An accessor's elements, which must have from `fewest` to `most` finite numbers. Missing ones are (0, 0, 0, 1).
    std::vector<Vector4> Vectors(int accessor, int fewest, int most) const;
    std::vector<Matrix4> Matrices(int accessor) const;
    std::vector<std::uint32_t> Indices(int accessor) const;
    /// The PNG or JPEG file of the image at `field`, such as "textures[0].source".
    std::string_view ImageBytes(int image, std::string_view field) const;

private:
    std::string_view ViewBytes(int view, std::string_view field) const;
    std::vector<double> Numbers(int accessor, int fewest, int most) const;

    tinygltf::Model m_model;
    base::Json m_json;
    mutable std::size_t m_numbersRead = 0;
};

// From the file's right-handed space into ours.
inline Vector4 MirrorVector(Vector4 v) {
    return {-v.x, v.y, v.z, v.w};
}
inline Vector4 MirrorRotation(Vector4 q) {
    return {q.x, -q.y, -q.z, q.w};
}
inline Matrix4 MirrorMatrix(const Matrix4& matrix) {
    const Matrix4 mirror = Matrix4::Scale({-1, 1, 1});
    return mirror * matrix * mirror;
}

}  // namespace rivod::engine
