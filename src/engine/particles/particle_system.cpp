/*
 * Simulates particles on the CPU and builds one quad for each when drawn. Enabled systems put
 * themselves on the list of a shared service, which advances them in the particle phase. A step
 * moves the live particles, removes the expired ones and then emits what fell due during the step.
 * Particles are kept in the object's space or in the world's, and gravity, bounds and drawing each
 * have to allow for which it is. Prepare and WorldBounds read the state that the last step left.
 */
#include "engine/particles/particle_system.h"

#include <numbers>

#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mesh_builder.h"

namespace rivod::engine {

/// The service that advances the enabled systems.
class ParticleWorld {
public:
    ParticleWorld() {
        Runtime::Current().AddSystem(Phase::Particles, [this] {
            // The list holds bare pointers and is walked in place, so nothing called from Advance
            // may enable or disable a system.
            for (ParticleSystem* system : systems) system->Advance(Time::Delta() * system->m_playbackSpeed);
        });
    }

    std::vector<ParticleSystem*> systems;
    /// Not the game's, whose seeded sequence must not depend on what is on show.
    Random random{1};
};

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMostParticles = 10000;
constexpr float kShortestDuration = 0.01f;
constexpr float kLongestStep = 10;

// One sequence serves all systems, so what one of them draws shifts the numbers that the next one
// gets.
Random& Chance() {
    return Service<ParticleWorld>().random;
}

float Pick(FloatRange range) {
    return Lerp(range.min, range.max, Chance().Value());
}

void ForEachBelow(const ParticleSystem& top, void (ParticleSystem::*action)(bool)) {
    for (const Handle<ParticleSystem> system : top.GetComponentsInChildren<ParticleSystem>()) {
        // The list includes `top` itself, which the caller handles. Passing false keeps each
        // system from walking its own children again.
        if (system != &top) (*system.*action)(false);
    }
}

}  // namespace

RIVOD_COMPONENT(ParticleSystem, "HostEngine.ParticleSystem");

void FieldKind<FloatRange>::Read(FloatRange& range, const base::Json& json, ReadContext& context) {
    Vector2 ends;
    if (json.IsNumber()) {
        // A lone number becomes both ends, so 3 reads as {3, 3} and Pick has nothing to vary.
        ends = Vector2::One() * json.AsFloat();
    } else {
        ReadValue(ends, json, context);
    }
    range = {ends.x, ends.y};
}

void ParticleSystem::Burst::Describe(Fields<Burst>& fields) {
    fields.Add("time", &Burst::time).Add("count", &Burst::count);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Include<Renderer>()
        .Add("duration", &ParticleSystem::m_duration)
        .Add("delay", &ParticleSystem::m_delay)
        .Add("loop", &ParticleSystem::m_loop)
        .Add("playOnEnable", &ParticleSystem::m_playOnEnable)
        .Add("worldSpace", &ParticleSystem::m_worldSpace)
        .Add("playbackSpeed", &ParticleSystem::m_playbackSpeed)
        .Add("maxParticles", &ParticleSystem::m_maxParticles)
        .Add("rate", &ParticleSystem::m_rate)
        .Add("bursts", &ParticleSystem::m_bursts)
        .Add("shape", &ParticleSystem::m_shape)
        .Add("radius", &ParticleSystem::m_radius)
        .Add("angle", &ParticleSystem::m_angle)
        .Add("box", &ParticleSystem::m_box)
        .Add("lifetime", &ParticleSystem::m_lifetime)
        .Add("speed", &ParticleSystem::m_speed)
        .Add("size", &ParticleSystem::m_size)
        .Add("rotation", &ParticleSystem::m_rotation)
        .Add("spin", &ParticleSystem::m_spin)
        .Add("color", &ParticleSystem::m_color)
        .Add("colorOverLife", &ParticleSystem::m_colorOverLife)
        .Add("sizeOverLife", &ParticleSystem::m_sizeOverLife)
        .Add("gravity", &ParticleSystem::m_gravity)
        .Add("drag", &ParticleSystem::m_drag)
        .Add("drift", &ParticleSystem::m_drift)
        .Add("facing", &ParticleSystem::m_facing)
        .Add("stretch", &ParticleSystem::m_stretch);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) ForEachBelow(*this, &ParticleSystem::Play);
    if (m_emitting || !IsActiveAndEnabled()) return;
    m_emitting = true;
    // The delay is a negative start: with a delay of 2 the clock runs from -2, and EmitDue emits
    // nothing until it passes 0.
    m_time = -m_delay;
    // Drops the fraction of a particle left over from an earlier run.
    m_owed = 0;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) ForEachBelow(*this, &ParticleSystem::Stop);
    m_emitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) ForEachBelow(*this, &ParticleSystem::Clear);
    m_particles.clear();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Service<ParticleWorld>().systems.push_back(this);
    if (m_playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Must happen on every disable, since the service would otherwise go on advancing this
    // pointer.
    std::erase(Service<ParticleWorld>().systems, this);
    // Children are left out, here and in OnEnable: each system answers for its own enabling.
    Stop(false);
    Clear(false);
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that not-a-number is turned away along with zero and negative
    // steps.
    if (!(seconds > 0) || !IsPlaying()) return;
    seconds = std::min(seconds, kLongestStep);
    Vector3 gravity = Vector3::Down() * (m_gravity * kGravity);
    // World-space particles need the object's scale applied to gravity here. Local ones get it
    // later, when LocalToWorld places them, so for them gravity is only turned into the object's
    // axes.
    gravity = m_worldSpace ? gravity * WorldScale() : GetTransform()->InverseTransformDirection(gravity);

    // The order matters. Emit moves a new particle by its own age, so emitting before this loop
    // would move it twice, and removing the expired first makes room under the limit.
    for (Particle& particle : m_particles) Move(particle, seconds, gravity);
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (m_emitting) EmitDue(seconds, gravity);
}

