#include "engine/physics/collision_world.h"

#include <array>
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "base/log.h"
#include "engine/core/call_deadline.h"
#include "engine/core/process_memory.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"

namespace rivod::engine {
namespace {

/// Nothing lies further out, and no ray is longer.
constexpr float kWorldSize = 1e6f;
/// Half the thickness that a flat box is given, so that it has a front and a back.
constexpr float kThinnest = 1e-4f;
/// The pools grow on demand; the library's default would reserve several megabytes.
constexpr int kPoolSize = 16;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
bool IsInWorld(Vector3 v) {
    return v.Length() <= kWorldSize;
}

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

/// One collider as Bullet sees it.
struct Proxy : btCollisionObject {
    /// Leaves the shape null for a form that has no surface.
    void Reshape(const ColliderShape& wanted) {
        form = wanted;
        shape.reset();
        triangles.reset();
        switch (form.kind) {
            case ColliderShape::Kind::Box: MakeBox(); break;
            case ColliderShape::Kind::Capsule: MakeCapsule(); break;
            case ColliderShape::Kind::Triangles: MakeTriangles(); break;
        }
        setCollisionShape(shape.get());
    }

    void MakeBox() {
        shape = std::make_unique<btBoxShape>(ToBullet(Vector3::Max(form.extents, Vector3::One() * kThinnest)));
        shape->setMargin(0);
    }

    void MakeCapsule() {
        if (form.radius <= 0) return;
        if (form.halfAxis > 0) {
            shape = std::make_unique<btCapsuleShape>(form.radius, 2 * form.halfAxis);
        } else {
            shape = std::make_unique<btSphereShape>(form.radius);
        }
    }

    void MakeTriangles() {
        // Each collider makes its own copy and tree of its mesh's triangles, however many share the mesh, in the
        // frame after a script gave it: weighed first, and left without a surface while the process has no room.
        const std::size_t count = form.mesh ? form.mesh->Indices().size() / 3 : 0;
        if (!ProcessMemory::Fits(count * kBytesPerTriangle)) {
            if (!std::exchange(refusalLogged, true)) {
                base::LogWarning("{0}: the process has no room for the {1} triangles of the mesh collider",
                                 collider ? collider->Name() : std::string(), count);
            }
            return;
        }
        const std::vector<Vector3> corners = form.Triangles();
        if (corners.empty() || !std::ranges::all_of(corners, IsInWorld)) return;
        triangles = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            triangles->addTriangle(ToBullet(corners[i]), ToBullet(corners[i + 1]), ToBullet(corners[i + 2]));
        }
        constexpr std::size_t kMostQuantized = 3 << 21;
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), corners.size() < kMostQuantized);
    }

    /// What the copy of one triangle and its part of the tree take: its corners, twice, and two nodes of the tree.
    static constexpr std::size_t kBytesPerTriangle = 256;

    Collider* collider = nullptr;
    bool refusalLogged = false;
    Handle<RigidBody> body;
    /// Its place among the colliders with a body, or -1.
    std::ptrdiff_t bodySlot = -1;
    ColliderShape form;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

/// Where a ray from outside first enters a capsule (a sphere when its half axis is 0), exactly. Bullet's convex casts
/// stop within a tolerance of the rounded surface that leaves their hits on a capsule up to a radius and more off, and
/// lets rays that pass through its lower half miss it altogether. The sums run in double precision, which a ray that
/// starts far away needs: the squares of its distance cancel down to the square of the radius.
class CapsuleRay {
public:
    /// The ray and the capsule's axis, along y, in the capsule's own frame.
    CapsuleRay(const btVector3& origin, const btVector3& direction, double radius, double halfAxis)
        : m_origin{origin.x(), origin.y(), origin.z()},
          m_direction{direction.x(), direction.y(), direction.z()},
          m_radius(radius),
          m_halfAxis(halfAxis) {
        const double length = std::sqrt(Dot(m_direction, m_direction));
        for (double& axis : m_direction) axis /= length;
    }

    bool StartsInside() const {
        Point beside = m_origin;
        beside[1] -= std::clamp(beside[1], -m_halfAxis, m_halfAxis);
        return Dot(beside, beside) < m_radius * m_radius;
    }

