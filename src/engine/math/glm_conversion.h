/*
 * Converts the engine's vectors, quaternions and matrices to glm's and back, so that the math
 * sources can use glm's algorithms. Both matrix types hold columns one after another, so matrices
 * are copied without transposing.
 */
#pragma once

// For this folder's .cpp files only.

#define GLM_FORCE_LEFT_HANDED
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

#include "engine/math/matrix.h"

namespace rivod::engine {

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline glm::quat ToGlm(Quaternion q) {
    // An all-zero quaternion describes no rotation, so it enters glm as the identity.
    const bool zero = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0;
    return {zero ? 1 : q.w, q.x, q.y, q.z};
}
inline glm::mat4 ToGlm(const Matrix4& matrix) {
    return glm::make_mat4(matrix.m);
}

inline Vector3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Matrix4 FromGlm(const glm::mat4& matrix) {
    Matrix4 result;
    std::memcpy(result.m, &matrix, sizeof result.m);
    return result;
}

}  // namespace rivod::engine