void ParticleSystem::Move(Particle& particle, float seconds, Vector3 gravity) const {
    particle.age += seconds;
    particle.velocity += gravity * seconds;
    // Exponential decay gives the same slowing however the time is cut into frames. A drag of 2
    // over half a second leaves exp(-1), about 0.37 of the velocity.
    if (m_drag > 0) particle.velocity *= std::exp(-m_drag * seconds);
    // Drift is added to the movement but not stored in the velocity, so neither drag nor
    // stretching is affected by it.
    particle.position += (particle.velocity + m_drift) * seconds;
    particle.rotation += particle.spin * seconds;
}

void ParticleSystem::EmitDue(float seconds, Vector3 gravity) {
    // The lower limit keeps the divisions by the duration below from meeting zero.
    const double duration = std::max(m_duration, kShortestDuration);
    // Time spent in the delay is cut off, so a step from -0.1 to 0.2 emits for 0.2 seconds.
    const double from = std::max(m_time, 0.0);
    m_time += seconds;
    const double to = m_loop ? m_time : std::min(m_time, duration);
    // Ends the emission before the last stretch is emitted; the code below still runs for the time
    // up to the duration.
    if (!m_loop && m_time >= duration) m_emitting = false;
    if (to <= from) return;

    const int capacity = Clamp(m_maxParticles, 0, kMostParticles);
    // May be negative when the limit was lowered below the live count; the loops then run zero
    // times.
    const auto room = [&](int wanted) { return std::min(wanted, capacity - ParticleCount()); };
    for (const Burst& burst : m_bursts) {
        // How often its time comes round in [from, to).
        const auto rounds = static_cast<float>(std::ceil((to - burst.time) / duration) -
                                               std::max(std::ceil((from - burst.time) / duration), 0.0));
        for (int left = room(RoundToInt(std::max(rounds, 0.f) * burst.count)); left > 0; --left) Emit(0, gravity);
    }

    // Whole particles are emitted and the fraction is carried over, so low rates work at high
    // frame rates. At a rate of 10 a step of 0.25 seconds owes 2.5: two leave now and 0.5 stays.
    m_owed += Clamp(m_rate, 0, kMostParticles / kShortestDuration) * static_cast<float>(to - from);
    const int due = FloorToInt(m_owed);
    m_owed -= due;
    // Each is as old as if it had left at its own moment, so that a long frame makes no clump.
    for (int i = room(due) - 1; i >= 0; --i) Emit((m_owed + i) / m_rate, gravity);
}

void ParticleSystem::Emit(float age, Vector3 gravity) {
    const Ray start = PickStart();
    Particle particle{.position = start.origin,
                      .velocity = start.direction * Pick(m_speed),
                      .age = 0,
                      .lifetime = Pick(m_lifetime),
                      .size = Pick(m_size),
                      .rotation = Pick(m_rotation),
                      .spin = Pick(m_spin),
                      .color = m_color.Evaluate(Chance().Value())};
    // Converted once, at birth, so that the particle stays behind when the object moves on.
    if (m_worldSpace) {
        particle.position = GetTransform()->TransformPoint(particle.position);
        particle.velocity = GetTransform()->TransformVector(particle.velocity);
    }
    Move(particle, age, gravity);
    // After a long step a particle may have outlived itself already. The test also means that a
    // stored lifetime is above zero, on which the divisions of age by lifetime rely.
    if (particle.age < particle.lifetime) m_particles.push_back(particle);
}

