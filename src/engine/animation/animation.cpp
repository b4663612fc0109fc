/*
 * Plays clips by moving a time and a weight for each state and blending the enabled states into
 * one pose. Play and CrossFade end in FadeTo, which fades one state in and those it replaces out,
 * while queued requests wait in m_queue until StartQueued lets the first one through. Advance ties
 * this together in a fixed order: start a queued clip, move times, note events, step fades, write
 * the pose, then stop what has ended.
 */
#include "engine/animation/animation.h"

#include "base/log.h"
#include "engine/animation/pose_blender.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {
namespace {

// Never true of the played state itself, so playing a clip again does not fade it out.
bool Replaces(const AnimationState& played, PlayMode mode, const AnimationState& other) {
    return &other != &played && (mode == PlayMode::StopAll || other.layer == played.layer);
}

}  // namespace

// wrapMode is declared before m_clip, so the clip is read before its pointer is moved away.
AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : wrapMode(base::Require(clip).Wrap()), m_name(std::move(name)), m_clip(std::move(clip)) {}

float AnimationState::NormalizedTime() const {
    return Length() > 0 ? static_cast<float>(time / Length()) : 0;
}

void AnimationState::SetNormalizedTime(float fraction) {
    if (!AcceptsFinite(Name(), "normalised time", fraction)) return;
    time = static_cast<double>(fraction) * Length();
}

// The state's mode goes first, then the clip's, and Default in both means Once, so callers never
// see Default.
WrapMode AnimationState::Wrap() const {
    const WrapMode wrap = wrapMode == WrapMode::Default ? m_clip->Wrap() : wrapMode;
    return wrap == WrapMode::Default ? WrapMode::Once : wrap;
}

// Real seconds, with speed counted in: length 2, time 0.5 and speed 2 leave 0.75. Backwards the
// end is at 0, so time 1.5 at speed -0.5 leaves 3. Infinity means the state does not end by
// itself.
double AnimationState::SecondsLeft() const {
    if (Wrap() != WrapMode::Once || speed == 0) return kInfinity;
    return (speed > 0 ? Length() - time : -time) / speed;
}

bool AnimationState::HasEnded() const {
    return SecondsLeft() <= 0;
}

void AnimationState::StartFade(Fade fade, float seconds) {
    // A fade that is asked for again in every frame must still end.
    m_fadeLeft = m_fade == fade ? std::min(m_fadeLeft, seconds) : seconds;
    m_fade = fade;
}

void AnimationState::StepFade(float seconds) {
    if (m_fade == Fade::None) return;
    if (seconds < m_fadeLeft) {
        // Taking the step's share of the time left keeps the fade straight. From 0 with 0.4 left,
        // a step of 0.1 gives 0.25, and the next, 0.1 of 0.3, gives 0.5.
        weight = Lerp(weight, m_fade == Fade::In ? 1 : 0, seconds / m_fadeLeft);
        m_fadeLeft -= seconds;
    } else if (std::exchange(m_fade, Fade::None) == Fade::In) {
        weight = 1;
    } else {
        Stop();
    }
}

void AnimationState::Stop() {
    if (!enabled) return;
    enabled = false;
    time = 0;
    weight = 0;
    m_fade = Fade::None;
}

void Animation::NamedClip::Describe(Fields<NamedClip>& fields) {
    fields.Add("name", &NamedClip::name).Add("clip", &NamedClip::clip);
}

void Animation::Describe(Fields<Animation>& fields) {
    fields.Add("clip", &Animation::m_defaultClip)
        .Add("clips", &Animation::m_clips)
        .Add("namedClips", &Animation::m_renamedClips)
        .Add("playAutomatically", &Animation::m_playAutomatically);
}

// After the first renamed clip, all later states go to the second list, even those under their
// clip's own name. OnAfterRead adds the first list before the second, so this keeps the order: a,
// renamed b, c become {a} and {b, c}.
void Animation::OnBeforeWrite() {
    m_clips.clear();
    m_renamedClips.clear();
    for (const auto& state : m_states) {
        if (m_renamedClips.empty() && state->Name() == state->Clip()->Name()) {
            m_clips.push_back(state->Clip());
        } else {
            m_renamedClips.push_back({state->Name(), state->Clip()});
        }
    }
}

