#include "binding/binding.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/camera.h"
#include "ui/joystick/simple_joystick.h"

namespace rivod::binding {

RIVOD_BINDING(Joypad_SimpleJoystickWrap) {
    Class<SimpleJoystick, engine::Component>(state, "Joypad.SimpleJoystick")
        .Function<&SimpleJoystick::SetBaseImageOffset>("SetBaseImageOffset")
        .Function<&SimpleJoystick::SetHideOnReleaseState>("SetHideOnReleaseState")
        .Function<&SimpleJoystick::OnDrag>("OnDrag")
        .Function<&SimpleJoystick::OnPointerUp>("OnPointerUp")
        .Function<&SimpleJoystick::OnPointerDown>("OnPointerDown")
        .Function<&SimpleJoystick::OnPointerExit>("OnPointerExit")
        .Function("SetCanClick",
                  [](SimpleJoystick& self, bool canClick, engine::Vector2) { self.SetCanClick(canClick); })
        .Field<&SimpleJoystick::MovementRange>("MovementRange")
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
    Class<CustomJoystick, SimpleJoystick>(state, "Joypad.CustomJoystick")
        .Function<&CustomJoystick::OnDrag>("OnDrag")
        .Field<&CustomJoystick::ignorePower>("ignorePower")
        .Field<&CustomJoystick::partNum>("partNum")
        .Field<&CustomJoystick::useAngleOffset>("useAngleOffset")
        .Field<&CustomJoystick::AngleOffset>("AngleOffset");
}

}  // namespace rivod::binding
