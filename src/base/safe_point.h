#pragma once

#include <cstddef>
#include <utility>

namespace rivod::base {

/// A meter of the long work that one thread does (a parse, a load): the work calls SafePoint at each place where it
/// may be stopped cleanly, with what it is about to make before the next one, and the meter throws there to stop it.
/// It lasts as long as the work, on its thread, and meters work that it begins from inside it as well.
class SafePoints {
public:
    SafePoints(const SafePoints&) = delete;
    SafePoints& operator=(const SafePoints&) = delete;

    /// The innermost meter of this thread; null when its work is metered by nothing.
    static SafePoints* Here() { return t_here; }
    /// The one that this one lies in; null for the outermost.
    SafePoints* Outer() const { return m_outer; }

    /// At one of the work's safe points, before it makes up to `ahead` bytes with no safe point between. Throws to stop
    /// the work.
    virtual void Reached(std::size_t ahead) = 0;

protected:
    /// `on` false for one that meters nothing and is never Here.
    explicit SafePoints(bool on) : m_on(on), m_outer(on ? std::exchange(t_here, this) : nullptr) {}
    ~SafePoints() {
        if (m_on) t_here = m_outer;
    }

private:
    bool m_on;
    SafePoints* m_outer;
    static inline constinit thread_local SafePoints* t_here = nullptr;
};

/// A safe point of the work that this thread does: the work may be stopped here, by a throw, before it makes up to
/// `ahead` bytes more. Costs a load where nothing meters the work.
inline void SafePoint(std::size_t ahead = 0) {
    if (SafePoints* const meter = SafePoints::Here()) meter->Reached(ahead);
}

}  // namespace rivod::base
