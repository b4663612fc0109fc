/*
 * Registers the math types and functions that scripts use: vectors, quaternions, colors, shapes,
 * curves, scalar helpers and random numbers. The three vector types share one template for their
 * common members, and each binding then chains on what only that type has. Smooth damping for
 * floats, Vector2 and Vector3 goes through one adapter that supplies the frame time, so scripts
 * never pass it. Values in braces after a function name are defaults for its trailing parameters.
 */
#include "binding/binding.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace rivod::binding {

using namespace engine;

namespace {

/// What the three vectors share. New, Clone, Get, Set and the operators are written in Lua.
template <class V>
Class<V> BindVector(ScriptState& state, std::string_view name) {
    // V is a template parameter, so each chained call needs the word template, or the compiler
    // would read the following < as less-than. The builder is returned so that callers can go on
    // adding members to the same class. Normalized serves both the Normalize function and the
    // normalized property, so a change to it shows in both.
    return Class<V>(state, name)
        .template Function<&V::Dot>("Dot")
        .template Function<&V::Scale>("Scale")
        .template Function<&V::Min>("Min")
        .template Function<&V::Max>("Max")
        .template Function<&V::Distance>("Distance")
        .template Function<&V::Lerp>("Lerp")
        .template Function<&V::LerpUnclamped>("LerpUnclamped")
        .template Function<&V::MoveTowards>("MoveTowards")
        .template Function<&V::Normalized>("Normalize")
        .template Function<(&V::operator==)>("Equals")
        .template Function<&V::ToString>("ToString", {1})
        .template Property<&V::Length>("magnitude")
        .template Property<&V::SqrLength>("sqrMagnitude")
        .template Property<&V::Normalized>("normalized")
        .template Property<&V::Zero>("zero")
        .template Property<&V::One>("one");
}

/// Takes the velocity and gives it back as a second result.
template <class V, auto kSmoothDamp>
V SmoothDampThisFrame(V current, V target, V& velocity, float smoothTime, float maxSpeed) {
    // The time step is the value scripts read as Time.deltaTime, so damping follows the scaled
    // frame time and has to be called once per frame to advance evenly. The velocity is a
    // reference that the engine function can update, and the caller must pass the updated value
    // back in on the next frame.
    return kSmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::Delta());
}

}  // namespace

RIVOD_BINDING(HostEngine_VectorWrap) {
    // InOut comes straight after SmoothDamp because it concerns that function, whose velocity is
    // both argument and result; a function registered between the two would take its place.
    // Leaving out the last argument of SmoothDamp gives a maximum speed of kInfinity, which means
    // no cap. The default of 0 for XYZ lets ToVector3 be called on a vector alone.
    BindVector<Vector2>(state, "HostEngine.Vector2")
        .Function<&Vector2::Angle>("Angle")
        .Function<&Vector2::SignedAngle>("SignedAngle")
        .Function<&Vector2::ClampLength>("ClampMagnitude")
        .Function<SmoothDampThisFrame<Vector2, &Vector2::SmoothDamp>>("SmoothDamp", {kInfinity})
        .InOut()
        .Function<&Vector2::XYZ>("ToVector3", {0})
        .Property<&Vector2::Right>("right")
        .Property<&Vector2::Left>("left")
        .Property<&Vector2::Up>("up")
        .Property<&Vector2::Down>("down");
    // SmoothDampThisFrame gets the engine function as a template argument, so this is a separate
    // instantiation from the one for Vector2, with the same argument order and the same default
    // for the speed cap.
    BindVector<Vector3>(state, "HostEngine.Vector3")
        .Function<&Vector3::Cross>("Cross")
        .Function<&Vector3::Angle>("Angle")
        .Function<&Vector3::SignedAngle>("SignedAngle")
        .Function<&Vector3::ClampLength>("ClampMagnitude")
        .Function<&Vector3::Slerp>("Slerp")
        .Function<&Vector3::Project>("Project")
        .Function<&Vector3::ProjectOnPlane>("ProjectOnPlane")
        .Function<&Vector3::Reflect>("Reflect")
        .Function<SmoothDampThisFrame<Vector3, &Vector3::SmoothDamp>>("SmoothDamp", {kInfinity})
        .InOut()
        .Function<&Vector3::XY>("ToVector2")
        .Property<&Vector3::Right>("right")
        .Property<&Vector3::Left>("left")
        .Property<&Vector3::Up>("up")
        .Property<&Vector3::Down>("down")
        .Property<&Vector3::Forward>("forward")
        .Property<&Vector3::Back>("back");
    // Adds nothing to the shared set. Since BindVector takes the address of each member it names,
    // a member added there must exist on all three vector types, Vector4 included, or this file
    // stops compiling.
    BindVector<Vector4>(state, "HostEngine.Vector4");
}

