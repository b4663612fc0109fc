/*
 * Draws cameras and overlays by filling one draw queue, sorting it and painting its entries pass
 * by pass. A camera's callbacks and PrepareDraws come first, then Collect fills the queue and
 * DrawQueued empties it onto the target. With image effects, the scene goes to a temporary
 * texture, which passes from effect to effect before it reaches the target. Without a target,
 * collecting, sorting and counting still happen, but nothing is painted. The queue is shared
 * between draws, so what is needed from it must be read before a callback can start another draw.
 */
#include "engine/render/camera_drawer.h"

#include "engine/core/core.h"
#include "engine/platform/screen.h"
#include "engine/render/camera_events.h"
#include "engine/render/environment.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"

namespace rivod::engine {
namespace {

constexpr int kSceneDepthBits = 24;
constexpr float kOverlayDepthRange = 10000;

bool ClearsColor(const Camera& camera) {
    return camera.ClearFlags() == CameraClearFlags::Skybox || camera.ClearFlags() == CameraClearFlags::SolidColor;
}

// Skybox clears to the background colour as well, which is what shows when there is no sky to
// draw.
void Clear(const Camera& camera) {
    gl::Framebuffer::Clear(ClearsColor(camera) ? std::optional(camera.BackgroundColor()) : std::nullopt,
                           camera.ClearFlags() != CameraClearFlags::Nothing);
}

template <class Visit>
void ForEachEffect(const Camera& camera, Visit&& visit) {
    camera.Object()->ForEachComponent<ImageEffect>([&](ImageEffect& effect) {
        if (dynamic_cast<Component&>(effect).IsActiveAndEnabled()) visit(effect);
    });
}

bool HasEffects(const Camera& camera) {
    bool found = false;
    ForEachEffect(camera, [&](ImageEffect&) { found = true; });
    return found;
}

// A pass without the tag never matches, whatever the original shader says.
bool Replaces(const ShaderPass& pass, const Shader& original, std::string_view tag) {
    const auto value = pass.tags.find(tag);
    return value != pass.tags.end() && value->second == original.Tag(tag);
}

/// The texture coordinates of an area of a texture, as a scale and an offset.
Vector4 TilingOf(const gl::PixelArea& area, const Texture& texture) {
    // An area of 400 by 300 at (200, 0) in an 800 by 600 texture gives scale (0.5, 0.5) and offset
    // (0.25, 0).
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    return {area.width / width, area.height / height, area.x / width, area.y / height};
}

// The two are guarded separately, so a failure in the camera's own handlers doesn't keep the
// shared ones from running.
void Notify(Camera& camera, const base::Action<>& own, CameraCallback CameraEvents::*shared) {
    base::Guarded(own);
    base::Guarded([&] { (Service<CameraEvents>().*shared)(&camera); });
}

}  // namespace

void CameraDrawer::Draw(Camera& camera, RenderTexture* target) {
    // A callback may draw other cameras, which nest like a stack, but not a camera that is already
    // being drawn: that would recurse without end.
    if (std::ranges::count(m_busyCameras, &camera) > 0) return;
    m_busyCameras.push_back(&camera);
    base::Guarded([&] { DrawWithCallbacks(camera, target); });
    m_busyCameras.pop_back();
}

void CameraDrawer::DrawWithCallbacks(Camera& camera, RenderTexture* target) {
    // Handlers may destroy the camera, so this handle is checked before the camera is used again.
    const Handle<Camera> alive = &camera;
    const std::vector<DrawSource*>& sources = Service<RenderWorld>().sources;
    Notify(camera, camera.preCull, &CameraEvents::preCull);
    if (alive) Notify(camera, camera.preRender, &CameraEvents::preRender);
    // Goes by index and reads the size each time, because PrepareDraws may add or remove sources,
    // which would invalidate an iterator.
    for (std::size_t i = 0; i < sources.size() && alive; ++i) sources[i]->PrepareDraws(camera);
    if (!alive) return;

    gl::PixelArea area;
    if (target) area = gl::PixelArea::Within(camera.PixelRect(), target->Width(), target->Height());
    // A camera whose rectangle is empty is still culled and counted, and still raises postRender.
    if (area.IsEmpty()) target = nullptr;
    if (target && HasEffects(camera)) {
        DrawWithEffects(camera, *target, area);
    } else {
        DrawScene(camera, target, area);
        Notify(camera, camera.postRender, &CameraEvents::postRender);
    }
}

void CameraDrawer::DrawWithEffects(Camera& camera, RenderTexture& target, const gl::PixelArea& area) {
    const Handle<Camera> alive = &camera;
    const gl::PixelArea whole{0, 0, area.width, area.height};
    const std::shared_ptr<RenderTexture> scene = RenderTexture::Temporary(
        area.width, area.height, kSceneDepthBits, RenderTextureFormat::ARGB32, target.Samples());
    // A camera that keeps the old colours draws over the target's picture, so that part of it is
    // copied into the scene first.
    if (!ClearsColor(camera)) {
        // A copy of the material, so that the tiling doesn't stick to the shared default.
        Material backdrop = *Material::Default(standard_shader::kCopy);
        backdrop.SetVector(kMainTextureProperty.With("_ST"), TilingOf(area, target));
        Blit(target, *scene, whole, backdrop, 0);
        // With Nothing, DrawScene clears no depth, so the temporary texture must get a clear one
        // here.
        gl::Framebuffer::Clear(std::nullopt, true);
    }
    DrawScene(camera, scene.get(), whole);
    // This and the flag below are taken before postRender, whose handlers may destroy the camera
    // or draw another one and so reset m_queue.
    const gl::EffectInput input{scene.get(), m_queue.GetView()};
    const bool clearsDepth = camera.ClearFlags() != CameraClearFlags::Nothing;
    Notify(camera, camera.postRender, &CameraEvents::postRender);

    std::shared_ptr<RenderTexture> picture = scene;
    // Effects may draw a camera with effects of its own, so the outer input is put back
    // afterwards.
    const gl::EffectInput outerInput = std::exchange(m_effectInput, input);
    if (alive) {
        ForEachEffect(camera, [&](ImageEffect& effect) {
            std::shared_ptr<RenderTexture> next = RenderTexture::Temporary(area.width, area.height);
            // An effect that fails is left out: the next one gets the last good picture.
            if (base::Guarded([&] { effect.OnRenderImage(*picture, *next); })) picture = std::move(next);
        });
    }
    m_effectInput = outerInput;
    Blit(*picture, target, area, *Material::Default(standard_shader::kCopy), 0);
    // The scene's depth stays in the temporary texture. Clearing here leaves the target without an
    // earlier camera's depth, as drawing straight into it would have cleared that too.
    gl::Framebuffer::Clear(std::nullopt, clearsDepth);
}

void CameraDrawer::DrawScene(const Camera& camera, const RenderTexture* target, const gl::PixelArea& area) {
    Collect(camera);
    std::optional<gl::Painter> painter;
    if (target) {
        painter.emplace(*target, area, m_queue.GetView(), &Environment::Current());
        Clear(camera);
    }
    DrawQueued(painter ? &*painter : nullptr, camera.ReplacementShader().get(), camera.ReplacementTag());
}

void CameraDrawer::DrawOverlay(RenderTexture* target) {
    View view;
    // One unit is one screen pixel, with the origin at the lower left. The screen's size is used
    // rather than the target's, so the overlay spans a target of any size.
    view.projection = Matrix4::Ortho(0, Screen::Size().x, 0, Screen::Size().y, -kOverlayDepthRange, kOverlayDepthRange);
    m_queue.Reset(view);
    for (DrawSource* source : Service<RenderWorld>().sources) source->CollectOverlay(m_queue);
    if (m_queue.Entries().empty()) return;

    std::optional<gl::Painter> painter;
    if (target) {
        painter.emplace(*target, target->Target().WholeArea(), view);
        gl::Framebuffer::Clear(std::nullopt, true);
    }
    DrawQueued(painter ? &*painter : nullptr);
}

// A negative `pass` runs each of the shader's passes in turn; one past the last draws nothing.
// Passing m_effectInput along gives the blits of a running effect access to the scene.
void CameraDrawer::Blit(const Texture& source, const RenderTexture& destination, const gl::PixelArea& area,
                        const Material& material, int pass) {
    gl::Painter painter(destination, area, View());
    for (int each = 0; each < material.GetShader()->PassCount(); ++each) {
        if (pass < 0 || each == pass) painter.Fill(source, material, each, m_effectInput);
    }
}

// Projectors must come after the renderers, since they draw again what m_receivers recorded. What
// the sources add comes later still and receives no projections. A replacement shader leaves out
// the sky and the projectors.
void CameraDrawer::Collect(const Camera& camera) {
    const RenderWorld& world = Service<RenderWorld>();
    m_queue.Reset(camera.GetView());
    m_receivers.clear();
    const bool replaced = camera.ReplacementShader() != nullptr;
    if (camera.ClearFlags() == CameraClearFlags::Skybox && !replaced) CollectSky(camera);

    const Frustum frustum(m_queue.GetView().projection * m_queue.GetView().worldToCamera);
    const LayerMask layers = camera.CullingMask();
    for (Renderer* renderer : world.Renderers()) {
        if (!layers.Contains(renderer->Object()->Layer())) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!frustum.Touches(bounds)) continue;
        // Positions rather than pointers, because the queue may move its entries as it grows.
        const std::size_t begin = m_queue.Entries().size();
        renderer->Submit(m_queue, bounds);
        m_receivers.push_back({bounds, begin, m_queue.Entries().size()});
    }
    for (Projector* projector : world.projectors) {
        if (!replaced && IsAlive(projector->GetMaterial())) CollectProjector(*projector);
    }
    for (DrawSource* source : world.sources) source->CollectDraws(camera, m_queue);
}

