/*
 * Lets scripts register taps by name and hands each function the scene object under the finger.
 * AddClick stores a recognizer in the ScriptTaps service and registers it with TapLoom, and
 * RemoveClick undoes both. The camera is shared by all the taps.
 */
#include "framework/touch/tap_loom_for_lua.h"

#include "base/ordered_map.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/touch/tap_loom.h"

namespace rivod {
namespace {

struct NamedTap {
    std::shared_ptr<TLTapRecognizer> recognizer;
    ScriptFunctionRef function;
};

struct ScriptTaps {
    engine::Handle<engine::Camera> camera;
    base::OrderedMap<std::string, NamedTap> byName;
};

void OnTap(const TLTapRecognizer& tap, const ScriptFunctionRef& function) {
    // Looked up at each tap, so SetMainCamera also affects taps registered earlier. Without a
    // camera, taps do nothing.
    const engine::Handle<engine::Camera> camera = engine::Service<ScriptTaps>().camera;
    if (tap.isOnUI || !camera) return;
    if (const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(tap.touchLocation()))) {
        function.CallIfSet(hit->Object());
    }
}

}  // namespace

void TapLoomForLua::AddClick(const std::string& name, ScriptFunctionRef function) {
    auto& taps = engine::Service<ScriptTaps>().byName;
    if (const NamedTap* present = taps.Find(name)) {
        if (present->function) throw base::Error("a tap named {0} has already been added", name);
        RemoveClick(name);
    }
    const auto recognizer = std::make_shared<TLTapRecognizer>();
    // The lambda takes its own copy of the function, so it must be made before the move below.
    recognizer->gestureRecognizedEvent += [function](TLTapRecognizer& tap) { OnTap(tap, function); };
    taps.Add(name, {recognizer, std::move(function)});
    TapLoom::addGestureRecognizer(recognizer);
}

void TapLoomForLua::RemoveClick(const std::string& name) {
    auto& taps = engine::Service<ScriptTaps>().byName;
    // Goes first, because the entry in the map is what leads to the recognizer that the hub must
    // drop.
    TapLoom::removeGestureRecognizer(taps.Get(name).recognizer);
    taps.Remove(name);
}

void TapLoomForLua::SetMainCamera(engine::Handle<engine::SceneObject> cameraObject) {
    engine::Service<ScriptTaps>().camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace rivod