    /// The distance to the surface along the ray, if it reaches it: the nearest entry into either end or the side.
    std::optional<double> Entry() const {
        std::optional<double> nearest;
        for (const std::optional<double> distance : {EndEntry(-m_halfAxis), EndEntry(m_halfAxis), SideEntry()}) {
            if (distance && (!nearest || *distance < *nearest)) nearest = distance;
        }
        return nearest;
    }

    /// Outward at the point that lies `distance` along the ray.
    btVector3 Normal(double distance) const {
        Point out;
        for (int axis = 0; axis < 3; ++axis) out[axis] = m_origin[axis] + distance * m_direction[axis];
        out[1] -= std::clamp(out[1], -m_halfAxis, m_halfAxis);
        return btVector3(btScalar(out[0]), btScalar(out[1]), btScalar(out[2])).normalized();
    }

private:
    using Point = std::array<double, 3>;

    static double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

    /// The sphere around the end of the axis at height `y`.
    std::optional<double> EndEntry(double y) const {
        const Point offset{m_origin[0], m_origin[1] - y, m_origin[2]};
        const double b = Dot(offset, m_direction);
        const double square = b * b - (Dot(offset, offset) - m_radius * m_radius);
        if (square < 0) return std::nullopt;
        const double distance = -b - std::sqrt(square);
        return distance >= 0 ? std::optional(distance) : std::nullopt;
    }

    std::optional<double> SideEntry() const {
        const double dx = m_direction[0], dz = m_direction[2], ox = m_origin[0], oz = m_origin[2];
        const double a = dx * dx + dz * dz;
        if (a < 1e-12) return std::nullopt;
        const double b = ox * dx + oz * dz, c = ox * ox + oz * oz - m_radius * m_radius;
        const double square = b * b - a * c;
        if (square < 0) return std::nullopt;
        const double distance = (-b - std::sqrt(square)) / a;
        const double y = m_origin[1] + distance * m_direction[1];
        return distance >= 0 && std::abs(y) <= m_halfAxis ? std::optional(distance) : std::nullopt;
    }

    Point m_origin;
    Point m_direction;
    double m_radius;
    double m_halfAxis;
};

const Proxy& ProxyOf(const btBroadphaseProxy& entry) {
    return *static_cast<const Proxy*>(static_cast<const btCollisionObject*>(entry.m_clientObject));
}

/// Tests each collider along a ray on its own, which gives one hit for each.
class RayVisitor final : public btBroadphaseRayCallback {
public:
    RayVisitor(const Ray& ray, float length, LayerMask layers, std::vector<RayHit>& hits, std::size_t most)
        : from(ToBullet(ray.origin)),
          to(from + ToBullet(ray.direction) * length),
          m_ray(ray),
          m_length(length),
          m_layers(layers),
          m_hits(hits),
          m_first(hits.size()),
          m_most(most) {
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1.0 / ray.direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = length;
    }

    /// Whether it left hits out.
    bool Cut() const { return m_cut; }

    bool process(const btBroadphaseProxy* entry) override {
        // Scripts make the colliders, and may line up more than any query could test in a call's time.
        constexpr std::size_t kVisitsBetweenChecks = 1024;
        if (++m_visits % kVisitsBetweenChecks == 0) CallDeadline::Check();
        const Proxy& proxy = ProxyOf(*entry);
        if (!m_layers.Contains(proxy.collider->Object()->Layer())) return true;

        if (proxy.form.kind == ColliderShape::Kind::Capsule) {
            CastOnCapsule(proxy);
            return true;
        }
        // The test is more exact on a short ray, so it ends just behind the collider.
        const btScalar length = std::min<btScalar>(
            m_length, from.distance(entry->m_aabbMin) + entry->m_aabbMin.distance(entry->m_aabbMax) + 1);
        const btVector3 end = from + ToBullet(m_ray.direction) * length;
        btCollisionWorld::ClosestRayResultCallback result(from, end);
        result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        const btQuaternion unturned = btQuaternion::getIdentity();
        btCollisionWorld::rayTestSingle(btTransform(unturned, from), btTransform(unturned, end),
                                        const_cast<Proxy*>(&proxy), proxy.shape.get(), proxy.getWorldTransform(),
                                        result);
        if (result.hasHit() && result.m_closestHitFraction > 0) {
            Keep({proxy.collider, FromBullet(result.m_hitPointWorld), FromBullet(result.m_hitNormalWorld).Normalized(),
                  static_cast<float>(result.m_closestHitFraction * length)});
        }
        return true;
    }

