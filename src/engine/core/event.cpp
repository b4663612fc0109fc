/*
 * Delivers an event to the component or object that a listener targets, and logs an error when the
 * method isn't found there.
 */
#include "engine/core/event.h"

#include "engine/core/scene_object.h"

namespace rivod::engine {

void PersistentListener::Describe(Fields<PersistentListener>& fields) {
    fields.Add("target", &PersistentListener::target)
        .Add("method", &PersistentListener::method)
        .Add("argument", &PersistentListener::argument);
}

void PersistentListener::Invoke(const base::Json& eventArgument) const {
    // The listener's own argument wins; the event's is used only when that is null.
    const base::Json& given = argument.IsNull() ? eventArgument : argument;
    // Stays true when the target resolves to neither kind, so nothing is logged then.
    bool received = true;
    if (const auto component = target.As<Component>()) {
        received = component->CallMethod(method, given);
    } else if (const auto object = target.As<SceneObject>()) {
        if (method == "SetActive") return object->SetActive(given.AsBool());
        received = object->SendMessage(method, given);
    }
    if (!received) base::LogError("a listener's target has no method {0}", method);
}

}  // namespace rivod::engine
