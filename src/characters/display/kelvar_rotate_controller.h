#pragma once

#include <memory>

#include "engine/core/scene_object.h"

namespace rivod {

class TLAnyTouchRecognizer;
class TLPanRecognizer;

/// Turns a model as a finger that came down on it is dragged sideways. The collider that is touched must sit on a
/// direct child of the turned object, or of the image that shows it.
class KelvarRotateController : public engine::Component {
public:
    static void Describe(engine::Fields<KelvarRotateController>& fields);

    engine::Handle<engine::SceneObject> rotateGameObject;
    engine::Handle<engine::SceneObject> RTTextureObj;
    /// Whether a touch that hits nothing through the main camera is tried through the interface's.
    bool CanUICamera = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnTouchEntered(TLAnyTouchRecognizer& touch);
    void OnTouchExited(TLAnyTouchRecognizer&) { m_isOnGameObject = false; }
    void OnPan(TLPanRecognizer& pan);

    std::shared_ptr<TLAnyTouchRecognizer> m_anyTouch;
    std::shared_ptr<TLPanRecognizer> m_pan;
    bool m_isOnGameObject = false;
};

}  // namespace rivod
