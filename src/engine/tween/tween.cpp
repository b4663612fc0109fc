/*
 * Moves a value from a start to a goal over time and hands it to a setter. OnTick turns the
 * elapsed time into a pass and the progress within it, Write eases and blends, and Complete writes
 * the final value. Starting resets the clock and the start value.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/finite.h"

namespace rivod::engine {
namespace {

/// Whole numbers and byte colours are always finite.
template <class T>
bool Accepts(std::string_view property, const T& value) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, Color32>) {
        return true;
    } else {
        return AcceptsFinite("Tween", property, value);
    }
}

}  // namespace

template <class T>
Tween<T>::Tween(Getter get, Setter set, T to, float duration)
    : m_get(std::move(get)),
      m_set(std::move(set)),
      m_to(to),
      m_duration(duration > 0 ? duration : 0),
      m_ease(DefaultEase()) {
    // A goal that is not finite leaves the target as it is: the tween runs its course and writes nothing.
    if (!Accepts("goal", to)) {
        // Without a setter the tween still ends and calls its handlers, and the blending never
        // sees the refused goal.
        m_set = nullptr;
        m_to = T{};
    }
    if (!Accepts("duration", duration)) m_duration = 0;
}

template <class T>
TweenHandle<T> Tween<T>::Create(Getter get, Setter set, T to, float duration) {
    return TweenHandle<T>(new Tween(std::move(get), std::move(set), to, duration));
}

template <class T>
TweenHandle<T> Tween<T>::SetFrom(T from) {
    // A refused start leaves an earlier one, or the getter, in force.
    if (Accepts("start", from)) m_givenFrom = from;
    return Self();
}

template <class T>
TweenHandle<T> Tween<T>::SetEaseType(EaseType ease) {
    m_ease = ease;
    return Self();
}

template <class T>
TweenHandle<T> Tween<T>::SetDelay(float seconds) {
    if (Accepts("delay", seconds)) m_delay = seconds > 0 ? seconds : 0;
    return Self();
}

template <class T>
TweenHandle<T> Tween<T>::SetLoops(LoopType type, int passes) {
    // With Loop or PingPong, a count of 0 or less repeats without end.
    m_loopType = type;
    m_passes = type == LoopType::Once ? 1 : passes;
    return Self();
}

template <class T>
TweenHandle<T> Tween<T>::SetCompletionHandler(Handler handler) {
    m_onComplete = std::move(handler);
    return Self();
}

template <class T>
TweenHandle<T> Tween<T>::SetLoopCompletionHandler(Handler handler) {
    m_onLoopComplete = std::move(handler);
    return Self();
}

template <class T>
TweenHandle<T> Tween<T>::Self() {
    return std::static_pointer_cast<Tween>(shared_from_this());
}

template <class T>
void Tween<T>::OnStart() {
    m_from = m_givenFrom;
    m_elapsed = 0;
    m_pass = 0;
}

template <class T>
void Tween<T>::OnTick(float seconds) {
    m_elapsed += seconds;
    const double moving = m_elapsed - m_delay;
    if (moving < 0) return;

    // A duration of 0 ends at once, even for endless loops, and never reaches the division below.
    if (m_duration == 0 || (m_passes > 0 && moving / m_duration >= m_passes)) {
        MarkEnded();
        Complete();
        return;
    }

    // With a delay of 0.5 and a duration of 2, an elapsed time of 5 gives 4.5 / 2 = 2.25: pass 2,
    // progress 0.25.
    const double position = moving / m_duration;
    const double pass = std::floor(position);
    // A long tick that skips several passes still reports only one loop.
    const bool looped = std::exchange(m_pass, pass) < pass;
    const unsigned run = Run();
    Write(pass, static_cast<float>(position - pass));
    // The setter may have stopped or restarted the tween; if the run changed, the handler is left
    // out.
    if (looped && Run() == run) m_onLoopComplete(Self());
}

template <class T>
void Tween<T>::OnStop(bool complete) {
    if (complete) Complete();
}

template <class T>
void Tween<T>::Write(double pass, float progress) {
    // Read at the first write, so a delayed tween starts from wherever its target is by then.
    if (!m_from) m_from = m_get ? m_get() : T{};
    const bool returning = m_loopType == LoopType::PingPong && std::fmod(pass, 2) != 0;
    m_value = Interpolate(*m_from, m_to, Ease(m_ease, returning ? 1 - progress : progress));
    if (m_set) m_set(m_value);
}

template <class T>
void Tween<T>::Complete() {
    // PingPong with two passes ends on pass 1, which runs backwards, and so back at the start. An
    // endless tween counts as one pass and ends at its goal.
    Write(std::max(m_passes, 1) - 1, 1);
    m_onComplete(Self());
}

template class Tween<int>;
template class Tween<float>;
template class Tween<Vector2>;
template class Tween<Vector3>;
template class Tween<Vector4>;
template class Tween<Quaternion>;
template class Tween<Color>;
template class Tween<Color32>;
template class Tween<Rect>;

}  // namespace rivod::engine
