/*
 * Plays a reward in three stages by switching the stage objects on and off. OnCreate samples the
 * curve once into m_points. PlayEffect rewinds a run that is under way, activates the object and
 * starts Run, which waits out the hold, flies the points in order and shows the highlight. The
 * highlight's timer calls Finish, and the deactivation leads through OnDisable back to the
 * starting position.
 */
#include "ui/effects/effect_player.h"

#include "engine/animation/animator.h"
#include "engine/tween/transform_tweeners.h"
#include "ui/effects/tween_bezier.h"
#include "ui/timing/delay_time_remove.h"

namespace rivod {
namespace {

// The curve is flown as straight legs of equal time: a flight of 1 second gives each leg 0.05.
constexpr int kLegs = 20;

}  // namespace

RIVOD_COMPONENT(EffectPlayer, "EffectPlayer");

void EffectPlayer::Describe(engine::Fields<EffectPlayer>& fields) {
    fields.Add("holdEffect", &EffectPlayer::m_hold)
        .Add("moveEffect", &EffectPlayer::m_move)
        .Add("highlightEffect", &EffectPlayer::m_highlight)
        .Add("intervalTrans", &EffectPlayer::m_controlPoint)
        .Add("toTrans", &EffectPlayer::m_destination);
}

void EffectPlayer::OnCreate() {
    m_origin = GetTransform()->Position();
    ShowStage({});
    // Counting starts at 1 because the object already stands at the point for 0. Leg 20 gives
    // exactly 1, the destination.
    for (int leg = 1; leg <= kLegs; ++leg) {
        m_points.push_back(TweenBezier::Quadratic(static_cast<float>(leg) / kLegs, m_origin, m_controlPoint->Position(),
                                                  m_destination->Position()));
    }
}

void EffectPlayer::OnDisable() {
    // Disabling the component alone also deactivates the whole object.
    Rewind();
    Finish();
}

void EffectPlayer::PlayEffect(float flightTime, float holdTime, float highlightTime) {
    if (IsActiveAndEnabled()) Rewind();
    Object()->SetActive(true);
    StartRoutine(Run(flightTime, holdTime, highlightTime));
}

engine::Routine EffectPlayer::Run(float flightTime, float holdTime, float highlightTime) {
    ShowStage(m_hold);
    ShowIcon(true);
    co_await engine::Seconds{holdTime};

    ShowIcon(false);
    ShowStage(m_move);
    for (const engine::Vector3 point : m_points) {
        // A leg starts from where the object is now, and the next one begins only when this tween
        // has been disabled.
        const auto leg =
            engine::TweenWorldPosition::Begin(Object(), GetTransform()->Position(), point, flightTime / kLegs);
        while (leg->IsEnabled()) co_await engine::NextFrame{};
    }

    ShowStage(m_highlight);
    // By id, so that it replaces the wait of a run that was broken off.
    m_highlight->GetComponent<DelayTimeRemove>()->SetDelayCallBackById(
        highlightTime, engine::Bind(this, &EffectPlayer::Finish), InstanceId());
}

void EffectPlayer::ShowStage(Stage stage) {
    if (const auto animator = GetComponent<engine::Animator>()) {
        // The first test matters when m_hold is unset: an empty stage would otherwise equal it and
        // count as holding.
        const bool holding = stage && stage == m_hold;
        if (holding) animator->SetGraph(animator->Graph());
        animator->SetEnabled(holding);
    }
    for (const Stage each : {m_hold, m_move, m_highlight}) {
        if (each) each->SetActive(each == stage);
    }
}

void EffectPlayer::ShowIcon(bool shown) {
    if (const auto icon = GetTransform()->Find("Image_Icon")) icon->Object()->SetActive(shown);
}

void EffectPlayer::Rewind() {
    StopAllRoutines();
    // The tween is a component of its own, not a routine. Left enabled, it would move the object
    // away from m_origin again.
    if (const auto leg = GetComponent<engine::TweenWorldPosition>()) leg->SetEnabled(false);
    ShowStage({});
    GetTransform()->SetPosition(m_origin);
}

}  // namespace rivod
