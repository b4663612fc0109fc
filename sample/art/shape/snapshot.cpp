/*
 * Draws a mesh in software, with sun, shadows, a lamp and haze. DrawSnapshot fills one nearness
 * buffer from the camera and, through Sun, another from the sun's side. For each sample it then
 * takes the triangle in the camera's buffer, works back to the point seen, and asks the sun's
 * buffer whether that point is in shadow. Both buffers must be full before shading starts.
 */
#include "shape/snapshot.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace rivod::art {

namespace {

constexpr int kSamplesPerSide = 2;
constexpr int kShadowSize = 2048;
// A triangle with a corner nearer than this is dropped whole, not clipped.
constexpr float kNearest = 0.2f;

/// Where a viewer stands and looks.
struct Frame {
    // The direction must not be zero or point straight up or down, or the cross product has no
    // length to normalize.
    Frame(Vec3 origin, Vec3 direction)
        : origin(origin),
          forward(glm::normalize(direction)),
          right(glm::normalize(glm::cross(Vec3(0, 1, 0), forward))),
          up(glm::cross(forward, right)) {}

    Vec3 ToLocal(Vec3 point) const {
        return {glm::dot(point - origin, right), glm::dot(point - origin, up), glm::dot(point - origin, forward)};
    }
    Vec3 ToWorld(Vec3 local) const { return origin + right * local.x + up * local.y + forward * local.z; }

    // Members are set in this order: right needs forward, and up needs both.
    Vec3 origin, forward, right, up;
};

/// For each pixel, the triangle with the greatest nearness.
class NearnessBuffer {
public:
    struct Pixel {
        float nearness = std::numeric_limits<float>::lowest();
        int triangle = -1;
    };

    /// `project` gives a point's pixel and its nearness, or not-a-number for one that is out of sight.
    NearnessBuffer(int width, int height, const Mesh& mesh, const std::function<Vec3(Vec3)>& project)
        : m_width(width), m_height(height), m_pixels(width * height) {
        for (int i = 0; i < std::ssize(mesh.triangles); ++i) {
            const auto& [a, b, c] = mesh.triangles[i].corners;
            Draw(project(a.position), project(b.position), project(c.position), i);
        }
    }

    Pixel At(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height ? m_pixels[y * m_width + x] : Pixel{};
    }

private:
    static float Edge(Vec3 a, Vec3 b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

    void Draw(Vec3 a, Vec3 b, Vec3 c, int triangle) {
        const float area = Edge(a, b, c.x, c.y);
        // Triangles that turn their back come out negative. Written this way round, the test also
        // drops not-a-number, which must not reach the casts below.
        if (!(area > 0)) return;
        const Vec3 last(m_width - 1, m_height - 1, 0);
        // Clamping before the cast keeps far-off corners from indexing outside the pixels.
        const Vec3 min = glm::clamp(glm::min(a, glm::min(b, c)), Vec3(0), last);
        const Vec3 max = glm::clamp(glm::max(a, glm::max(b, c)), Vec3(0), last);
        for (int y = static_cast<int>(min.y); y <= max.y; ++y) {
            for (int x = static_cast<int>(min.x); x <= max.x; ++x) {
                const float ofA = Edge(b, c, x + 0.5f, y + 0.5f), ofB = Edge(c, a, x + 0.5f, y + 0.5f);
                const float ofC = Edge(a, b, x + 0.5f, y + 0.5f);
                if (ofA < 0 || ofB < 0 || ofC < 0) continue;
                // The three weights add up to the area, so this is a weighted mean. It is exact
                // because both projections give a nearness that runs evenly across the pixels,
                // which is why the camera uses 1 / z and not z.
                const float nearness = (ofA * a.z + ofB * b.z + ofC * c.z) / area;
                Pixel& pixel = m_pixels[y * m_width + x];
                if (nearness > pixel.nearness) pixel = {nearness, triangle};
            }
        }
    }

    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};

class Sun {
public:
    // The buffer's constructor already calls Project, so the frame and the texel must be declared
    // before it. A range of 25 makes a texel 50 / 2048, about 0.024.
    Sun(const Mesh& mesh, const Shot& shot)
        : m_frame(shot.target, -shot.towardsSun),
          m_texel(2 * shot.shadowRange / kShadowSize),
          m_buffer(kShadowSize, kShadowSize, mesh, [this](Vec3 point) { return Project(point); }) {}