Ray ParticleSystem::PickStart() const {
    Random& random = Chance();
    switch (m_shape) {
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            Vector3 point = random.InsideUnitSphere();
            // Mirrors the lower half upwards, so no draw is wasted.
            if (m_shape == EmitterShape::Hemisphere) point.y = std::abs(point.y);
            return {point * m_radius, point};
        }
        case EmitterShape::Circle: {
            const float angle = random.Range(0.f, 2 * kPi);
            const Vector3 outward{std::cos(angle), 0, std::sin(angle)};
            return {outward * m_radius, outward};
        }
        case EmitterShape::Box: {
            const Vector3 point{random.Value(), random.Value(), random.Value()};
            return {Vector3::Scale(point - Vector3::One() / 2, m_box), Vector3::Up()};
        }
        // The cone. The tilt grows with the distance from the axis: at an angle of 25 the centre
        // flies straight up, a point halfway out leans 12.5 degrees and the rim the full 25.
        default: {
            const Vector2 point = random.InsideUnitCircle();
            const Vector3 flat{point.x, 0, point.y};
            const float tilt = m_angle * kDegToRad * point.Length();
            return {flat * m_radius, (flat.Normalized() * std::sin(tilt)).WithY(std::cos(tilt))};
        }
    }
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * (m_sizeOverLife.IsEmpty() ? 1 : m_sizeOverLife.Evaluate(particle.age / particle.lifetime));
}

/// Of x and y alone, because panels often leave the scale of z at anything.
float ParticleSystem::WorldScale() const {
    // Absolute, so that a mirrored object doesn't get a negative size: a scale of (2, -4, 9) gives
    // 3.
    const Vector3 scale = Vector3::Abs(GetTransform()->LossyScale());
    return (scale.x + scale.y) / 2;
}

Bounds ParticleSystem::WorldBounds() const {
    if (m_particles.empty()) return {GetTransform()->Position(), {}};
    Vector3 min = m_particles.front().position;
    Vector3 max = min;
    float largest = 0;
    for (const Particle& particle : m_particles) {
        // Allows for the velocity both ways, as a stretched quad is centred on its particle.
        const Vector3 reach =
            m_facing == ParticleFacing::Stretched ? Vector3::Abs(particle.velocity * m_stretch) : Vector3();
        min = Vector3::Min(min, particle.position - reach);
        max = Vector3::Max(max, particle.position + reach);
        largest = std::max(largest, std::abs(SizeOf(particle)));
    }
    Bounds bounds = Bounds::MinMax(min, max);
    if (!m_worldSpace) bounds = bounds.Transformed(GetTransform()->LocalToWorld());
    // A turned square of side s measures s times the root of 2 across. This comes after the
    // transform because WorldScale is already in it.
    bounds.Expand(largest * WorldScale() * std::numbers::sqrt2_v<float>);
    return bounds;
}

void ParticleSystem::Prepare(DrawItem& item, const DrawQueue& queue) {
    if (m_particles.empty()) return;
    const Matrix4 toWorld = m_worldSpace ? Matrix4::Identity() : GetTransform()->LocalToWorld();
    const float scale = WorldScale();
    const Quaternion facing =
        m_facing == ParticleFacing::Horizontal ? Quaternion::Euler(90, 0, 0) : queue.GetView().rotation;
    const Vector3 right = facing * Vector3::Right();
    const Vector3 up = facing * Vector3::Up();

    MeshBuilder& builder = MeshBuilder::Scratch();
    for (const Particle& particle : m_particles) {
        Vector2 half = Vector2::One() * (SizeOf(particle) * scale / 2);
        // Where the top of the picture points, between `right` and `up`.
        Vector2 top{std::sin(particle.rotation * kDegToRad), std::cos(particle.rotation * kDegToRad)};
        if (m_facing == ParticleFacing::Stretched) {
            const Vector3 velocity = toWorld.MultiplyVector(particle.velocity);
            const Vector2 seen{Vector3::Dot(velocity, right), Vector3::Dot(velocity, up)};
            // A particle at rest, or flying straight along the view, has no direction on screen
            // and keeps its own rotation.
            if (seen != Vector2::Zero()) top = seen.Normalized();
            // Only the speed seen from the camera lengthens the quad. With a size of 0.3, a scale
            // of 1, a seen speed of 5 and a stretch of 0.1, half the length is 0.15 + 0.25 = 0.4.
            half.y += seen.Length() * m_stretch / 2;
        }
        // The side is `top` turned by a quarter. At a rotation of 0 the top is `up` and the side
        // `right`; at 90 the top is `right` and the side is minus `up`, a clockwise turn.
        builder.AddQuad(toWorld.MultiplyPoint(particle.position), (right * top.y - up * top.x) * half.x,
                        (right * top.x + up * top.y) * half.y, {0, 0, 1, 1},
                        particle.color * m_colorOverLife.Evaluate(particle.age / particle.lifetime));
    }
    builder.CopyTo(m_mesh);
    // The item holds an address, so the mesh belongs to the system and not to this call.
    item.mesh = &m_mesh;
}

}  // namespace rivod::engine