RIVOD_BINDING(HostEngine_QuaternionWrap) {
    // Overload picks one C++ overload by its parameter types, because the address of an overloaded
    // function is ambiguous by itself. Euler is registered twice under one name, for three floats
    // or one Vector3, and so is Multiply, whose right-hand side may be another rotation or a
    // vector. LookRotation falls back to Vector3::Up() when its last argument is left out.
    Class<Quaternion>(state, "HostEngine.Quaternion")
        .Function<Overload<float, float, float>(&Quaternion::Euler)>("Euler")
        .Function<Overload<Vector3>(&Quaternion::Euler)>("Euler")
        .Function<&Quaternion::AngleAxis>("AngleAxis")
        .Function<&Quaternion::LookRotation>("LookRotation", {Vector3::Up()})
        .Function<&Quaternion::FromTo>("FromToRotation")
        .Function<Overload<Quaternion>(&Quaternion::Inverse)>("Inverse")
        .Function<&Quaternion::Dot>("Dot")
        .Function<&Quaternion::Angle>("Angle")
        .Function<&Quaternion::Lerp>("Lerp")
        .Function<&Quaternion::Slerp>("Slerp")
        .Function<&Quaternion::RotateTowards>("RotateTowards")
        .Function<Overload<Quaternion>(&Quaternion::operator*)>("Multiply")
        .Function<Overload<Vector3>(&Quaternion::operator*)>("Multiply")
        .Function<(&Quaternion::operator==)>("Equals")
        .Function<&Quaternion::ToString>("ToString", {1})
        .Property<&Quaternion::Identity>("identity")
        .Property<&Quaternion::Normalized>("normalized")
        .Property<&Quaternion::EulerAngles>("eulerAngles");
}

RIVOD_BINDING(HostEngine_ColorWrap) {
    // The named colors are constants, so Color::Clear() and the others are called while this
    // binding runs and their results are stored, unlike the vector properties such as zero, which
    // are given a function. ToColor32 needs a lambda because a constructor has no address to bind.
    Class<Color>(state, "HostEngine.Color")
        .Function<&Color::Parse>("Parse")
        .Function<&Color::Lerp>("Lerp")
        .Function("ToColor32", [](Color color) { return Color32(color); })
        .Function<(&Color::operator==)>("Equals")
        .Function<&Color::ToString>("ToString")
        .Constant("clear", Color::Clear())
        .Constant("white", Color::White())
        .Constant("black", Color::Black())
        .Constant("gray", Color::Gray())
        .Constant("red", Color::Red())
        .Constant("green", Color::Green())
        .Constant("blue", Color::Blue())
        .Constant("yellow", Color::Yellow())
        .Constant("cyan", Color::Cyan())
        .Constant("magenta", Color::Magenta());
    Class<Color32>(state, "HostEngine.Color32")
        .Function<&Color32::Lerp>("Lerp")
        .Function("ToColor", [](Color32 bytes) { return Color(bytes); })
        .Function<(&Color32::operator==)>("Equals")
        .Function<&Color32::ToString>("ToString");
}