    const btVector3 from;
    const btVector3 to;

private:
    void CastOnCapsule(const Proxy& proxy) {
        const btTransform& place = proxy.getWorldTransform();
        const btTransform back = place.inverse();
        const CapsuleRay ray(back(from), back.getBasis() * ToBullet(m_ray.direction), proxy.form.radius,
                             proxy.form.halfAxis);
        if (ray.StartsInside()) return;
        const std::optional<double> distance = ray.Entry();
        if (!distance || *distance > m_length) return;
        const btVector3 point = from + ToBullet(m_ray.direction) * static_cast<btScalar>(*distance);
        Keep({proxy.collider, FromBullet(point), FromBullet(place.getBasis() * ray.Normal(*distance)),
              static_cast<float>(*distance)});
    }

    /// Past the bound the hits are a heap with the furthest on top, which a nearer one replaces.
    void Keep(const RayHit& hit) {
        const auto further = [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; };
        const auto begin = m_hits.begin() + static_cast<std::ptrdiff_t>(m_first);
        if (m_hits.size() - m_first < m_most) {
            m_hits.push_back(hit);
            if (m_hits.size() - m_first == m_most) std::make_heap(begin, m_hits.end(), further);
            return;
        }
        m_cut = true;
        if (m_most == 0 || !(hit.distance < begin->distance)) return;
        std::pop_heap(begin, m_hits.end(), further);
        m_hits.back() = hit;
        std::push_heap(begin, m_hits.end(), further);
    }

    Ray m_ray;
    float m_length;
    LayerMask m_layers;
    std::vector<RayHit>& m_hits;
    std::size_t m_first;
    std::size_t m_most;
    std::size_t m_visits = 0;
    bool m_cut = false;
};

/// Finds what one collider with a body touches.
class OverlapVisitor final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapVisitor(const Proxy& own, std::vector<CollisionWorld::Overlap>& overlaps, std::size_t most,
                   std::size_t& pairsLeft)
        : m_own(own), m_overlaps(overlaps), m_most(most), m_pairsLeft(pairsLeft) {}

    /// Whether it passed over a candidate because the list was full.
    bool Stopped() const { return m_stopped; }
    /// Whether it passed over a candidate because the step had visited all the pairs that it may.
    bool OutOfPairs() const { return m_outOfPairs; }

    bool needsCollision(btBroadphaseProxy* entry) const override {
        const Proxy& other = ProxyOf(*entry);
        // Past a bound only the broad phase's boxes are met, and no shape is tested.
        if (m_overlaps.size() >= m_most) return !(m_stopped = true);
        if (m_pairsLeft == 0) return !(m_outOfPairs = true);
        --m_pairsLeft;
        if (other.body == m_own.body || !(m_own.collider->IsTrigger() || other.collider->IsTrigger())) return false;
        // Two bodies both look for overlaps, and the older one reports theirs.
        return !other.body || IsOlderThan(other);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const auto* other =
            static_cast<const Proxy*>((a->getCollisionObject() == &m_own ? b : a)->getCollisionObject());
        if (point.getDistance() > 0 || std::exchange(m_reported, other) == other) return 0;
        if (IsOlderThan(*other)) {
            m_overlaps.push_back({m_own.collider, other->collider});
        } else {
            m_overlaps.push_back({other->collider, m_own.collider});
        }
        return 0;
    }

private:
    bool IsOlderThan(const Proxy& other) const { return m_own.collider->InstanceId() < other.collider->InstanceId(); }

    const Proxy& m_own;
    const Proxy* m_reported = nullptr;
    std::vector<CollisionWorld::Overlap>& m_overlaps;
    std::size_t m_most;
    std::size_t& m_pairsLeft;
    mutable bool m_stopped = false;
    mutable bool m_outOfPairs = false;
};

}  // namespace

struct CollisionWorld::State {
    // Overlaps are asked for when needed, so the broad phase keeps no pairs.
    State() { broadphase.m_deferedcollide = true; }

    void Withdraw(Proxy& proxy) {
        if (proxy.getBroadphaseHandle()) world.removeCollisionObject(&proxy);
        if (std::exchange(proxy.body, {}).Id() != EntityId{}) Unlist(proxy);
    }

