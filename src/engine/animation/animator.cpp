/*
 * Plays one state of a graph at a time and cross-fades to the next. Advance does the frame's work:
 * it looks for a transition only while none is running, moves the current and the incoming state
 * on, hands their clips with their weights to the blender and applies the result. SetBool, Play
 * and SetSpeed pose nothing themselves; they change what the next Advance reads. m_parameters runs
 * parallel to the graph's parameter list and the state numbers index its state list, so a change
 * of graph must be followed by Reset.
 */
#include "engine/animation/animator.h"

#include "base/log.h"
#include "engine/animation/pose_blender.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {
namespace {

/// Keeps the progress of a state without length finite.
constexpr float kShortestState = 1e-4f;

}  // namespace

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("graph", &Animator::m_graph).Add("speed", &Animator::m_speed);
}

// Reading fills m_graph directly, past SetGraph, so the parameter list gets its size here; without
// it SetBool would index past the end.
void Animator::OnAfterRead() {
    Reset();
}

void Animator::OnDisable() {
    if (!Object()->ActiveInHierarchy()) Reset();
}

void Animator::SetGraph(std::shared_ptr<AnimatorGraph> graph) {
    m_graph = std::move(graph);
    Reset();
}

// The fade times may stay as they are: they are read only while m_next is set, and StartTransition
// sets them along with it.
void Animator::Reset() {
    m_parameters.assign(m_graph ? m_graph->Parameters().size() : 0, false);
    m_current = {};
    m_next.reset();
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (const std::optional<int> index = m_graph ? m_graph->FindParameter(parameter) : std::nullopt) {
        m_parameters[*index] = value;
    } else {
        base::LogWarning("{0}: the animator has no parameter \"{1}\"", Name(), parameter);
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    const std::optional<int> index = m_graph ? m_graph->FindParameter(parameter) : std::nullopt;
    return index && m_parameters[*index];
}

AnimatorStateInfo Animator::CurrentState() const {
    if (!m_graph) return {};
    const AnimatorGraph::State& state = m_graph->States()[m_current.state];
    return {state.name, state.Length(), static_cast<float>(m_current.progress)};
}

bool Animator::IsInState(std::string_view name) const {
    return m_graph && m_graph->States()[m_current.state].name == name;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const std::optional<int> index = m_graph ? m_graph->FindState(state) : std::nullopt;
    if (!index) {
        base::LogWarning("{0}: the animator has no state \"{1}\"", Name(), state);
        return;
    }
    // Also drops a running fade. The stretch that Run next searches for events begins at this
    // progress, not at the old one.
    m_current = {*index, IsFinite(normalizedTime) ? normalizedTime : 0};
    m_next.reset();
}

void Animator::SetSpeed(float speed) {
    if (AcceptsFinite(Name(), "speed", speed)) m_speed = speed;
}

void Animator::Advance(float seconds) {
    if (!m_graph || m_speed == 0) return;
    seconds *= m_speed;
    if (!m_next) StartTransition();
    if (m_next) {
        // A negative speed plays the clips backwards, but the fade still moves forward.
        m_fadeTime += std::abs(seconds);
        // With a duration of 0.25 s and steps of 0.1 s, the incoming weight is 0.4, then 0.8, and
        // the third step ends the fade. A duration of 0 ends it in the frame it starts, so the
        // division below never sees 0.
        if (m_fadeTime >= m_fadeDuration) m_current = *std::exchange(m_next, std::nullopt);
    }

    const float faded = m_next ? m_fadeTime / m_fadeDuration : 0;
    Run(m_current, seconds);
    Blend(m_current, 1 - faded);
    if (m_next) {
        Run(*m_next, seconds);
        Blend(*m_next, faded);
    }
    Blender().Apply();
}

void Animator::StartTransition() {
    const auto holds = [this](const AnimatorGraph::Condition& condition) {
        return m_parameters[condition.parameter] == condition.value;
    };
    for (const AnimatorGraph::Transition& transition : m_graph->States()[m_current.state].transitions) {
        // Strictly past the exit time, so that an event at the clip's end is sent first.
        const bool due = transition.exitTime <= 0 || m_current.progress > transition.exitTime;
        // Without conditions all_of is true, and the exit time alone decides. Progress is not
        // wrapped, so at forward speed a transition that is due at 0.8 is still due at 1.3.
        if (!due || !std::ranges::all_of(transition.conditions, holds)) continue;
        m_next = Playing{transition.target};
        m_fadeTime = 0;
        m_fadeDuration = transition.duration;
        return;
    }
}

void Animator::Run(Playing& playing, float seconds) {
    const AnimatorGraph::State& state = m_graph->States()[playing.state];
    const double from = playing.progress;
    // Length already contains the state's speed. A 2 s clip at speed 2 gives 1 s, so a step of 0.5
    // s adds 0.5 to the progress, which is 1 s of the clip.
    playing.progress += static_cast<double>(seconds) / std::max(state.Length(), kShortestState);
    if (!state.clip) return;
    const double length = std::max(state.clip->Length(), kShortestState);
    NoteEvents(*state.clip, from * length, playing.progress * length, state.clip->Wrap());
}

void Animator::Blend(const Playing& playing, float weight) {
    const AnimationClip* clip = m_graph->States()[playing.state].clip.get();
    // Progress is scaled by the clip's own length here, not by the state's, since the blender
    // takes clip time. A state without a clip adds nothing, and the other side of a fade keeps its
    // partial weight.
    if (clip) Blender().Add(*clip, clip->WrapTime(playing.progress * clip->Length(), clip->Wrap()), weight);
}

RIVOD_COMPONENT(Animator, "HostEngine.Animator");

}  // namespace rivod::engine
