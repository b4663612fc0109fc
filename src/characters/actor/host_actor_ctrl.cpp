/*
 * Runs a pooled character from its placing to its return. Initialize clears what the last life
 * left behind and starts the idle clip. Hurt and Die play a clip and leave the later steps to
 * timers, which OnUpdate drives, so nothing timed happens while the actor is paused or dead.
 * Release drops those timers, while the animation controller and the nodes found are kept for the
 * next life.
 */
#include "characters/actor/host_actor_ctrl.h"

#include "characters/ports.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;

/// In the order of RootType.
constexpr std::array<std::string_view, 30> kNodeNames{
    "Root",       "Body",       "Shadow",     "SAlarm",     "Bip01 Spine1", "Socket_Cast", "Socket_Head", "Socket_001",
    "Socket_002", "Socket_003", "Socket_004", "Socket_005", "Socket_006",   "Socket_007",  "Socket_008",  "Socket_009",
    "Socket_010", "Socket_011", "Socket_012", "Socket_013", "Socket_014",   "Socket_015",  "Socket_016",  "Socket_017",
    "Socket_018", "Socket_019", "Socket_020", "Name_01",    "RootBuff",     "Collider"};

// An actor born at height 2 is hidden at -998.
constexpr float kHiddenDepth = 1000;
/// How long before the end of the death clip its effect comes.
constexpr float kDeathEffectLead = 1;

constexpr std::string_view kOrthographicKeyword = "_ORTHOGRAPHIC";
constexpr int kInterfaceQueue = 4000;
constexpr int kSceneQueue = 2000;

// Goes by the full shader name, so a renamed or new toon shader has to be entered here before
// SetRenderMode will switch it.
bool IsToon(const engine::Material& material) {
    const std::string& shader = material.GetShader()->Name();
    return shader == "BrenkGame/Character/Standard_Toon_light" ||
           shader == "BrenkGame/Character/Standard_Toon_Hair_light";
}

}  // namespace

RIVOD_COMPONENT(HostActorCtrl, "HostActorCtrl");

void HostActorCtrl::Initialize(int formationId, int forceId) {
    PoolCtrl::Initialize(false);
    FormationID = formationId;
    ForceID = forceId;
    // The object must be in its place before this call, since Show measures from this height.
    m_kBornPos = GetTransform()->Position();
    m_bIsDie = m_bIsPause = m_bIsPauseAnima = false;

    if (!m_kAnimCtrl) m_kAnimCtrl = std::make_shared<AnimationCtrl>(*this);
    // Builds every name again, so periods set through SetAnimName in an earlier life are dropped.
    // It must precede CallAnim, which finds its clip by name.
    m_kAnimCtrl->SetAnimNames();
    // The controller keeps a pause flag of its own, so clearing the members above is not enough to
    // give the clips their speeds back.
    m_kAnimCtrl->Pause(false);
    m_kAnimCtrl->Stop();
    m_kAnimCtrl->CallAnim(AnimType::IDLE);

    // The lookup is repeated at each Initialize until it succeeds, and InitAudio runs just that
    // once.
    if (!m_kAudioCtrl && (m_kAudioCtrl = GetComponent<AudioCtrl>())) m_kAudioCtrl->InitAudio();
    // Reports a model without a body now, not at its death.
    GetRoot(RootType::BODY);
}

void HostActorCtrl::Release() {
    PoolCtrl::Release();
    m_kTimerMgr.Clear();
    m_kDeathTimerMgr.Clear();
    // Sets the flag without moving the object, which gets a new place anyway. Left false, it would
    // make Show(false) do nothing in the next life.
    m_bIsShow = true;
}

bool HostActorCtrl::OnUpdate(float deltaTime) {
    if (m_bIsPause || m_bIsDie) return true;
    // Runs before the death timers. A death clip shorter than a second has its effect and its end
    // due at the same moment, and Release in the other manager would clear the effect first.
    m_kTimerMgr.OnUpdate(deltaTime);
    m_kDeathTimerMgr.OnUpdate(deltaTime);
    PoolCtrl::OnUpdate(deltaTime);
    return true;
}

Handle<SceneObject> HostActorCtrl::GetRoot(RootType type) {
    // The optional tells a node not yet looked for from one looked for and missing. The missing
    // one is stored as an empty handle, so it is neither searched for nor logged again.
    auto& cached = base::At(m_kRoots, static_cast<int>(type));
    if (cached) return *cached;

    const std::string_view name = kNodeNames[static_cast<int>(type)];
    Handle<engine::Transform> node = GetTransform()->Find(name);
    if (!node) node = GetTransform()->FindDescendant(name);
    if (!node) base::LogError("[GetRoot]no this node On Actor:{0},node:{1}", Name(), name);
    return cached.emplace(node ? node->Object() : nullptr);
}

void HostActorCtrl::PlayAnim(AnimType type, float fadeTime) {
    if (m_kAnimCtrl) m_kAnimCtrl->CallAnim(type, fadeTime);
}

void HostActorCtrl::PlaySpeIdle() {
    if (m_kAnimCtrl) m_kAnimCtrl->PlaySpeIdle();
}

void HostActorCtrl::StopAnim() {
    if (m_kAnimCtrl) m_kAnimCtrl->Stop();
}

void HostActorCtrl::StopAnim(AnimType type) {
    if (m_kAnimCtrl) m_kAnimCtrl->Stop(type);
}

void HostActorCtrl::Sample(AnimType type, float time) {
    if (!m_kAnimCtrl) m_kAnimCtrl = std::make_shared<AnimationCtrl>(*this);
    m_kAnimCtrl->Sample(Object(), type, time);
}

bool HostActorCtrl::IsPlayingAnim(AnimType type) const {
    return m_kAnimCtrl && m_kAnimCtrl->IsPlayingAnim(type);
}

