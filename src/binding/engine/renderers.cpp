/*
 * Opens cameras, lights, projectors, the renderer family, the screen and the quality settings to
 * scripts. Renderer carries the material, sorting and bounds properties, and the mesh, sprite,
 * trail and particle classes name it as their base and add what is their own. Screen and Quality
 * are libraries rather than classes, so scripts use them without an instance. Most entries hand
 * the engine's accessors straight to the binder; lambdas stand in where a name must be checked
 * first or where an event lives in a shared service.
 */
#include "binding/binding.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/camera_events.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"
#include "engine/render/quality.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace rivod::binding {

using namespace engine;

// Camera, Light and Projector are each bound on Component. The camera callback type that belongs
// with the events is registered at the end of the file.
RIVOD_BINDING(HostEngine_CameraWrap) {
    Enum<CameraClearFlags>(state, "HostEngine.CameraClearFlags").Named();
    // The three events take no camera: their lambdas fetch the one CameraEvents service, so a
    // handler added through this class is not tied to a particular camera. The auto& return type
    // matters, because plain auto would return a copy of the event, and a handler added to that
    // copy would never reach the service.
    Class<Camera, Component>(state, "HostEngine.Camera")
        .PassedWhenDestroyed()
        .Function<&Camera::WorldToScreenPoint>("WorldToScreenPoint")
        .Function<&Camera::WorldToViewportPoint>("WorldToViewportPoint")
        .Function<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint")
        .Function<&Camera::ScreenToViewportPoint>("ScreenToViewportPoint")
        .Function<&Camera::ViewportToWorldPoint>("ViewportToWorldPoint")
        .Function<&Camera::ViewportToScreenPoint>("ViewportToScreenPoint")
        .Function<&Camera::ScreenPointToRay>("ScreenPointToRay")
        .Function<&Camera::ViewportPointToRay>("ViewportPointToRay")
        .Function<&Camera::CopyFrom>("CopyFrom")
        .Function<&Camera::Render>("Render")
        .Property<&Camera::Main>("main")
        .Property<&Camera::All>("allCameras")
        .Property<&Camera::Depth, &Camera::SetDepth>("depth")
        .Property<&Camera::CullingMask, &Camera::SetCullingMask>("cullingMask")
        .Property<&Camera::ClearFlags, &Camera::SetClearFlags>("clearFlags")
        .Property<&Camera::BackgroundColor, &Camera::SetBackgroundColor>("backgroundColor")
        .Property<&Camera::IsOrthographic, &Camera::SetOrthographic>("orthographic")
        .Property<&Camera::OrthographicSize, &Camera::SetOrthographicSize>("orthographicSize")
        .Property<&Camera::FieldOfView, &Camera::SetFieldOfView>("fieldOfView")
        .Property<&Camera::NearClipPlane, &Camera::SetNearClipPlane>("nearClipPlane")
        .Property<&Camera::FarClipPlane, &Camera::SetFarClipPlane>("farClipPlane")
        .Property<&Camera::Aspect, &Camera::SetAspect>("aspect")
        .Property<&Camera::Viewport, &Camera::SetViewport>("rect")
        .Property<&Camera::PixelWidth>("pixelWidth")
        .Property<&Camera::PixelHeight>("pixelHeight")
        .Property<&Camera::TargetTexture, &Camera::SetTargetTexture>("targetTexture")
        .Event(
            "onPreCull", []() -> auto& { return Service<CameraEvents>().preCull; })
        .Event(
            "onPreRender", []() -> auto& { return Service<CameraEvents>().preRender; })
        .Event(
            "onPostRender", []() -> auto& { return Service<CameraEvents>().postRender; });
    Class<Light, Component>(state, "HostEngine.Light")
        .Property<&Light::GetColor, &Light::SetColor>("color")
        .Property<&Light::Intensity, &Light::SetIntensity>("intensity")
        .Property<&Light::CullingMask, &Light::SetCullingMask>("cullingMask");
    Class<Projector, Component>(state, "HostEngine.Projector")
        .Property<&Projector::GetMaterial, &Projector::SetMaterial>("material")
        .Property<&Projector::IgnoreLayers, &Projector::SetIgnoreLayers>("ignoreLayers");
}

