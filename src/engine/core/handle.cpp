/*
 * Keeps the slot table through which handles find entities. An entity takes a slot when
 * constructed; Retire empties it and raises its generation, so older ids stop matching. Assets
 * share only the instance id counter and charge host memory.
 */
#include "engine/core/handle.h"

#include "engine/core/asset.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

// Slot 0 never holds an entity, so an empty handle needs no test of its own.
detail::EntitySlot noSlots{nullptr, 0};
std::vector<detail::EntitySlot> slots{noSlots};
std::vector<std::uint32_t> freeSlots;
int lastInstanceId = 0;

}  // namespace

detail::EntitySlot* detail::entitySlots = &noSlots;

int detail::NextInstanceId() {
    return ++lastInstanceId;
}

Entity::Entity() : m_instanceId(detail::NextInstanceId()) {
    if (freeSlots.empty()) {
        freeSlots.push_back(static_cast<std::uint32_t>(slots.size()));
        slots.push_back({nullptr, 1});
        // Growing the vector may move its data, so the pointer that handles read must follow.
        detail::entitySlots = slots.data();
    }
    m_id.index = freeSlots.back();
    freeSlots.pop_back();
    m_id.generation = slots[m_id.index].generation;
    slots[m_id.index].entity = this;
}

Entity::~Entity() {
    Retire();
}

int Entity::LiveCount() {
    // Slot 0 is left out.
    return static_cast<int>(slots.size() - 1 - freeSlots.size());
}

void Entity::Retire() {
    detail::EntitySlot& slot = slots[m_id.index];
    // The destructor calls this again after an earlier Retire, when the slot may already belong to
    // another entity.
    if (slot.entity != this) return;
    slot = {nullptr, slot.generation + 1};
    freeSlots.push_back(m_id.index);
}

void Entity::TakeIdentityOf(Entity& other) {
    std::swap(m_id, other.m_id);
    std::swap(m_instanceId, other.m_instanceId);
    slots[m_id.index].entity = this;
    slots[other.m_id.index].entity = &other;
}

Asset::Asset() : m_instanceId(detail::NextInstanceId()), m_charge(HostMemory::Take(kOverhead)) {}

Asset::Asset(const Asset& other)
    : enable_shared_from_this(),
      m_name(other.m_name),
      m_instanceId(detail::NextInstanceId()),
      m_charge(HostMemory::Take(kOverhead + other.m_name.size())) {}

void Asset::Destroy() {
    // Marked before OnDestroy, so a nested or repeated call returns at once.
    if (std::exchange(m_destroyed, true)) return;
    OnDestroy();
    m_charge.Release();
}

}  // namespace rivod::engine