/// The sky is a quad that fills the view, drawn before all else.
void CameraDrawer::CollectSky(const Camera& camera) {
    const std::shared_ptr<Material>& sky = Environment::Current().skybox;
    if (!IsAlive(sky)) return;
    const View& view = m_queue.GetView();
    const Lens lens = camera.GetLens();
    const float distance = (lens.nearClipPlane + lens.farClipPlane) / 2;
    // A quad of side 1 needs twice the half size to fill the view; the rest is a margin of 5
    // percent.
    constexpr float kOversize = 2.1f;

    DrawItem item;
    item.mesh = Mesh::Of(Primitive::Quad).get();
    item.material = sky.get();
    item.localToWorld = Matrix4::TRS(view.position + view.rotation * Vector3(0, 0, distance), view.rotation,
                                     (lens.HalfSizeAt(distance) * kOversize).XYZ(1));
    m_queue.Add({.sortingLayer = std::numeric_limits<int>::min(), .queue = render_queue::kBackground}, item);
}

void CameraDrawer::CollectProjector(Projector& projector) {
    const Frustum reach = projector.Aim();
    for (const Receiver& receiver : m_receivers) {
        if (!reach.Touches(receiver.bounds)) continue;
        int lastSubMesh = -1;
        for (std::size_t i = receiver.begin; i < receiver.end; ++i) {
            // Copies the entry: the original must stay as it is, and Add may move the entries.
            auto [key, item] = m_queue.Entries()[i];
            if (key.queue > render_queue::kLastOpaque || projector.IgnoreLayers().Contains(item.layer)) continue;
            // Entries in a row for the same submesh, as with several materials on it, get one
            // projection: submeshes 0, 1, 1 give two draws, not three.
            if (std::exchange(lastSubMesh, item.subMesh) == item.subMesh) continue;
            // Sorts the projection with the last of the opaque queues, ahead of the transparent
            // ones.
            key.queue = render_queue::kLastOpaque;
            item.material = projector.GetMaterial().get();
            item.properties = &projector.Properties();
            // The receiver's own texture and lightmap must not carry over into the projector's
            // material.
            item.mainTexture = nullptr;
            item.lightmapIndex = -1;
            m_queue.Add(key, item);
        }
    }
}

// Passes above the allowed level of detail are skipped: with a maximum of 200, one of 300 is left
// out. With a replacement and a tag, an entry for which no pass matches isn't drawn at all. Draw
// calls are counted even without a painter.
void CameraDrawer::DrawQueued(gl::Painter* painter, const Shader* replacement, std::string_view tag) {
    const int lod = Quality::MaximumShaderLod();
    for (const DrawQueue::Entry* entry : m_queue.Sort()) {
        const Shader& original = *entry->item.material->GetShader();
        const Shader& shader = replacement ? *replacement : original;
        const std::vector<ShaderPass>& passes = shader.Definition().passes;
        for (int pass = 0; pass < std::ssize(passes); ++pass) {
            if (passes[pass].lod > lod) continue;
            if (replacement && !tag.empty() && !Replaces(passes[pass], original, tag)) continue;
            ++m_drawCalls;
            if (painter) painter->Draw(entry->item, shader, pass);
        }
    }
}

}  // namespace rivod::engine
