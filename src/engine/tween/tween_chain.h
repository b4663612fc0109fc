#pragma once

#include <memory>
#include <vector>

#include "base/delegate.h"
#include "engine/tween/tweenable.h"

namespace rivod::engine {

/// Runs tweens, tasks and other chains one after another. A link that is stopped or loses its target is passed over.
class TweenChain final : public Tweenable {
public:
    using Handler = base::Action<std::shared_ptr<TweenChain>>;

    /// Not started yet.
    static std::shared_ptr<TweenChain> Create();

    /// Throws Error for no link, and for one that holds this chain.
    std::shared_ptr<TweenChain> Append(std::shared_ptr<Tweenable> link);
    std::shared_ptr<TweenChain> SetCompletionHandler(Handler handler);

private:
    TweenChain() = default;

    void OnStart() override;
    void OnTick(float seconds) override;
    void OnStop(bool complete) override;

    std::shared_ptr<TweenChain> Self();
    bool Holds(const Tweenable& link) const;
    std::shared_ptr<Tweenable> BeginNext();

    std::vector<std::shared_ptr<Tweenable>> m_links;
    std::size_t m_next = 0;
    std::shared_ptr<Tweenable> m_current;
    Handler m_onComplete;
};

}  // namespace rivod::engine