RIVOD_BINDING(HostEngine_GeometryWrap) {
    // The edges, position, size and center are bound with a getter alone, so scripts can read but
    // not assign them.
    Class<Rect>(state, "HostEngine.Rect")
        .Function<&Rect::Contains>("Contains")
        .Function<&Rect::Overlaps>("Overlaps")
        .Function<(&Rect::operator==)>("Equals")
        .Function<&Rect::ToString>("ToString")
        .Property<&Rect::XMin>("xMin")
        .Property<&Rect::YMin>("yMin")
        .Property<&Rect::XMax>("xMax")
        .Property<&Rect::YMax>("yMax")
        .Property<&Rect::Position>("position")
        .Property<&Rect::Size>("size")
        .Property<&Rect::Center>("center");
    // The origin is bound as a field but the direction as a property without a setter, so a script
    // that wants another direction builds a new ray with New.
    Class<Ray>(state, "HostEngine.Ray")
        .Function("New", [](Vector3 origin, Vector3 direction) { return Ray(origin, direction); })
        .Function<&Ray::GetPoint>("GetPoint")
        .Function<&Ray::ToString>("__tostring")
        .Field<&Ray::origin>("origin")
        .Property<&Ray::direction>("direction");
    // New takes a center and a size, while the fields that scripts reach directly are center and
    // extents. Equality and text are registered under Lua's metamethod names, __eq and __tostring,
    // so == and tostring work on bounds without further script code. Encapsulate accepts either a
    // point or other bounds.
    Class<Bounds>(state, "HostEngine.Bounds")
        .Function("New", [](Vector3 center, Vector3 size) { return Bounds(center, size); })
        .Function<&Bounds::Contains>("Contains")
        .Function<&Bounds::Intersects>("Intersects")
        .Function<&Bounds::Raycast>("Raycast")
        .Function<&Bounds::ClosestPoint>("ClosestPoint")
        .Function<&Bounds::Expand>("Expand")
        .Function<Overload<Vector3>(&Bounds::Encapsulate)>("Encapsulate")
        .Function<Overload<const Bounds&>(&Bounds::Encapsulate)>("Encapsulate")
        .Function<(&Bounds::operator==)>("__eq")
        .Function<&Bounds::ToString>("__tostring")
        .Field<&Bounds::center>("center")
        .Field<&Bounds::extents>("extents")
        .Property<&Bounds::Size>("size")
        .Property<&Bounds::Min>("min")
        .Property<&Bounds::Max>("max");
}

RIVOD_BINDING(HostEngine_CurveWrap) {
    Class<Curve>(state, "HostEngine.Curve")
        .Function<&Curve::Linear>("Linear")
        .Function<&Curve::EaseInOut>("EaseInOut")
        .Function<&Curve::Evaluate>("Evaluate");
}

RIVOD_BINDING(HostEngine_MathfWrap) {
    // Clamp is a template and must be instantiated for double by hand before it can be bound. The
    // float SmoothDamp is a free function, where the vectors have a member, but goes through the
    // same adapter. As an example of the constants, 180 * Deg2Rad is about 3.1416.
    Library(state, "HostEngine.Mathf")
        .Function<Clamp<double>>("Clamp")
        .Function<Clamp01>("Clamp01")
        .Function<Sign>("Sign")
        .Function<Lerp>("Lerp")
        .Function<InverseLerp>("InverseLerp")
        .Function<SmoothStep>("SmoothStep")
        .Function<MoveTowards>("MoveTowards")
        .Function<Repeat>("Repeat")
        .Function<PingPong>("PingPong")
        .Function<DeltaAngle>("DeltaAngle")
        .Function<LerpAngle>("LerpAngle")
        .Function<Approximately>("Approximately")
        .Function<Round>("Round")
        .Function<SmoothDampThisFrame<float, SmoothDamp>>("SmoothDamp", {kInfinity})
        .InOut()
        .Constant("Deg2Rad", kDegToRad)
        .Constant("Rad2Deg", kRadToDeg);
    // The float and int forms of Range both take two numbers, which a script call could not
    // reliably tell apart, so the int form has a script name of its own.
    Library(state, "HostEngine.Random")
        .ServiceFunction<Overload<float, float>(&Random::Range)>("Range")
        .ServiceFunction<Overload<int, int>(&Random::Range)>("RangeInt")
        .ServiceFunction<&Random::Seed>("InitState")
        .ServiceProperty<&Random::Value>("value")
        .ServiceProperty<&Random::InsideUnitCircle>("insideUnitCircle")
        .ServiceProperty<&Random::InsideUnitSphere>("insideUnitSphere");
}

}  // namespace rivod::binding