    // By its slot, since scripts may make and destroy bodies by the thousand at once.
    void Unlist(Proxy& proxy) {
        if (proxy.bodySlot < 0) return;
        Proxy* const last = withBody.back();
        withBody[proxy.bodySlot] = last;
        last->bodySlot = proxy.bodySlot;
        withBody.pop_back();
        proxy.bodySlot = -1;
    }

    void Update(Collider& collider) {
        Proxy& proxy = proxies[&collider];
        proxy.collider = &collider;
        const Transform& transform = *collider.GetTransform();
        const ColliderShape form = collider.Shape();
        const Vector3 center = transform.TransformPoint(form.center);
        if (!IsInWorld(center) || !IsInWorld(form.extents) || !IsInWorld({form.radius, form.halfAxis, 0})) {
            base::LogError("{0}: the collider's place or size is out of range", collider.Name());
            Withdraw(proxy);
            return;
        }
        if (!proxy.shape || form != proxy.form) {
            Withdraw(proxy);
            proxy.Reshape(form);
            if (!proxy.shape) return;
        }

        const Quaternion turn = transform.Rotation();
        proxy.setWorldTransform(
            btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w).normalized(), ToBullet(center)));
        if (proxy.getBroadphaseHandle()) {
            world.updateSingleAabb(&proxy);
        } else {
            world.addCollisionObject(&proxy);
            ++addedSinceBalancing;
        }
        SetBody(proxy, collider.Body());
    }

    void SetBody(Proxy& proxy, Handle<RigidBody> body) {
        if (std::exchange(proxy.body, body) == body) return;
        Unlist(proxy);
        if (!body) return;
        proxy.bodySlot = std::ssize(withBody);
        withBody.push_back(&proxy);
    }

    /// Scenes list their colliders in rows, which grows a lopsided tree.
    void BalanceIfGrown() {
        constexpr int kFewest = 32;
        if (addedSinceBalancing < std::max(kFewest, world.getNumCollisionObjects() / 2)) return;
        addedSinceBalancing = 0;
        for (btDbvt& tree : broadphase.m_sets) tree.optimizeTopDown(4);
    }

    // Before the world, whose end still looks at them.
    std::unordered_map<const Collider*, Proxy> proxies;
    std::vector<Proxy*> withBody;
    int addedSinceBalancing = 0;

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

CollisionWorld::CollisionWorld() : m_state(std::make_unique<State>()) {}
CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::Refresh(Collider& collider) {
    if (!std::exchange(collider.m_changed, true)) m_changed.emplace_back(&collider);
}

void CollisionWorld::Remove(Collider& collider) {
    const auto found = m_state->proxies.find(&collider);
    if (found == m_state->proxies.end()) return;
    m_state->Withdraw(found->second);
    m_state->proxies.erase(found);
}

void CollisionWorld::CarryOverChanges() {
    for (const Handle<Collider> collider : m_changed) {
        if (!collider) continue;
        collider->m_changed = false;
        if (collider->IsActiveAndEnabled()) m_state->Update(*collider);
    }
    m_changed.clear();
    m_state->BalanceIfGrown();
}

bool CollisionWorld::Cast(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RayHit>& hits,
                          std::size_t most) {
    CarryOverChanges();
    RayVisitor visitor(ray, std::min(maxDistance, kWorldSize), layers, hits, most);
    m_state->broadphase.rayTest(visitor.from, visitor.to, visitor);
    return !visitor.Cut();
}

CollisionWorld::Search CollisionWorld::FindTriggerOverlaps(std::vector<Overlap>& overlaps, std::size_t most,
                                                           std::size_t mostPairs) {
    CarryOverChanges();
    std::size_t pairsLeft = mostPairs;
    for (Proxy* proxy : m_state->withBody) {
        if (pairsLeft == 0) return {.pairsFull = true};
        --pairsLeft;
        OverlapVisitor visitor(*proxy, overlaps, most, pairsLeft);
        m_state->world.contactTest(proxy, visitor);
        if (visitor.Stopped() || visitor.OutOfPairs()) return {visitor.Stopped(), visitor.OutOfPairs()};
    }
    return {};
}

}  // namespace rivod::engine
