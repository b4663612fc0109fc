/*
 * Registers rect transforms, canvases and the components that scale, group and raycast them, along
 * with the event system. CanvasComponent is bound ahead of the classes that extend it here, and
 * gives them rectTransform. Most members map directly to engine methods; lambdas step in where a
 * result or a string has to change form. Two events are not held by the bound objects but by
 * services, and the accessors hand out references to those shared events.
 */
#include "engine/canvas/canvas.h"
#include "binding/binding.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_updater.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/render/camera.h"

namespace rivod::binding {

using namespace engine;

// The class mixes two kinds of function: those written with an ampersand are members of
// RectTransform, while the screen point and bounds helpers are free functions placed under the
// same script name. The event at the end belongs to the RectTransformEvents service, so a handler
// is not tied to one transform. Its accessor returns auto& because a plain auto would yield a
// copy, and handlers added to a copy would be lost.
RIVOD_BINDING(HostEngine_RectTransformWrap) {
    Enum<Axis>(state, "HostEngine.Axis").Named();
    Enum<Edge>(state, "HostEngine.Edge").Named();
    Class<RectTransform, Transform>(state, "HostEngine.RectTransform")
        .PassedWhenDestroyed()
        .Function<&RectTransform::SetSizeKeepingAnchors>("SetSizeKeepingAnchors")
        .Function<&RectTransform::SetInsetFromEdge>("SetInsetFromEdge")
        .Function<&RectTransform::Stretch>("Stretch")
        .Function("GetWorldCorners",
                  [](RectTransform& self) {
                      // The corners are copied into a vector to give scripts a list. The
                      // parentheses matter: they select the constructor that takes a range,
                      // whereas braces would build a vector holding the two iterators themselves.
                      const auto corners = self.WorldCorners();
                      return std::vector(corners.begin(), corners.end());
                  })
        .Function<ScreenPointToLocalPoint>("ScreenPointToLocalPoint")
        .Function<ScreenPointToWorldPoint>("ScreenPointToWorldPoint")
        .Function<RectContainsScreenPoint>("ContainsScreenPoint")
        .Function<WorldPointToScreenPoint>("WorldPointToScreenPoint")
        .Function<RelativeRectBounds>("RelativeBounds")
        .Property<&RectTransform::LocalRect>("rect")
        .Property<&RectTransform::AnchorMin, &RectTransform::SetAnchorMin>("anchorMin")
        .Property<&RectTransform::AnchorMax, &RectTransform::SetAnchorMax>("anchorMax")
        .Property<&RectTransform::Pivot, &RectTransform::SetPivot>("pivot")
        .Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition")
        .Property<&RectTransform::AnchoredPosition3D, &RectTransform::SetAnchoredPosition3D>("anchoredPosition3D")
        .Property<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("sizeDelta")
        .Property<&RectTransform::OffsetMin, &RectTransform::SetOffsetMin>("offsetMin")
        .Property<&RectTransform::OffsetMax, &RectTransform::SetOffsetMax>("offsetMax")
        .Event(
            "reapplyDrivenProperties",
            []() -> auto& { return Service<RectTransformEvents>().reapplyDrivenProperties; });
}

RIVOD_BINDING(HostEngine_CanvasWrap) {
    // RenderMode is the type behind the renderMode property of Canvas, and ScaleMode the one
    // behind scaleMode of CanvasScaler further down.
    Enum<RenderMode>(state, "HostEngine.RenderMode").Named();
    Enum<ScaleMode>(state, "HostEngine.UI.ScaleMode").Named();
    // The shared base: rectTransform is bound once here and reaches Canvas, CanvasGroup and
    // CanvasScaler by inheritance. It has no setter.
    Class<CanvasComponent, Component>(state, "HostEngine.EventSystems.CanvasComponent")
        .Property<&CanvasComponent::GetRectTransform>("rectTransform");
    // ForceUpdateCanvases and willRenderCanvases sit on Canvas for scripts, but both are served by
    // CanvasUpdater, so neither concerns a single canvas. isRootCanvas and rootCanvas can only be
    // read.
    Class<Canvas, CanvasComponent>(state, "HostEngine.Canvas")
        .ServiceFunction<&CanvasUpdater::ForceUpdate>("ForceUpdateCanvases")
        .Property<&Canvas::IsRoot>("isRootCanvas")
        .Property<&Canvas::Root>("rootCanvas")
        .Property<&Canvas::GetRenderMode, &Canvas::SetRenderMode>("renderMode")
        .Property<&Canvas::WorldCamera, &Canvas::SetWorldCamera>("worldCamera")
        .Property<&Canvas::PlaneDistance, &Canvas::SetPlaneDistance>("planeDistance")
        .Property<&Canvas::ScaleFactor, &Canvas::SetScaleFactor>("scaleFactor")
        .Property<&Canvas::OverridesSorting, &Canvas::SetOverrideSorting>("overrideSorting")
        .Property(
            "sortingLayerName", [](Canvas& self) { return self.SortingLayerName(); },
            [](Canvas& self, std::string_view name) {
                // The script's view becomes an owned string before it reaches the canvas. The
                // second argument to KeptName labels what kind of name this is.
                self.SetSortingLayerName(std::string(KeptName(name, "sorting layer")));
            })
        .Property<&Canvas::SortingOrder, &Canvas::SetSortingOrder>("sortingOrder")
        .Event(
            "willRenderCanvases", []() -> auto& { return Service<CanvasUpdater>().willRenderCanvases; });
    Class<CanvasGroup, CanvasComponent>(state, "HostEngine.CanvasGroup")
        .Property<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>("alpha")
        .Property<&CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable>("interactable")
        .Property<&CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts>("blocksRaycasts")
        .Property<&CanvasGroup::IgnoresParentGroups, &CanvasGroup::SetIgnoreParentGroups>("ignoreParentGroups");
    Class<CanvasScaler, CanvasComponent>(state, "HostEngine.UI.CanvasScaler")
        .Property<&CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode>("scaleMode")
        .Property<&CanvasScaler::ReferenceResolution, &CanvasScaler::SetReferenceResolution>("referenceResolution")
        .Property<&CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight>("matchWidthOrHeight");
    // Derives from Component rather than CanvasComponent, so it does not offer rectTransform as
    // the canvas classes above do. The same holds for EventSystem.
    Class<GraphicRaycaster, Component>(state, "HostEngine.UI.GraphicRaycaster")
        .Property<&GraphicRaycaster::EventCamera>("eventCamera");
    // A script that names no pointer asks about the mouse, through the kMouse default. The current
    // system is read only, while the selected object can also be set.
    Class<EventSystem, Component>(state, "HostEngine.EventSystems.EventSystem")
        .Function<&EventSystem::IsPointerOverObject>("IsPointerOverObject", {PointerEventData::kMouse})
        .Property<&EventSystem::Current>("current")
        .Property<&EventSystem::Selected, &EventSystem::SetSelected>("selected");
}

// Gives the handler type of willRenderCanvases its script name; the next line does so for the
// driven properties callback.
RIVOD_CALLBACK("HostEngine.Canvas.WillRenderCanvases", WillRenderCanvases);
RIVOD_CALLBACK("HostEngine.RectTransform.DrivenPropertiesCallback", DrivenPropertiesCallback);

}  // namespace rivod::binding
