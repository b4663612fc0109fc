/*
 * Keeps the table that finds component classes by name or C++ type, and carries out what a
 * component asks of its surroundings. Classes enter the table from static initialisers, through
 * RIVOD_COMPONENT. A component reaches its name and transform through its object, and leaves
 * routines and delayed calls to the scheduler.
 */
#include "engine/core/component.h"

#include "base/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// Filled before main, and then only read.
std::map<std::string_view, const ComponentType*>& Registry() {
    // Built on first use, as registrations in other source files may run before this file's own
    // statics. The keys are views, so the names must outlive the table.
    static std::map<std::string_view, const ComponentType*> types;
    return types;
}

}  // namespace

RIVOD_COMPONENT(Transform, "HostEngine.Transform");

bool ComponentType::Register(const ComponentType& type, std::string_view name) {
    type.m_name = name;
    // A name already taken keeps its first class, and the result is false.
    return Registry().emplace(name, &type).second;
}

std::size_t ComponentType::Cost() const {
    return HostMemory::kEntityOverhead + m_size;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

const ComponentType* ComponentType::Find(const std::type_info& type) {
    for (const auto& [name, registered] : Registry()) {
        // Matches the exact class only, not a subclass of a registered one.
        if (*registered->m_info == type) return registered;
    }
    return nullptr;
}

std::vector<const ComponentType*> ComponentType::All() {
    std::vector<const ComponentType*> all;
    for (const auto& [name, type] : Registry()) all.push_back(type);
    return all;
}

Component::~Component() = default;

Handle<Transform> Component::GetTransform() const {
    return m_object->m_transform;
}

const std::string& Component::Name() const {
    return m_object->Name();
}

std::shared_ptr<void> Component::Pin() const {
    return m_object->Pin();
}

void Component::SetEnabled(bool enabled) {
    // Writing the current value does nothing; without an object, only the flag is kept.
    if (std::exchange(m_enabled, enabled) != enabled && m_object) World::Get().Synchronise(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (m_dying || !m_object->ActiveInHierarchy()) {
        base::LogError("a routine can't start on {0}, which is inactive", Name());
        return {};
    }
    return Scheduler::Get().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Scheduler::Get().Stop(*this, id);
}

void Component::StopAllRoutines() {
    Scheduler::Get().MarkAllStopped(*this);
    Scheduler::Get().Sweep();
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return Scheduler::Get().IsRunning(id);
}

DelayedCallId Component::CallLater(float delay, std::function<void()> call, float interval) {
    return Scheduler::Get().CallLater(*this, delay, std::move(call), interval);
}

void Component::CancelCall(DelayedCallId id) {
    Scheduler::Get().CancelCalls(*this, id);
}

void Component::CancelAllCalls() {
    Scheduler::Get().CancelCalls(*this, std::nullopt);
}

bool Component::IsCallPending(DelayedCallId id) const {
    return Scheduler::Get().IsPending(id);
}

bool Component::CallMethod(std::string_view method, const base::Json& argument) {
    // The cast yields the address of the most derived object, which can differ from `this` under
    // multiple inheritance.
    return m_type->Fields().Call(dynamic_cast<void*>(this), method, argument);
}

void Component::WatchTransform() {
    m_watchesTransform = true;
    if (!m_object) return;
    m_object->m_watched = true;
    World::NoteWatchers(*m_object);
}

void Component::MarkIdle(Pass pass) {
    // The bit is the class's, not this component's: kUpdate is 1, so it sets 1 << 1 = 2. An
    // override that calls the base version would mark its whole class.
    m_type->m_idlePasses |= 1u << pass;
    World::Get().Delist(*this, pass);
}

}  // namespace rivod::engine
