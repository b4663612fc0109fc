/*
 * Two recognizers work together through one flag. The touch recognizer, which covers the whole
 * screen, raises m_isOnGameObject when a ray through the finger hits a fitting collider and drops
 * it when a touch exits; the pan recognizer turns the object only while the flag is up. Both are
 * built in OnEnable and given up in OnDisable.
 */
#include "characters/display/kelvar_rotate_controller.h"

#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/touch/tap_loom.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Handle;

// The sign makes the turn run against the pan's x: 100 pixels to the right give -40 degrees about
// the up axis.
constexpr float kDegreesPerPixel = -0.4f;

// An object that is not set matches nothing, so either of the two handles may be left empty.
bool IsOnChildOf(const engine::RayHit& hit, Handle<engine::SceneObject> object) {
    return object && hit.GetTransform()->Parent() == object->GetTransform();
}

}  // namespace

RIVOD_COMPONENT(KelvarRotateController, "KelvarRotateController");

void KelvarRotateController::Describe(engine::Fields<KelvarRotateController>& fields) {
    fields.Add("rotateGameObject", &KelvarRotateController::rotateGameObject)
        .Add("RTTextureObj", &KelvarRotateController::RTTextureObj)
        .Add("CanUICamera", &KelvarRotateController::CanUICamera);
}

void KelvarRotateController::OnEnable() {
    // The touch area is fixed at the screen size of this moment; a new size is taken in at the
    // next enabling.
    const engine::Vector2 screen = engine::Screen::Size();
    m_anyTouch = std::make_shared<TLAnyTouchRecognizer>(TLRect(0, 0, screen.x, screen.y));
    m_anyTouch->onEnteredEvent = engine::Bind(this, &KelvarRotateController::OnTouchEntered);
    m_anyTouch->onExitedEvent = engine::Bind(this, &KelvarRotateController::OnTouchExited);
    TapLoom::addGestureRecognizer(m_anyTouch);

    m_pan = std::make_shared<TLPanRecognizer>();
    m_pan->gestureRecognizedEvent = engine::Bind(this, &KelvarRotateController::OnPan);
    TapLoom::addGestureRecognizer(m_pan);
}

void KelvarRotateController::OnDisable() {
    TapLoom::removeGestureRecognizer(std::exchange(m_pan, nullptr));
    TapLoom::removeGestureRecognizer(std::exchange(m_anyTouch, nullptr));
    // With the recognizer removed, no exit will come to drop the flag, and a pan after the next
    // enabling could turn the model without a touch on it.
    m_isOnGameObject = false;
}

void KelvarRotateController::OnTouchEntered(TLAnyTouchRecognizer& touch) {
    const auto hitThrough = [&](const engine::Camera& camera) {
        return engine::Physics::Raycast(camera.ScreenPointToRay(touch.touchLocation()));
    };
    const Handle<engine::Camera> main = engine::Camera::Main();
    if (!main) return;
    if (const auto hit = hitThrough(*main)) {
        // Adding to the flag keeps an earlier finger's hit when a second finger comes down beside
        // the model.
        m_isOnGameObject |= IsOnChildOf(*hit, rotateGameObject);
        return;
    }
    const Handle<engine::Camera> interface = CanUICamera ? UIManager::UICamera() : nullptr;
    if (const auto hit = interface ? hitThrough(*interface) : std::nullopt) {
        // The image counts on this path alone; through the main camera only a child of
        // rotateGameObject does.
        m_isOnGameObject |= IsOnChildOf(*hit, rotateGameObject) || IsOnChildOf(*hit, RTTextureObj);
    }
}

void KelvarRotateController::OnPan(TLPanRecognizer& pan) {
    if (pan.isOnUI || !m_isOnGameObject || !rotateGameObject) return;
    rotateGameObject->GetTransform()->Rotate(engine::Vector3::Up(), kDegreesPerPixel * pan.deltaTranslation.x);
}

}  // namespace rivod
