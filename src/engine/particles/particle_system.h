#pragma once

#include <vector>

#include "engine/core/finite.h"
#include "engine/particles/gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace rivod::engine {

/// A value drawn anew for each particle. In content, a number or [min, max].
struct FloatRange {
    float min = 0;
    float max = 0;
};

template <>
struct FieldKind<FloatRange> {
    static void Read(FloatRange& range, const base::Json& json, ReadContext& context);
};

/// Where particles start and which way they fly. The cone and the box send them along +y; the circle lies flat.
enum class EmitterShape { Cone, Sphere, Hemisphere, Circle, Box };
constexpr auto EnumNames(EmitterShape) {
    using enum EmitterShape;
    return Names<EmitterShape>(
        {{"Cone", Cone}, {"Sphere", Sphere}, {"Hemisphere", Hemisphere}, {"Circle", Circle}, {"Box", Box}});
}

/// Billboards face the camera, stretched ones lie along their flight, and horizontal ones face up.
enum class ParticleFacing { Billboard, Stretched, Horizontal };
constexpr auto EnumNames(ParticleFacing) {
    using enum ParticleFacing;
    return Names<ParticleFacing>({{"Billboard", Billboard}, {"Stretched", Stretched}, {"Horizontal", Horizontal}});
}

/// Emits, moves and draws particles: it is its own renderer. Sizes and speeds follow the object's inherited scale.
/// Disabling it clears it, and with "playOnEnable" enabling starts it afresh, as a pool needs.
class ParticleSystem final : public Renderer {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    // `withChildren` takes in the systems on the active objects below.
    /// Starts emitting from time 0, unless it is emitting already. Does nothing while disabled.
    void Play(bool withChildren = true);
    /// Ends the emission; the live particles finish.
    void Stop(bool withChildren = true);
    /// Removes the live particles.
    void Clear(bool withChildren = true);

    bool IsEmitting() const { return m_emitting; }
    /// Emitting, or with particles still alive.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    float Duration() const { return m_duration; }
    /// Multiplies the scaled frame time; 0 freezes.
    float PlaybackSpeed() const { return m_playbackSpeed; }
    void SetPlaybackSpeed(float speed) {
        if (AcceptsFinite(Name(), "playback speed", speed)) m_playbackSpeed = speed;
    }

    Bounds WorldBounds() const override;

    struct Burst {
        static void Describe(Fields<Burst>& fields);

        float time = 0;
        int count = 10;
    };

private:
    friend class ParticleWorld;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        Color color;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Prepare(DrawItem& item, const DrawQueue& queue) override;
    std::string_view DefaultShader() const override { return standard_shader::kParticlesBlended; }

    void Advance(float seconds);
    void Move(Particle& particle, float seconds, Vector3 gravity) const;
    void EmitDue(float seconds, Vector3 gravity);
    void Emit(float age, Vector3 gravity);
    Ray PickStart() const;
    float SizeOf(const Particle& particle) const;
    float WorldScale() const;

    float m_duration = 1;
    float m_delay = 0;
    bool m_loop = true;
    bool m_playOnEnable = true;
    bool m_worldSpace = false;
    float m_playbackSpeed = 1;
    int m_maxParticles = 500;
    float m_rate = 10;
    std::vector<Burst> m_bursts;

    EmitterShape m_shape = EmitterShape::Cone;
    float m_radius = 0.1f;
    float m_angle = 25;
    Vector3 m_box{1, 1, 1};

    FloatRange m_lifetime{1, 1};
    FloatRange m_speed{1, 1};
    FloatRange m_size{0.3f, 0.3f};
    FloatRange m_rotation;
    FloatRange m_spin;
    Gradient m_color;
    Gradient m_colorOverLife;
    Curve m_sizeOverLife;
    float m_gravity = 0;
    float m_drag = 0;
    Vector3 m_drift;
    ParticleFacing m_facing = ParticleFacing::Billboard;
    float m_stretch = 0.1f;

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    /// Since the delay ended.
    double m_time = 0;
    float m_owed = 0;
    Mesh m_mesh;
};

}  // namespace rivod::engine
