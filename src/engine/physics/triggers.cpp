#include "engine/physics/triggers.h"

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/physics/rigid_body.h"

namespace rivod::engine {
namespace {

using Overlap = CollisionWorld::Overlap;
using Event = void (TriggerListener::*)(Handle<Collider>);

bool IsLive(const Overlap& overlap) {
    return overlap.first && overlap.second && overlap.first->IsActiveAndEnabled() &&
           overlap.second->IsActiveAndEnabled();
}

bool Holds(const std::vector<Overlap>& overlaps, const Overlap& wanted) {
    return std::ranges::any_of(overlaps, [&](const Overlap& overlap) {
        return overlap.first == wanted.first && overlap.second == wanted.second;
    });
}

void Tell(Handle<Collider> collider, Event event, Handle<Collider> other) {
    if (!collider) return;
    const Handle<RigidBody> body = collider->Body();
    const Handle<SceneObject> own = collider->Object();
    for (const Handle<SceneObject> object : {own, body && body->Object() != own ? body->Object() : nullptr}) {
        if (!object) continue;
        object->ForEachComponent<TriggerListener>([&](TriggerListener& listener) {
            if (object && other) base::Guarded([&] { (listener.*event)(other); });
        });
    }
}

void TellBoth(const Overlap& overlap, Event event) {
    if (!IsLive(overlap)) return;
    Tell(overlap.first, event, overlap.second);
    Tell(overlap.second, event, overlap.first);
}

}  // namespace

Triggers::Triggers() {
    Runtime::Current().AddSystem(Phase::Physics, [this] { Step(); });
}

void Triggers::Step() {
    std::swap(m_previous, m_current);
    m_current.clear();
    Service<CollisionWorld>().FindTriggerOverlaps(m_current);
    for (const Overlap& overlap : m_previous) {
        if (!Holds(m_current, overlap)) TellBoth(overlap, &TriggerListener::OnTriggerExit);
    }
    for (const Overlap& overlap : m_current) {
        TellBoth(overlap,
                 Holds(m_previous, overlap) ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter);
    }
}

}  // namespace rivod::engine
