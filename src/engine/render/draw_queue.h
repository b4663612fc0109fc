#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/render_state.h"

namespace rivod::engine {

class Camera;
class Material;
class Mesh;
class PropertyBlock;
class Texture;

/// Where a draw goes in a camera's order: opaque queues first, then by these fields in turn. Draws with equal keys
/// keep the order in which they were added, so a canvas gives all its batches one key.
struct SortKey {
    /// SortingLayers::ValueOf.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int queue = render_queue::kTransparent;
    /// DrawQueue::DistanceTo.
    float distance = 0;
    /// Settles ties, lowest first; an instance id serves.
    int owner = 0;
};

/// One mesh with one material. What it points at must stay as it is until the camera has drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    /// Null or destroyed draws with the error shader.
    const Material* material = nullptr;
    Matrix4 localToWorld = Matrix4::Identity();
    /// When set, stands for the material's "_MainTex".
    const Texture* mainTexture = nullptr;
    const PropertyBlock* properties = nullptr;
    /// Multiplies the vertex colours.
    Color tint{1, 1, 1, 1};

    // These four work with any shader.
    /// When set, stands for the material's own.
    std::optional<StencilState> stencil;
    /// False draws into the stencil and depth buffers alone.
    bool writeColor = true;
    /// Leaves out wholly transparent pixels, so that a mask has the shape of its picture.
    bool alphaClip = false;
    /// In the x and y of the mesh's own space.
    std::optional<Rect> clipRect;

    /// Picks the lights.
    int layer = Layers::kDefault;
    /// From the mesh's space to the world, for each bone; with any, `localToWorld` only tells a mirrored mesh.
    std::span<const Matrix4> bones;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
};

/// What a camera sees.
struct View {
    Matrix4 worldToCamera = Matrix4::Identity();
    Matrix4 projection = Matrix4::Identity();
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    bool orthographic = true;
};

/// The draws of one camera in one frame.
class DrawQueue {
public:
    struct Entry {
        SortKey key;
        DrawItem item;
    };

    /// An item without triangles is left out.
    void Add(const SortKey& key, const DrawItem& item);
    const View& GetView() const { return m_view; }
    float DistanceTo(Vector3 worldPoint) const;

    // For the camera.
    void Reset(const View& view);
    std::span<Entry> Entries() { return m_entries; }
    /// Good until the next change.
    std::span<const Entry* const> Sort();

private:
    View m_view;
    std::vector<Entry> m_entries;
    std::vector<const Entry*> m_sorted;
};

/// Something besides the renderers that has things to draw: the canvas system.
class DrawSource {
public:
    /// It must stay alive until it is removed or the runtime ends.
    static void Add(DrawSource& source);
    static void Remove(DrawSource& source);

    /// Before a camera collects anything, also when it is rendered by hand in mid-frame: the time to rebuild what is
    /// stale. It may run game code, which the two calls below must not.
    virtual void PrepareDraws(Camera& /*camera*/) {}
    /// The source itself checks the camera's culling mask.
    virtual void CollectDraws(const Camera& camera, DrawQueue& queue) = 0;
    /// Drawn over all cameras, in screen pixels from the lower left.
    virtual void CollectOverlay(DrawQueue& /*queue*/) {}

protected:
    ~DrawSource() = default;
};

}  // namespace rivod::engine
