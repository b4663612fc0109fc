#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/camera.h"
#include "ui/joystick/simple_joystick.h"

namespace rivod::binding {

RIVOD_BINDING(Joypad_SimpleJoystickWrap) {
    using FiniteMovementRange = FiniteField<&SimpleJoystick::MovementRange, "movement range", "", SimpleJoystick>;
    Class<SimpleJoystick, engine::Component>(state, "Joypad.SimpleJoystick")
        .Function<&SimpleJoystick::SetBaseImageOffset>("SetBaseImageOffset")
        .Function<&SimpleJoystick::SetHideOnReleaseState>("SetHideOnReleaseState")
        .Function<&SimpleJoystick::OnDrag>("OnDrag")
        .Function<&SimpleJoystick::OnPointerUp>("OnPointerUp")
        .Function<&SimpleJoystick::OnPointerDown>("OnPointerDown")
        .Function<&SimpleJoystick::OnPointerExit>("OnPointerExit")
        .Function("SetCanClick",
                  [](SimpleJoystick& self, bool canClick, engine::Vector2) { self.SetCanClick(canClick); })
        .Property("MovementRange", &FiniteMovementRange::Read, &FiniteMovementRange::Write)
        .Field<&SimpleJoystick::HideOnRelease>("HideOnRelease")
        .Field<&SimpleJoystick::MoveBase>("MoveBase")
        .Field<&SimpleJoystick::SnapsToFinger>("SnapsToFinger")
        .Field<&SimpleJoystick::JoystickBase>("JoystickBase")
        .Field<&SimpleJoystick::Stick>("Stick")
        .Field<&SimpleJoystick::ClickBG>("ClickBG")
        .Field<&SimpleJoystick::IsPanCheckMode>("IsPanCheckMode")
        .Field<&SimpleJoystick::CanUIPenetrate>("CanUIPenetrate")
        .Field<&SimpleJoystick::TouchZone>("TouchZone")
        .Field<&SimpleJoystick::CurrentEventCamera>("CurrentEventCamera");
}

RIVOD_BINDING(Joypad_CustomJoystickWrap) {
    using FiniteAngleOffset = FiniteField<&CustomJoystick::AngleOffset, "angle offset", "", CustomJoystick>;
    Class<CustomJoystick, SimpleJoystick>(state, "Joypad.CustomJoystick")
        .Function<&CustomJoystick::OnDrag>("OnDrag")
        .Field<&CustomJoystick::ignorePower>("ignorePower")
        .Field<&CustomJoystick::partNum>("partNum")
        .Field<&CustomJoystick::useAngleOffset>("useAngleOffset")
        .Property("AngleOffset", &FiniteAngleOffset::Read, &FiniteAngleOffset::Write);
}

}  // namespace rivod::binding
