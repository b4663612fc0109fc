#pragma once

#include <optional>

#include "engine/canvas/rect_transform.h"

/// Between the screen and rectangles. Screen points are pixels from the lower left. `camera` is the canvas's
/// EventCamera(): empty for an overlay canvas, whose world units are pixels.
namespace rivod::engine {

class Camera;

/// Where the ray through a screen point meets the rectangle's plane; nothing when it runs beside or away from it.
std::optional<Vector3> ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint, Handle<Camera> camera);
std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Handle<Camera> camera);
/// False for a rectangle scaled to nothing.
bool RectContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Handle<Camera> camera);
Vector2 WorldPointToScreenPoint(Vector3 worldPoint, Handle<Camera> camera);

/// The box around the active rectangles of `subtree`, itself included, in the space of `space`; zero without any.
Bounds RelativeRectBounds(const Transform& space, const Transform& subtree);

}  // namespace rivod::engine
