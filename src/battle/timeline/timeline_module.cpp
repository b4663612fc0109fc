/*
 * Keeps a list of callbacks and calls them in order on a divided fixed step. Removals asked for
 * during a pass wait in a second list until it ends, so indices into the first stay valid.
 */
#include "battle/timeline/timeline_module.h"

#include "base/log.h"

namespace rivod {
namespace {

constexpr std::size_t kUsualTimelines = 64;
constexpr std::size_t kUsualRemovals = 8;

}  // namespace

TimelineModule::TimelineModule() {
    m_updates.reserve(kUsualTimelines);
    m_removals.reserve(kUsualRemovals);
}

void TimelineModule::RegisterUpdate(const base::Action<>& update) {
    if (update) m_updates.push_back(update);
}

void TimelineModule::UnRegisterUpdate(const base::Action<>& update) {
    if (!update) return;
    m_updating ? m_removals.push_back(update) : Remove(update);
}

void TimelineModule::OnScaledFixedUpdate(std::uint64_t frame) {
    if (frame - m_prevFrame < INTERVAL) return;
    // Moves by one interval rather than to `frame`, so after a jump the module catches up with one
    // pass per call: from 0, step 5 leaves 2 and step 6 leaves 4.
    m_prevFrame += INTERVAL;

    m_updating = true;
    // Each callback runs through a copy, because one that registers another may make the vector
    // reallocate. The count is fixed beforehand, which leaves newcomers out of this pass.
    for (std::size_t i = 0, count = m_updates.size(); i < count; ++i) base::Guarded(base::Action<>(m_updates[i]));
    m_updating = false;

    for (const base::Action<>& update : m_removals) Remove(update);
    m_removals.clear();
}

void TimelineModule::Remove(const base::Action<>& update) {
    const auto found = std::ranges::find(m_updates, update);
    if (found != m_updates.end()) m_updates.erase(found);
}

}  // namespace rivod