void Animation::OnAfterRead() {
    m_states.clear();
    for (const auto& clip : m_clips) {
        if (clip) AddClip(clip, clip->Name());
    }
    for (const auto& [name, clip] : m_renamedClips) {
        if (clip) AddClip(clip, name);
    }
    // Goes through the setter so that a default clip absent from both lists still gets a state.
    SetDefaultClip(m_defaultClip);
}

void Animation::OnEnable() {
    ClipPlayer::OnEnable();
    if (m_playAutomatically && !IsPlayingAny()) PlayDefault();
}

void Animation::OnDisable() {
    StopAll();
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    // Made before the old state goes, so a missing clip throws while that one is still in place.
    // The name has moved into the new state and must be read from there.
    auto state = std::make_shared<AnimationState>(std::move(name), std::move(clip));
    RemoveClip(state->Name());
    m_states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    const std::shared_ptr<AnimationState> state = State(name);
    if (!state) return;
    // Also drops queued requests for the state, which could otherwise start after its removal.
    Stop(name);
    Blender().Forget(*state->Clip());
    std::erase(m_states, state);
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    const std::shared_ptr<AnimationState> state = State(name);
    return state ? state->Clip() : nullptr;
}

std::shared_ptr<AnimationState> Animation::State(std::string_view name) const {
    const auto found = std::ranges::find(m_states, name, &AnimationState::Name);
    return found == m_states.end() ? nullptr : *found;
}

std::shared_ptr<AnimationClip> Animation::DefaultClip() const {
    return m_defaultClip || m_states.empty() ? m_defaultClip : m_states.front()->Clip();
}

void Animation::SetDefaultClip(std::shared_ptr<AnimationClip> clip) {
    if (clip && std::ranges::count(m_states, clip, &AnimationState::Clip) == 0) AddClip(clip, clip->Name());
    m_defaultClip = std::move(clip);
}

std::shared_ptr<AnimationState> Animation::StateToPlay(std::string_view name) const {
    std::shared_ptr<AnimationState> state = State(name);
    if (!state) base::LogWarning("{0}: there is no clip \"{1}\" to play", Name(), name);
    return state;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    return CrossFade(name, 0, mode);
}

bool Animation::PlayDefault() {
    // Searched by clip, because the state may bear another name. Without any states nothing is
    // found, and the result is false.
    const auto state = std::ranges::find(m_states, DefaultClip(), &AnimationState::Clip);
    return state != m_states.end() && Play((*state)->Name());
}

bool Animation::CrossFade(std::string_view name, float seconds, PlayMode mode) {
    const std::shared_ptr<AnimationState> state = StateToPlay(name);
    if (state) FadeTo(*state, seconds, mode);
    return state != nullptr;
}

bool Animation::CrossFadeQueued(std::string_view name, float seconds, PlayMode mode) {
    const std::shared_ptr<AnimationState> state = StateToPlay(name);
    if (!state) return false;
    m_queue.push_back({state, std::max(0.f, seconds), mode});
    // Tried at once, so a request that is first in line with nothing to wait for starts within
    // this call.
    StartQueued();
    return true;
}

void Animation::FadeTo(AnimationState& state, float seconds, PlayMode mode) {
    // Drops the requests this play overrides: those for the same state, for states it replaces,
    // and for states that would replace it.
    std::erase_if(m_queue, [&](const Queued& queued) {
        return queued.state.get() == &state || Replaces(state, mode, *queued.state) ||
               Replaces(*queued.state, queued.mode, state);
    });
    const bool instant = !(seconds > 0);
    for (const auto& other : m_states) {
        if (!other->enabled || !Replaces(state, mode, *other)) continue;
        other->StartFade(AnimationState::Fade::Out, seconds);
        if (instant) other->Stop();
    }
    // A stopped state fades in from 0, while one that is playing, even fading out, goes on from
    // its present weight.
    if (!std::exchange(state.enabled, true)) state.weight = 0;
    state.StartFade(AnimationState::Fade::In, instant ? 0 : seconds);
    // A step of no length completes a fade with no time left, so Play reaches full weight here. A
    // longer fade is unchanged.
    state.StepFade(0);
}

