/*
 * Plays a character's animations by kind. SetAnimNames has to come first: it works out the actor's
 * name from a clip and fills m_clipNames, and until then StateOf has only empty names to look up.
 * After that a kind leads to its clip name and the name to the engine's state, which CallAnim sets
 * up from the kind's row in kRules before fading to it. Kinds such as WIN1 and WIN2 share a suffix
 * and so can share one state, where settings left by one play meet the next.
 */
#include "characters/actor/animation_ctrl.h"

#include <cmath>

#include "base/log.h"
#include "base/strings.h"
#include "characters/actor/host_actor_ctrl.h"
#include "engine/animation/animation.h"
#include "engine/core/finite.h"

namespace rivod {
namespace {

using engine::WrapMode;

constexpr std::string_view kClipPrefix = "Ani_";

// What a row leaves out means layer 1, no rewind, the caller's fade and the speed that the state
// already has.
struct PlayRule {
    std::string_view suffix;
    /// Default takes the caller's.
    WrapMode wrap;
    int layer = 1;
    bool restart = false;
    /// None takes the caller's.
    std::optional<float> fade = {};
    bool takesSpeed = false;
};

// The caller's wrap and speed count here, so CallAnim(ATTACK) with nothing else given plays once
// at speed 1.
constexpr PlayRule Action(std::string_view suffix) {
    return {.suffix = suffix, .wrap = WrapMode::Default, .takesSpeed = true};
}

// Starts the clip from its beginning with no fade, whatever fade the caller asks for.
constexpr PlayRule Cut(std::string_view suffix, WrapMode wrap) {
    return {.suffix = suffix, .wrap = wrap, .restart = true, .fade = 0};
}

/// In the order of AnimType.
constexpr std::array<PlayRule, static_cast<int>(AnimType::NONE) + 1> kRules{{
    {.suffix = "_Idle_01", .wrap = WrapMode::Loop, .layer = 0},
    Cut("_Idle_Spe_01", WrapMode::Loop),
    Cut("_Born_01", WrapMode::Once),
    {.suffix = "_Run_01", .wrap = WrapMode::Loop},
    {.suffix = "_Dash_01", .wrap = WrapMode::Once},
    {.suffix = "_DashBack_01", .wrap = WrapMode::Once},
    Action("_Atk_01"),
    {.suffix = "_Prepare_01", .wrap = WrapMode::ClampForever, .takesSpeed = true},
    Action("_Skill_01"),
    Action("_Skill_02"),
    Action("_Skill_03"),
    Action("_Skill_04"),
    Action("_Skill_05"),
    Action("_Skill_06"),
    Action("_Skill_07"),
    Action("_Skill_08"),
    Action("_Skill_09"),
    Action("_Skill_10"),
    {.suffix = "_Idle_01", .wrap = WrapMode::Loop},
    {.suffix = "_Hurt_01", .wrap = WrapMode::Once, .layer = 0},
    {.suffix = "_Won_01", .wrap = WrapMode::ClampForever},
    {.suffix = "_Death_01", .wrap = WrapMode::ClampForever, .layer = 2, .fade = 0},
    {.suffix = "_Atk_Spe_01", .wrap = WrapMode::Default},
    {.suffix = "_Wave_01", .wrap = WrapMode::Loop},
    {.suffix = "_Evo_01", .wrap = WrapMode::ClampForever, .fade = 0},
    {.suffix = "_DrawCard_Jump_01", .wrap = WrapMode::ClampForever, .fade = 0},
    Action("_Atk_02"),
    Cut("_Show_01", WrapMode::ClampForever),
    Cut("_Show_02", WrapMode::ClampForever),
    Cut("_Show_03", WrapMode::Loop),
    {.suffix = "_Won_01", .wrap = WrapMode::Once},
    {.suffix = "_Idle_02", .wrap = WrapMode::Once, .restart = true},
    {.suffix = "_Collect_01", .wrap = WrapMode::Loop, .restart = true},
    Cut("_Run_01", WrapMode::Loop),
    Cut("_Run_02", WrapMode::Loop),
    Cut("_Run_03", WrapMode::Loop),
    {.suffix = "_Fall_01", .wrap = WrapMode::Once, .restart = true, .fade = 0.24f},
    Cut("_Slide_01", WrapMode::Once),
    {.suffix = "", .wrap = WrapMode::Loop, .restart = true},
}};

bool HasOwnClip(AnimType type) {
    return type >= AnimType::IDLE && type < AnimType::NONE;
}

// The enum value is the index, so a new AnimType needs its row at the same position. A row missing
// at the end still compiles, as the array fills up with blank rules.
const PlayRule& RuleOf(AnimType type) {
    return kRules[static_cast<int>(type)];
}

// "Ani_Wolf_P2_Idle_01" loses the prefix and the suffix to become "Wolf_P2", and then "Wolf".
// Without an underscore or a slash left, rfind finds nothing and the name stays whole.
std::string ActorNameOf(std::string_view clipName) {
    std::string name = base::Replace(clipName, kClipPrefix, "");
    for (const PlayRule& rule : kRules) name = base::Replace(name, rule.suffix, "");
    // What follows the last underscore is taken for a period.
    name = name.substr(0, name.rfind('_'));
    return name.substr(name.rfind('/') + 1);
}

/// A whole number of lengths gives the end, not the start.
float WithinLoop(double time, float length) {
    // Written as a negation so that a NaN length ends here too, and fmod never divides by zero.
    if (!(length > 0)) return 0;
    // Keeps time 0 at the start of the clip; a negative time also passes through unchanged.
    if (time <= length) return static_cast<float>(time);
    const auto rest = static_cast<float>(std::fmod(time, length));
    // With length 2, time 5 gives 1, and time 4 leaves no rest and gives 2.
    return rest > 0 ? rest : length;
}

}  // namespace

// The component is looked up just this once, so an Animation added to the object later is not
// noticed.
AnimationCtrl::AnimationCtrl(const HostActorCtrl& actor) : m_kAnimation(actor.GetComponent<engine::Animation>()) {}

void AnimationCtrl::SetAnimNames() {
    // Leaves the names from an earlier call as they were.
    if (!m_kAnimation || m_kAnimation->States().empty()) return;
    // Must be set before the loop, because SetAnimName builds each name from it.
    m_sActorName = ActorNameOf(m_kAnimation->States().front()->Name());
    for (int kind = 0; kind < std::ssize(m_clipNames); ++kind) SetAnimName(static_cast<AnimType>(kind), {});
}

void AnimationCtrl::SetAnimName(AnimType type, const std::string& period) {
    if (!m_kAnimation || !HasOwnClip(type)) return;
    const std::string stem = std::string(kClipPrefix) + m_sActorName;
    std::string name = (period.empty() ? stem : stem + "_" + period) + std::string(RuleOf(type).suffix);
    // For actor "Wolf", ATTACK with period "P2" asks for "Ani_Wolf_P2_Atk_01" and falls back to
    // "Ani_Wolf_Idle_01", without the period. The fallback is not looked up here, so StateOf can
    // still find nothing for it.
    if (!m_kAnimation->State(name)) {
        name = stem + std::string(RuleOf(type == AnimType::BORN ? AnimType::SKILL1 : AnimType::IDLE).suffix);
    }
    m_clipNames[static_cast<int>(type)] = std::move(name);
}

int AnimationCtrl::CallAnim(AnimType type, float fadeTime, WrapMode wrap, float speed) {
    if (!m_kAnimation) return 0;
    // RuleOf does not check its index, so values that are no kind must stop here.
    if (!HasOwnClip(type) && type != AnimType::NONE) {
        base::LogError("Out of range!{0}", static_cast<int>(type));
        return 0;
    }
    // NONE borrows the idle clip but keeps its own rule below: it rewinds the clip and plays it on
    // layer 1, where IDLE uses layer 0 and no rewind.
    const AnimType clip = type == AnimType::NONE ? AnimType::IDLE : type;
    const State state = StateOf(clip);
    if (!state) {
        base::LogError("no this anim:{0}", ClipName(clip));
        return 0;
    }
    // Comes after the check for a state, so a failed call leaves the current animation running.
    if (type == AnimType::DIE) m_kAnimation->StopAll();

    const PlayRule& rule = RuleOf(type);
    // A caller's Default means Once, so SKILL1 loops only when Loop is passed. WALK loops in
    // either case, because its rule fixes the wrap.
    const WrapMode callersWrap = wrap == WrapMode::Default ? WrapMode::Once : wrap;
    state->wrapMode = rule.wrap == WrapMode::Default ? callersWrap : rule.wrap;
    state->layer = rule.layer;
    if (rule.restart) state->time = 0;
    // A refused speed leaves the state's old one, and the clip still plays.
    if (rule.takesSpeed && engine::AcceptsFinite(state->Name(), "speed", speed)) state->speed = speed;
    // PlayGetHeroAnim leaves this state at 0.75, which would otherwise carry over.
    if (type == AnimType::BORN) state->speed = 1;
    // DIE fades over 0 and FALLDOWN1 over 0.24 whatever is passed; WALK takes the caller's value.
    m_kAnimation->CrossFade(state->Name(), rule.fade.value_or(fadeTime));
    return 0;
}

void AnimationCtrl::CallAnimWithTime(AnimType type, float fadeTime, WrapMode wrap, int layer, float speed,
                                     float start) {
    if (!m_kAnimation) return;
    const State state = StateOf(type);
    if (!state) return base::LogError("[CallAnimWithTime]error:{0}", ClipName(type));
    // Tested before anything is written, so a refused speed changes nothing and plays nothing,
    // unlike in CallAnim.
    if (!engine::AcceptsFinite(state->Name(), "speed", speed)) return;
    state->wrapMode = wrap;
    state->layer = layer;
    state->speed = speed;
    state->SetNormalizedTime(start);
    m_kAnimation->CrossFade(state->Name(), fadeTime);
}

void AnimationCtrl::PlaySpeIdle() {
    // A special idle that the model lacks has already been named as the idle clip by SetAnimName.
    // It then plays by the SPE_IDLE rule, rewound and without a fade.
    CallAnim(StateOf(AnimType::SPE_IDLE) ? AnimType::SPE_IDLE : AnimType::IDLE);
}

void AnimationCtrl::PlayGetHeroAnim() {
    constexpr float kShownOfBirth = 0.8f;
    constexpr float kBirthSpeed = 0.75f;
    constexpr float kFade = 0.3f;

    // Goes round CallAnim, whose BORN rule would rewind the clip and set its speed to 1.
    if (const State birth = StateOf(AnimType::BORN)) {
        m_kAnimation->StopAll();
        // A clip of 2 seconds starts at 1.2, and its last 0.8 take about 1.07 seconds at this
        // speed. One shorter than 0.8 starts at 0.
        birth->time = std::max(0.0f, birth->Length() - kShownOfBirth);
        birth->speed = kBirthSpeed;
        m_kAnimation->CrossFade(birth->Name(), kFade);
    }
    if (const State idle = StateOf(AnimType::SPE_IDLE)) {
        m_kAnimation->Stop(idle->Name());
        idle->wrapMode = WrapMode::Loop;
        idle->layer = 0;
        idle->time = 0;
        // Queued rather than played, so that the birth clip can finish first.
        m_kAnimation->CrossFadeQueued(idle->Name(), kFade, engine::PlayMode::StopAll);
    }
}

void AnimationCtrl::Stop() {
    if (m_kAnimation) m_kAnimation->StopAll();
}

void AnimationCtrl::Stop(AnimType type) {
    // Compares names, not kinds, so a WALK that has fallen back to idle returns here.
    if (type != AnimType::IDLE && ClipName(type) == ClipName(AnimType::IDLE)) return;
    if (const State state = StateOf(type)) m_kAnimation->Stop(state->Name());
}

void AnimationCtrl::Pause(bool pause) {
    // Without this test a second Pause(true) would record the zero speeds as the ones to restore.
    if (!m_kAnimation || std::exchange(m_bPause, pause) == pause) return;
    if (pause) {
        for (const State& state : m_kAnimation->States()) {
            m_pausedSpeeds.emplace_back(state, std::exchange(state->speed, 0.0f));
        }
    } else {
        // Overwrites any speed given to these states during the pause.
        for (const auto& [state, speed] : m_pausedSpeeds) state->speed = speed;
        m_pausedSpeeds.clear();
    }
}

void AnimationCtrl::Sample(engine::Handle<engine::SceneObject> target, AnimType type, float time) {
    // A kind without a name is passed over silently; a name without a state is logged.
    if (ClipName(type).empty()) return;
    const State state = StateOf(type);
    if (!state) return base::LogError("[AnimationCtrl.Sample]no this anim:{0}", ClipName(type));
    state->Clip()->Sample(target, WithinLoop(time, state->Length()));
}

bool AnimationCtrl::SetAnimSpeed(AnimType type, float speed) {
    if (ClipName(type).empty()) return false;
    if (const State state = StateOf(type)) {
        // The result is true even if the speed is refused or the state is missing.
        if (engine::AcceptsFinite(state->Name(), "speed", speed)) state->speed = speed;
    } else {
        base::LogError("m_kAnimation[sAnimNames[i]] != null{0}", ClipName(type));
    }
    return true;
}

float AnimationCtrl::GetAnimLength(AnimType type) const {
    const State state = StateOf(type);
    return state ? state->Length() : 0;
}

float AnimationCtrl::GetRemainLength(AnimType type) const {
    const State state = StateOf(type);
    // With length 2, a state at time 5 has 1 left and one at time 4 has 0. The speed is not taken
    // into account.
    return state ? state->Length() - WithinLoop(state->time, state->Length()) : 0;
}

bool AnimationCtrl::IsPlayingAnim(AnimType type) const {
    return m_kAnimation && m_kAnimation->IsPlaying(ClipName(type));
}

bool AnimationCtrl::IsPlaying() const {
    return m_kAnimation && m_kAnimation->IsPlayingAny();
}

const std::string& AnimationCtrl::ClipName(AnimType type) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNoName;
    return HasOwnClip(type) ? m_clipNames[static_cast<int>(type)] : kNoName;
}

AnimationCtrl::State AnimationCtrl::StateOf(AnimType type) const {
    // Looks the name up on each call, so a new name from SetAnimName counts from the next call on.
    return m_kAnimation ? m_kAnimation->State(ClipName(type)) : nullptr;
}

}  // namespace rivod