bool HostActorCtrl::IsPlayingAnyAnim() const {
    return m_kAnimCtrl && m_kAnimCtrl->IsPlaying();
}

float HostActorCtrl::GetAnimLength(AnimType type) const {
    return m_kAnimCtrl ? m_kAnimCtrl->GetAnimLength(type) : 0;
}

void HostActorCtrl::Pause(bool pause) {
    m_bIsPause = pause;
    // After PauseAnime(true), a Pause(true) and Pause(false) stop and resume the timers but leave
    // the animation held.
    if (m_kAnimCtrl && !m_bIsPauseAnima) m_kAnimCtrl->Pause(pause);
}

void HostActorCtrl::PauseAnime(bool pause) {
    m_bIsPauseAnima = pause;
    if (m_kAnimCtrl) m_kAnimCtrl->Pause(pause);
}

void HostActorCtrl::Hurt() {
    StopAnim(AnimType::IDLE);
    // HURT's rule has no rewind, so the running clip is stopped before a second hit plays it
    // again.
    StopAnim(AnimType::HURT);
    PlayAnim(AnimType::HURT);
    // Drops the return to idle from an earlier hit. With a clip of 1 second and a second hit at
    // 0.3, idle comes at 1.3 and not at 1.
    m_kTimerMgr.Clear(m_kHurtTimer);
    m_kHurtTimer = m_kTimerMgr.Wait(GetAnimLength(AnimType::HURT), [this] { PlayAnim(AnimType::IDLE); });
}

void HostActorCtrl::Die(const std::string& effect) {
    PlayAnim(AnimType::DIE);
    const float length = GetAnimLength(AnimType::DIE);
    if (!effect.empty()) {
        // A clip of 2.5 seconds has its effect at 1.5, and one of 0.6 at its very end, so the wait
        // is never negative.
        const float effectTime = length < kDeathEffectLead ? length : length - kDeathEffectLead;
        // The name is captured by copy, because the reference may be gone when the timer fires.
        m_kTimerMgr.Wait(effectTime, [this, effect] { PlayEffect(effect, RootType::BODY); });
    }
    const auto dying = std::make_shared<GameBase::Timer>(0, length);
    dying->EventEnd = [this] {
        Release();
        // Stays true until the next Initialize, and OnUpdate returns early for as long.
        m_bIsDie = true;
    };
    m_kDeathTimerMgr.AddTimer(dying);
}

Handle<GameBase::PoolCtrl> HostActorCtrl::PlayEffect(const std::string& name, RootType node, bool follow,
                                                     float releaseTime) {
    const Handle<SceneObject> place = GetRoot(node);
    ActorEffects* effects = engine::Port<ActorEffects>::Find();
    if (!place || !effects) return {};
    const Handle<PoolCtrl> effect = effects->CreateEffect(name, follow, releaseTime);
    if (!effect) return {};

    engine::Transform& transform = *effect->GetTransform();
    transform.SetPosition(place->GetTransform()->Position());
    if (follow) transform.SetParent(place->GetTransform());
    // Faces the way the actor does, not the node, so a turned socket does not turn the effect.
    transform.SetForward(GetTransform()->Forward());
    return effect;
}

void HostActorCtrl::Show(bool show) {
    if (std::exchange(m_bIsShow, show) == show) return;
    // Works from the birth height and not the current one, so hiding and showing never add up. Any
    // height gained since birth is lost, while x and z are kept.
    GetTransform()->SetPosition(GetTransform()->Position().WithY(m_kBornPos.y - (show ? 0 : kHiddenDepth)));
}

void HostActorCtrl::OrthoGraphicMode(const std::string& sortingLayer, int sortingOrder) {
    SetRenderMode(true, sortingLayer, sortingOrder);
}

void HostActorCtrl::PerspectiveMode() {
    // Goes to the default layer and order 0, not to the values held before OrthoGraphicMode.
    SetRenderMode(false, std::string(engine::SortingLayers::kDefault), 0);
}

void HostActorCtrl::SetRenderMode(bool orthographic, const std::string& sortingLayer, int sortingOrder) {
    m_isOrthographic = orthographic;
    for (const auto renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        for (const auto& material : renderer->OwnMaterials()) {
            // Skips empty slots and other shaders, but their renderer is still sorted below.
            if (!material || !IsToon(*material)) continue;
            orthographic ? material->EnableKeyword(kOrthographicKeyword)
                         : material->DisableKeyword(kOrthographicKeyword);
            material->SetRenderQueue(orthographic ? kInterfaceQueue : kSceneQueue);
        }
        renderer->SetSortingLayerName(sortingLayer);
        renderer->SetSortingOrder(sortingOrder);
    }
}

HostActorCtrl::Voice HostActorCtrl::PlayVoice(VoiceType voice, engine::Vector3 position, bool isLoop, Ducking ducking) {
    return m_kAudioCtrl ? m_kAudioCtrl->Play(voice, position, isLoop, ducking) : nullptr;
}

HostActorCtrl::Voice HostActorCtrl::RandomPlayVoice(VoiceType first, VoiceType second, engine::Vector3 position,
                                                    bool isLoop, Ducking ducking) {
    if (!m_kAudioCtrl) return {};
    // Only a draw of 1 swaps the two, which decides the voice to try first.
    if (engine::Service<engine::Random>().Range(0, 2) == 1) std::swap(first, second);
    const Voice voice = m_kAudioCtrl->Play(first, position, isLoop, ducking, true);
    // Reached when the model gave nothing for the first voice; if it lacks both, the handle is
    // empty.
    return voice ? voice : m_kAudioCtrl->Play(second, position, isLoop, ducking, true);
}

}  // namespace rivod
