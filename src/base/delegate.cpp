/*
 * Edits a list of callbacks by copying the shared vector, changing the copy and installing it
 * through Assign, so that whoever holds the old pointer still sees the old entries.
 */
#include "base/delegate.h"

namespace rivod::base {
namespace {

bool SameTarget(const std::shared_ptr<DelegateTarget>& a, const std::shared_ptr<DelegateTarget>& b) {
    return a->Equals(*b);
}

}  // namespace

std::span<const std::shared_ptr<DelegateTarget>> DelegateList::Entries() const {
    if (!m_targets) return {};
    return *m_targets;
}

bool DelegateList::SameEntries(const DelegateList& other) const {
    return std::ranges::equal(Entries(), other.Entries(), SameTarget);
}

void DelegateList::Assign(Targets targets) {
    // Empty is stored as null, because operator bool and Delegate's call test only the pointer.
    m_targets = targets.empty() ? nullptr : std::make_shared<const Targets>(std::move(targets));
}

void DelegateList::Append(const DelegateList& other) {
    if (!other) return;
    Targets targets = m_targets ? *m_targets : Targets();
    targets.insert(targets.end(), other.m_targets->begin(), other.m_targets->end());
    Assign(std::move(targets));
}

void DelegateList::RemoveLast(const DelegateList& other) {
    if (!m_targets || !other) return;
    Targets targets = *m_targets;
    // From A, B, A, B less A, B the first pair stays.
    const auto run = std::ranges::find_end(targets, other.Entries(), SameTarget);
    if (run.empty()) return;
    targets.erase(run.begin(), run.end());
    Assign(std::move(targets));
}

}  // namespace rivod::base