void Animation::StartQueued() {
    if (m_queue.empty()) return;
    const Queued next = m_queue.front();
    for (const auto& other : m_states) {
        // A state that is already fading out does not hold the queue back.
        if (!other->enabled || other->m_fade == AnimationState::Fade::Out) continue;
        if (Replaces(*next.state, next.mode, *other) && other->SecondsLeft() > next.seconds) return;
    }
    // FadeTo drops requests that conflict with the clip it starts, which would include later ones
    // in a chain on the same layer. They are set aside meanwhile, so each gets its turn.
    std::vector<Queued> rest = std::exchange(m_queue, {});
    rest.erase(rest.begin());
    FadeTo(*next.state, next.seconds, next.mode);
    m_queue = std::move(rest);
}

void Animation::Stop(std::string_view name) {
    const std::shared_ptr<AnimationState> state = State(name);
    if (!state) return;
    std::erase_if(m_queue, [&](const Queued& queued) { return queued.state == state; });
    state->Stop();
}

void Animation::StopAll() {
    m_queue.clear();
    for (const auto& state : m_states) state->Stop();
}

void Animation::Rewind(std::string_view name) {
    if (const std::shared_ptr<AnimationState> state = State(name)) state->time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    const std::shared_ptr<AnimationState> state = State(name);
    return state && state->enabled;
}

bool Animation::IsPlayingAny() const {
    return std::ranges::any_of(m_states, &AnimationState::enabled);
}

void Animation::Advance(float seconds) {
    // Comes before the early return, so a request can start when nothing is playing.
    StartQueued();
    if (!IsPlayingAny()) return;
    for (const auto& state : m_states) {
        if (!state->enabled) continue;
        // An infinity or NaN in one of the three carries into the sum, so one test covers them.
        if (!std::isfinite(state->time + state->speed + state->weight)) {
            base::LogError("{0}: the time, speed or weight of \"{1}\" is not a finite number", Name(), state->Name());
            state->Stop();
            continue;
        }
        const double from = state->time;
        state->time += static_cast<double>(seconds) * state->speed;
        // Passes leaves out the end of a span, so an event at 2 in a clip of length 2 would be
        // missed at exactly 2. An ended clip therefore reaches to infinity in its direction of
        // play.
        const double to = state->HasEnded() ? state->speed * kInfinity : state->time;
        NoteEvents(*state->Clip(), from, to, state->Wrap());
        state->StepFade(seconds);
    }
    Sample();
    // Only after Sample, because Stop clears time and weight and the last pose would not be
    // written.
    for (const auto& state : m_states) {
        if (state->enabled && state->HasEnded()) state->Stop();
    }
}

void Animation::Sample() {
    m_sampled.clear();
    for (const auto& state : m_states) {
        if (state->enabled && state->weight > 0) m_sampled.push_back(state.get());
    }
    // Brings states of one layer together, highest first, as the loop below needs.
    std::ranges::sort(m_sampled, std::greater(), &AnimationState::layer);

    PoseBlender& blender = Blender();
    for (auto first = m_sampled.begin(); first != m_sampled.end(); blender.NextLayer()) {
        float total = 0;
        auto last = first;
        for (; last != m_sampled.end() && (*last)->layer == (*first)->layer; ++last) total += (*last)->weight;
        for (; first != last; ++first) {
            const AnimationState& state = **first;
            // Weights within a layer are scaled down when they exceed 1 together, but never up: 1
            // and 0.5 become 2/3 and 1/3, while a lone 0.25 stays.
            blender.Add(*state.Clip(), state.Clip()->WrapTime(state.time, state.Wrap()),
                        state.weight / std::max(1.f, total));
        }
    }
    blender.Apply();
}

RIVOD_COMPONENT(Animation, "HostEngine.Animation");

}  // namespace rivod::engine