    /// From 0 in shadow to 1 facing the sun.
    float LightAt(Vec3 point, Vec3 normal) const {
        const float facing = -glm::dot(normal, m_frame.forward);
        if (facing <= 0) return 0;
        // Stepping off the surface keeps it from shading itself.
        const Vec3 seen = Project(point + normal * (3 * m_texel));
        int lit = 0;
        for (const float y : {-0.7f, 0.7f}) {
            for (const float x : {-0.7f, 0.7f}) {
                // Outside the buffer, At gives the lowest nearness, so the point counts as lit.
                // With three of four lit and a facing of 0.8 the result is 0.6.
                lit += m_buffer.At(static_cast<int>(seen.x + x), static_cast<int>(seen.y + y)).nearness <= seen.z;
            }
        }
        return facing * lit / 4;
    }

private:
    Vec3 Project(Vec3 point) const {
        const Vec3 local = m_frame.ToLocal(point);
        return {kShadowSize / 2 + local.x / m_texel, kShadowSize / 2 - local.y / m_texel, -local.z};
    }

    Frame m_frame;
    float m_texel;
    NearnessBuffer m_buffer;
};

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

Vec3 LamplightAt(const Shot& shot, Vec3 point, Vec3 normal) {
    const Vec3 towards = shot.lampPosition - point;
    // The lamp reaches a little round the edge: its light ends at a dot product of about -0.43,
    // not at 0.
    const float facing = std::max(0.f, 0.3f + 0.7f * glm::dot(normal, glm::normalize(towards)));
    return Rgb(shot.lamplight) * (facing / (1 + 0.15f * glm::dot(towards, towards)));
}

}  // namespace

void DrawSnapshot(Picture& picture, const Mesh& mesh, const Shot& shot) {
    const int width = picture.Width() * kSamplesPerSide, height = picture.Height() * kSamplesPerSide;
    // The distance, in samples, at which the height fills the angle: 200 rows at 90 degrees give
    // 100.
    const float focus = height / 2.f / std::tan(glm::radians(shot.fieldOfView / 2));
    const Frame camera(shot.eye, shot.target - shot.eye);
    const NearnessBuffer view(width, height, mesh, [&](Vec3 point) {
        const Vec3 local = camera.ToLocal(point);
        if (local.z < kNearest) return Vec3(NAN);
        return Vec3(width / 2 + focus * local.x / local.z, height / 2 - focus * local.y / local.z, 1 / local.z);
    });
    const Sun sun(mesh, shot);
    std::vector<Vec3> normals;
    for (const Triangle& triangle : mesh.triangles) normals.push_back(triangle.Normal());

    // Needs a pixel that holds a triangle, as -1 would index outside the normals.
    const auto colorAt = [&](int x, int y, NearnessBuffer::Pixel pixel) {
        const float depth = 1 / pixel.nearness;
        // Undoes the camera's projection at the sample's centre.
        const Vec3 point = camera.ToWorld(Vec3(x + 0.5f - width / 2, height / 2 - y - 0.5f, focus) * (depth / focus));
        const Vec3 normal = normals[pixel.triangle];
        const Vec3 light = Rgb(shot.ambient) * (0.94f + 0.1f * normal.y) +
                           Rgb(shot.sunlight) * sun.LightAt(point, normal) + LamplightAt(shot, point, normal);
        const Vec3 color = glm::min(Rgb(mesh.triangles[pixel.triangle].corners[0].color) * light, Vec3(1));
        // With a distance of 90, haze starts at 11.25 and reaches its full alpha at 90.
        const float hidden = shot.haze.a * glm::smoothstep(shot.hazeDistance / 8, shot.hazeDistance, depth);
        return glm::mix(color, Rgb(shot.haze), hidden);
    };

    constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
    for (int row = 0; row < picture.Height(); ++row) {
        for (int column = 0; column < picture.Width(); ++column) {
            Vec3 sum{};
            float hits = 0;
            for (int i = 0; i < kSamples; ++i) {
                const int x = column * kSamplesPerSide + i % kSamplesPerSide,
                          y = row * kSamplesPerSide + i / kSamplesPerSide;
                const NearnessBuffer::Pixel pixel = view.At(x, y);
                if (pixel.triangle < 0) continue;
                sum += colorAt(x, y, pixel);
                ++hits;
            }
            // Misses lower the alpha and not the colour: three hits of four give their mean colour
            // at 0.75.
            if (hits > 0) picture.Blend(column, row, {sum.r / hits, sum.g / hits, sum.b / hits, hits / kSamples});
        }
    }
}

}  // namespace rivod::art
