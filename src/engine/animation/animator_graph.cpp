/*
 * Turns the JSON of a graph into states whose transitions refer to states and parameters by index.
 * The constructor reads everything into plain records, then checks and adds the states, and only
 * then resolves the transitions, because one may lead to a state further down the list. Content
 * that does not fit throws, so no half-built graph gets out. LoadGraph serves a whole file, while
 * the field reader at the end serves a field that holds a graph or refers to one.
 */
#include "engine/animation/animator_graph.h"

#include "engine/assets/asset_kind.h"
#include "engine/assets/bundle.h"

namespace rivod::engine {
namespace {

// A transition as it is written, with names where the finished one has indices.
struct TransitionRecord {
    static void Describe(Fields<TransitionRecord>& fields) {
        fields.Add("to", &TransitionRecord::to)
            .Add("when", &TransitionRecord::when)
            .Add("exitTime", &TransitionRecord::exitTime)
            .Add("duration", &TransitionRecord::duration);
    }

    std::string to;
    // Maps parameter names to the values they must have, as in {"moving": true, "hurt": false}.
    // The default is an empty object, so that Resolve can walk it when the file gives none.
    base::Json when = base::Json::Object{};
    /// Negative when the file gives none.
    float exitTime = -1;
    float duration = 0;
};

struct StateRecord {
    static void Describe(Fields<StateRecord>& fields) {
        fields.Add("name", &StateRecord::name)
            .Add("clip", &StateRecord::clip)
            .Add("speed", &StateRecord::speed)
            .Add("transitions", &StateRecord::transitions);
    }

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::vector<TransitionRecord> transitions;
};

struct GraphRecord {
    static void Describe(Fields<GraphRecord>& fields) {
        fields.Add("parameters", &GraphRecord::parameters).Add("states", &GraphRecord::states);
    }

    std::vector<std::string> parameters;
    std::vector<StateRecord> states;
};

// The graph must already hold all its states and parameters, since the names are looked up in it.
AnimatorGraph::Transition Resolve(const TransitionRecord& record, const AnimatorGraph& graph) {
    const std::optional<int> target = graph.FindState(record.to);
    if (!target) throw base::Error("a transition leads to the unknown state \"{0}\"", record.to);
    AnimatorGraph::Transition transition{*target, {}, record.exitTime, record.duration};
    for (const auto& [name, value] : record.when.AsObject()) {
        const std::optional<int> parameter = graph.FindParameter(name);
        if (!parameter) throw base::Error("a transition waits for the unknown parameter \"{0}\"", name);
        transition.conditions.push_back({*parameter, value.AsBool()});
    }
    // Without conditions the state plays through once before it is left, so {"to": "Idle"} gets 1.
    // With conditions they alone decide, so {"to": "Run", "when": {"moving": true}} gets 0, which
    // Animator treats as due at once.
    if (record.exitTime < 0) transition.exitTime = transition.conditions.empty() ? 1 : 0;
    return transition;
}

std::vector<std::shared_ptr<Asset>> LoadGraph(const AssetSource& source) {
    return {std::make_shared<AnimatorGraph>(base::Json::Parse(source.bytes), source.context)};
}

}  // namespace

float AnimatorGraph::State::Length() const {
    // A 2 s clip at speed 2 lasts 1 s; a state without a clip at speed 0.5 lasts 2 s. The
    // constructor refuses a speed of 0, so this does not divide by it.
    return (clip ? clip->Length() : 1) / speed;
}

AnimatorGraph::AnimatorGraph(const base::Json& json, ReadContext& context) {
    GraphRecord record;
    ReadValue(record, json, context);
    if (record.states.empty()) throw base::Error("an animator graph needs a state");
    // Must come before the transitions are resolved, because FindParameter searches this list.
    m_parameters = std::move(record.parameters);
    for (const StateRecord& state : record.states) {
        // Searches the states added so far, so the second of two equal names is the one that
        // fails. Transitions and Animator::Play find states by name and need it to be unique.
        if (FindState(state.name)) throw base::Error("there are two states named \"{0}\"", state.name);
        // Written as a negation so that NaN is refused too.
        if (!(state.speed > 0)) throw base::Error("the speed of state \"{0}\" must be above 0", state.name);
        m_states.push_back({state.name, state.clip, state.speed});
    }
    // The loop above added one state for each record in the same order, so one index fits both
    // lists.
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        for (const TransitionRecord& transition : record.states[i].transitions) {
            m_states[i].transitions.push_back(Resolve(transition, *this));
        }
    }
}

std::optional<int> AnimatorGraph::FindState(std::string_view name) const {
    const auto found = std::ranges::find(m_states, name, &State::name);
    return found == m_states.end() ? std::nullopt : std::optional<int>(found - m_states.begin());
}

std::optional<int> AnimatorGraph::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(m_parameters, name);
    return found == m_parameters.end() ? std::nullopt : std::optional<int>(found - m_parameters.begin());
}

void FieldKind<std::shared_ptr<AnimatorGraph>>::Read(std::shared_ptr<AnimatorGraph>& graph, const base::Json& json,
                                                     ReadContext& context) {
    if (json.IsObject()) {
        graph = std::make_shared<AnimatorGraph>(json, context);
        return;
    }
    // The cast checks nothing itself; IsKind is passed along to the lookup for that. Null clears
    // the field.
    graph = json.IsNull()
                ? nullptr
                : std::static_pointer_cast<AnimatorGraph>(context.FindAsset(json.AsString(), &IsKind<AnimatorGraph>));
}

RIVOD_ASSET_KIND("AnimatorGraph", {".animator"}, LoadGraph, nullptr, &AssetKind::DeclaredByJson);

}  // namespace rivod::engine
