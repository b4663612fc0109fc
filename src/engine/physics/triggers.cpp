/*
 * Turns the overlaps found in each physics step into enter, stay and exit calls. Step holds this
 * step's and the last step's overlaps, both as lists to walk and as sets of id pairs to look up,
 * and compares the two. TellBoth and Tell check the handles again before they call, because an
 * earlier listener may have disabled or destroyed a collider that is still in the lists.
 */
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

void Tell(Handle<Collider> collider, Event event, Handle<Collider> other) {
    if (!collider) return;
    const Handle<RigidBody> body = collider->Body();
    const Handle<SceneObject> own = collider->Object();
    // When the body sits on the collider's own object the second entry is null, so that object is
    // not told twice.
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

std::size_t Triggers::PairHash::operator()(const Pair& pair) const {
    const auto word = [](EntityId id) { return static_cast<std::uint64_t>(id.index) << 32 | id.generation; };
    // Multiplying only one side makes order count: a plain xor would hash (a, b) like (b, a), and
    // a pair of equal ids to the same value whatever the id.
    return std::hash<std::uint64_t>()(word(pair.first) * 0x9e3779b97f4a7c15ull ^ word(pair.second));
}

void Triggers::Step() {
    // The swap must come before the clearing: it saves the last step's result and leaves the older
    // one's storage to be refilled.
    std::swap(m_previous, m_current);
    std::swap(m_previousPairs, m_currentPairs);
    m_current.clear();
    m_currentPairs.clear();
    const CollisionWorld::Search search =
        Service<CollisionWorld>().FindTriggerOverlaps(m_current, kMostOverlaps, kMostPairs);
    if (search.overlapsFull && !m_full) {
        base::LogError("more than {0} triggers overlap at once: the listeners of the rest are not told", kMostOverlaps);
    }
    if (search.pairsFull && !m_crowded) {
        base::LogError(
            "more than {0} pairs of colliders lie close together: a step looks at no more of them, and the "
            "listeners of the triggers among the rest are not told",
            kMostPairs);
    }
    m_full = search.overlapsFull;
    m_crowded = search.pairsFull;
    // Pairs compare in order, so an overlap counts as the same one only while its two colliders
    // come in the same order in both steps.
    for (const Overlap& overlap : m_current) m_currentPairs.insert({overlap.first.Id(), overlap.second.Id()});
    // If the last step held AB and AC and this one holds AC and AD, AB gets an exit here; then AC
    // gets a stay and AD an enter below. Exits are thus told before the other events.
    for (const Overlap& overlap : m_previous) {
        if (!m_currentPairs.contains({overlap.first.Id(), overlap.second.Id()})) {
            TellBoth(overlap, &TriggerListener::OnTriggerExit);
        }
    }
    for (const Overlap& overlap : m_current) {
        const bool stays = m_previousPairs.contains({overlap.first.Id(), overlap.second.Id()});
        TellBoth(overlap, stays ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter);
    }
}

}  // namespace rivod::engine
