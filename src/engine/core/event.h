#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/log.h"
#include "engine/core/fields.h"

namespace rivod::engine {

/// A listener set in a template: {"target": "../Panel", "method": "Close", "argument": 3}. The method is one that a
/// component of the target lists in its Describe, or "SetActive". Without an argument it gets the event's own.
struct PersistentListener {
    static void Describe(Fields<PersistentListener>& fields);
    void Invoke(const base::Json& eventArgument) const;

    Handle<Entity> target;
    std::string method;
    base::Json argument;
};

/// The callback type of engine events.
struct UIActionTag;
template <class... Arguments>
using UIAction = base::Delegate<void(Arguments...), UIActionTag>;

/// An event that both templates and code listen to. Listeners run in order and may be removed while they run.
/// As a field it is the list of its persistent listeners; a clone gets only those.
template <class... Arguments>
class Event {
public:
    using Listener = UIAction<Arguments...>;

    Event() = default;
    Event(const Event& other) : m_persistent(other.m_persistent) {}
    Event& operator=(const Event& other) {
        m_persistent = other.m_persistent;
        return *this;
    }

    void AddListener(const Listener& listener) { m_listeners += listener; }
    void RemoveListener(const Listener& listener) { m_listeners -= listener; }
    /// Keeps those set in the template.
    void RemoveAllListeners() { m_listeners = nullptr; }

    void Invoke(Arguments... arguments) const {
        const Listener listeners = m_listeners;
        if (!m_persistent.empty()) {
            const base::Json argument = AsJson(arguments...);
            for (const PersistentListener& listener : std::vector(m_persistent)) listener.Invoke(argument);
        }
        listeners(arguments...);
    }

private:
    friend struct FieldKind<Event>;

    static base::Json AsJson([[maybe_unused]] const Arguments&... arguments) {
        if constexpr (sizeof...(Arguments) == 1 && (std::constructible_from<base::Json, Arguments> && ...)) {
            return base::Json(arguments...);
        } else {
            return {};
        }
    }

    std::vector<PersistentListener> m_persistent;
    Listener m_listeners;
};

template <class... Arguments>
struct FieldKind<Event<Arguments...>> {
    static void Read(Event<Arguments...>& event, const base::Json& json, ReadContext& context) {
        ReadValue(event.m_persistent, json, context);
    }
    static void Remap(Event<Arguments...>& event) {
        FieldKind<std::vector<PersistentListener>>::Remap(event.m_persistent);
    }
};

}  // namespace rivod::engine
