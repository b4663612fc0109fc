/*
 * Moves a component's progress between 0 and 1. Play, or Rewind followed by Launch, sets the state
 * and enables the component, OnEnable lists it with the runner, and Tick advances m_progress and
 * shows it through Sample, which calls the subclass's OnSample. The end goes through Finish, which
 * disables the component before it tells the listeners.
 */
#include "engine/tween/tweener.h"

#include "engine/core/core.h"
#include "engine/tween/tween_runner.h"

namespace rivod::engine {

RIVOD_COMPONENT(Tweener, "Glide.Tweener");

void Tweener::Describe(Fields<Tweener>& fields) {
    fields.Add("method", &Tweener::method)
        .Add("style", &Tweener::style)
        .Add("animationCurve", &Tweener::animationCurve)
        .Add("duration", &Tweener::duration)
        .Add("delay", &Tweener::delay)
        .Add("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Add("onFinished", &Tweener::onFinished)
        .Method("PlayForward", &Tweener::PlayForward)
        .Method("PlayReverse", &Tweener::PlayReverse)
        .Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

void Tweener::ResetToBeginning() {
    m_progress = m_forward ? 0 : 1;
    m_waited = 0;
    m_finished = false;
    Sample(m_progress);
}

void Tweener::Sample(float progress, bool finished) {
    const float factor = Ease(method, progress);
    OnSample(animationCurve.IsEmpty() ? factor : animationCurve.Evaluate(factor), finished);
}

// With a duration of 0, Launch finishes before the caller can add a listener, which would then
// never be called for that run.
void Tweener::WhenFinished(const UIAction<>& listener) {
    if (m_finished) {
        listener();
    } else {
        onFinished.AddListener(listener);
    }
}

void Tweener::Launch() {
    if (duration > 0) {
        Sample(0);
        SetEnabled(true);
    } else {
        Finish();
    }
}

void Tweener::OnEnable() {
    // Enabling a finished component plays it again from its start. Play clears m_finished
    // beforehand, so the progress it goes on from survives.
    if (m_finished) ResetToBeginning();
    Service<TweenRunner>().Add(*this);
}

void Tweener::Rewind(float newDuration, float newDelay) {
    if (AcceptsFinite(Name(), "duration", newDuration)) duration = newDuration;
    if (AcceptsFinite(Name(), "delay", newDelay)) delay = newDelay;
    style = LoopType::Once;
    onFinished.RemoveAllListeners();
    m_forward = true;
    m_progress = 0;
    m_waited = 0;
    m_finished = false;
}

void Tweener::Play(bool forward) {
    m_forward = forward;
    m_waited = 0;
    m_finished = false;
    // At a progress of 0.3 either direction goes on from 0.3; only a component already at its goal
    // jumps back to the start.
    if (m_progress == (forward ? 1 : 0)) ResetToBeginning();
    SetEnabled(true);
}

void Tweener::Tick() {
    float step = ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (m_waited < delay) {
        m_waited += step;
        if (m_waited < delay) return;
        // Time beyond the delay goes into the movement: with a delay of 0.5, 0.4 waited and a step
        // of 0.2, 0.1 is left.
        step = m_waited - delay;
    }
    // Written as a negation so that NaN ends the tween as well; it also keeps zero out of the
    // division below.
    if (!(duration > 0)) return Finish();

    // Measured along the present direction: in reverse, a progress of 0.3 means that 0.7 is
    // already travelled.
    const float travelled = (m_forward ? m_progress : 1 - m_progress) + step / duration;
    if (travelled >= 1 && style == LoopType::Once) return Finish();

    // Going forward, 1.25 travelled turns the direction and gives a progress of 0.75, while 2.25
    // has turned twice, keeps the direction and gives 0.25.
    if (style == LoopType::PingPong && Repeat(travelled, 2) >= 1) m_forward = !m_forward;
    const float withinPass = Clamp01(travelled - std::floor(travelled));
    m_progress = m_forward ? withinPass : 1 - withinPass;
    Sample(m_progress);
}

void Tweener::Finish() {
    m_progress = m_forward ? 1 : 0;
    m_finished = true;
    // Done before sampling and the listeners, so that a run which either of them begins is not
    // switched off again here.
    SetEnabled(false);
    Sample(m_progress, true);
    // What sampling set off may have begun it again, with listeners that belong to the new run.
    if (m_finished) onFinished.Invoke();
}

}  // namespace rivod::engine
