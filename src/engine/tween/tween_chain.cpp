/*
 * Plays its links one at a time from its own tick: the runner or an outer chain ticks this chain,
 * the chain ticks its current link, and once that link no longer runs the next one begins.
 * Callbacks inside a link may stop or restart the chain, so the loops compare Run() with the value
 * taken on entry and give up when it has changed.
 */
#include "engine/tween/tween_chain.h"

#include <algorithm>

namespace rivod::engine {

std::shared_ptr<TweenChain> TweenChain::Create() {
    return std::shared_ptr<TweenChain>(new TweenChain());
}

std::shared_ptr<TweenChain> TweenChain::Append(std::shared_ptr<Tweenable> link) {
    const auto* chain = dynamic_cast<const TweenChain*>(&base::Require(link));
    if (chain && chain->Holds(*this)) throw base::Error("a tween chain can't hold itself");
    // A link that is already running is stopped without its completion, so that it moves only when
    // its turn comes.
    link->Stop();
    m_links.push_back(std::move(link));
    return Self();
}

std::shared_ptr<TweenChain> TweenChain::SetCompletionHandler(Handler handler) {
    m_onComplete = std::move(handler);
    return Self();
}

std::shared_ptr<TweenChain> TweenChain::Self() {
    return std::static_pointer_cast<TweenChain>(shared_from_this());
}

bool TweenChain::Holds(const Tweenable& link) const {
    return this == &link || std::ranges::any_of(m_links, [&](const std::shared_ptr<Tweenable>& own) {
               const auto* chain = dynamic_cast<const TweenChain*>(own.get());
               return chain && chain->Holds(link);
           });
}

void TweenChain::OnStart() {
    m_next = 0;
}

void TweenChain::OnTick(float seconds) {
    const unsigned run = Run();
    // Calling Start on a link directly clears m_chained and lists it with the runner; ticking it
    // here too would move it twice a frame. The chain still waits for it to end.
    if (const auto current = m_current; current && current->m_chained) current->Tick(seconds);

    // Links that a callback appends wait for the next frame, or one that appends itself would never let go.
    const std::size_t known = m_links.size();
    while (Run() == run && !(m_current && m_current->IsRunning())) {
        if (m_next == m_links.size()) {
            m_current = nullptr;
            MarkEnded();
            m_onComplete(Self());
            return;
        }
        // If known is 2 and the second link ends at once and appends a third, m_next is 2 but the
        // size is 3: the chain stays running and begins the third on its next tick.
        if (m_next == known) return;
        BeginNext();
    }
}

void TweenChain::OnStop(bool complete) {
    const unsigned run = Run();
    if (const auto current = std::exchange(m_current, nullptr)) current->Stop(complete);
    if (!complete) return;
    // Each remaining link is begun and at once jumped to its end, so their completions still come
    // in order.
    for (const std::size_t known = m_links.size(); m_next < known && Run() == run;) BeginNext()->Stop(true);
    if (Run() == run) m_onComplete(Self());
}

std::shared_ptr<Tweenable> TweenChain::BeginNext() {
    // The local copy is what the caller gets, because callbacks inside Begin may grow m_links or
    // change m_current.
    const auto link = m_links[m_next++];
    m_current = link;
    link->m_chained = true;
    link->Begin();
    return link;
}

}  // namespace rivod::engine