RIVOD_BINDING(HostEngine_RendererWrap) {
    // The material and sharedMaterial properties differ only when read: one calls OwnMaterial, the
    // other SharedMaterial. Writing either one calls SetSharedMaterial, and the plural pair
    // follows the same pattern. A change to that setter therefore shows under both names.
    Class<Renderer, Component>(state, "HostEngine.Renderer")
        .Property<&Renderer::OwnMaterial, &Renderer::SetSharedMaterial>("material")
        .Property<&Renderer::OwnMaterials, &Renderer::SetSharedMaterials>("materials")
        .Property<&Renderer::SharedMaterial, &Renderer::SetSharedMaterial>("sharedMaterial")
        .Property<&Renderer::SharedMaterials, &Renderer::SetSharedMaterials>("sharedMaterials")
        .Property(
            "sortingLayerName", [](Renderer& self) { return self.SortingLayerName(); },
            [](Renderer& self, std::string_view name) {
                // The name passes through KeptName, with "sorting layer" as its label, before the
                // renderer sees it. The std::string gives the setter text of its own instead of a
                // view into the script's string.
                self.SetSortingLayerName(std::string(KeptName(name, "sorting layer")));
            })
        .Property<&Renderer::SortingOrder, &Renderer::SetSortingOrder>("sortingOrder")
        .Property<&Renderer::WorldBounds>("bounds");
    Class<MeshRenderer, Renderer>(state, "HostEngine.MeshRenderer")
        .Property<&MeshRenderer::GetMesh, &MeshRenderer::SetMesh>("mesh");
    // This class sits directly on Renderer, not on MeshRenderer, so it inherits no mesh property
    // from there and binds its own accessors under the same name.
    Class<SkinnedMeshRenderer, Renderer>(state, "HostEngine.SkinnedMeshRenderer")
        .Property<&SkinnedMeshRenderer::GetMesh, &SkinnedMeshRenderer::SetMesh>("mesh");
    Class<SpriteRenderer, Renderer>(state, "HostEngine.SpriteRenderer")
        .Property<&SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite>("sprite")
        .Property<&SpriteRenderer::GetColor, &SpriteRenderer::SetColor>("color");
    Class<TrailRenderer, Renderer>(state, "HostEngine.TrailRenderer")
        .Function<&TrailRenderer::Clear>("Clear")
        .Property<&TrailRenderer::Lifetime, &TrailRenderer::SetLifetime>("time");
    // Play, Stop and Clear may be called without their last argument, which is then true: Play()
    // from a script acts as Play(true). Since the base is Renderer, scripts also reach the
    // material and sorting order of a particle system through the properties bound above.
    Class<ParticleSystem, Renderer>(state, "HostEngine.ParticleSystem")
        .Function<&ParticleSystem::Play>("Play", {true})
        .Function<&ParticleSystem::Stop>("Stop", {true})
        .Function<&ParticleSystem::Clear>("Clear", {true})
        .Property<&ParticleSystem::IsPlaying>("isPlaying")
        .Property<&ParticleSystem::ParticleCount>("particleCount")
        .Property<&ParticleSystem::Duration>("duration")
        .Property<&ParticleSystem::PlaybackSpeed, &ParticleSystem::SetPlaybackSpeed>("playbackSpeed");
}

RIVOD_BINDING(HostEngine_ScreenWrap) {
    // The three numbers are bound straight from the struct's data members, with no accessor
    // functions between, so renaming a member in the engine breaks this block at compile time
    // while the script names stay as they are.
    Class<Resolution>(state, "HostEngine.Resolution")
        .Property<&Resolution::width>("width")
        .Property<&Resolution::height>("height")
        .Property<&Resolution::refreshRate>("refreshRate");
    // Two of these entries do not come from Screen: dpi and sleepTimeout lead to Device. Scripts
    // still find them under HostEngine.Screen, so a change to those Device accessors shows up
    // here.
    Library(state, "HostEngine.Screen")
        .Function<&Screen::SetResolution>("SetResolution")
        .Property<&Screen::Width>("width")
        .Property<&Screen::Height>("height")
        .Property<&Screen::CurrentResolution>("currentResolution")
        .Property<&Device::Dpi>("dpi")
        .Property<&Device::SleepTimeout, &Device::SetSleepTimeout>("sleepTimeout");
    Library(state, "HostEngine.Quality")
        .Property<&Quality::AntiAliasing, &Quality::SetAntiAliasing>("antiAliasing")
        .Property<&Quality::TextureLimit, &Quality::SetTextureLimit>("textureLimit")
        .Property<&Quality::MaximumShaderLod, &Quality::SetMaximumShaderLod>("maximumShaderLod");
}

// The constructor for this delegate ends up beside the class it serves: cut at the last dot, the
// name gives the library HostEngine.Camera and the constructor CameraCallback.
RIVOD_CALLBACK("HostEngine.Camera.CameraCallback", CameraCallback);

}  // namespace rivod::binding
