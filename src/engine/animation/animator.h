#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/animation/clip_player.h"

namespace rivod::engine {

struct AnimatorStateInfo {
    /// Empty without a graph.
    std::string name;
    /// In seconds.
    float length = 0;
    /// The time in lengths; it grows on past 1.
    float normalizedTime = 0;

    bool IsName(std::string_view other) const { return name == other; }
};

/// Runs a graph of states on its object's tree. Disabling it freezes it; deactivating the object resets it.
class Animator : public ClipPlayer {
public:
    static void Describe(Fields<Animator>& fields);

    const std::shared_ptr<AnimatorGraph>& Graph() const { return m_graph; }
    /// Starts afresh in the graph's first state with every parameter false, also when the graph is the same.
    void SetGraph(std::shared_ptr<AnimatorGraph> graph);

    /// Acts at the next update. An unknown parameter is logged as a warning; it reads false.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    /// During a transition, the state that is being left.
    AnimatorStateInfo CurrentState() const;
    bool IsInState(std::string_view name) const;
    bool IsInTransition() const { return m_next.has_value(); }
    /// Jumps to a state. An unknown one is logged as a warning.
    void Play(std::string_view state, float normalizedTime = 0);

    /// 0 freezes it, transitions included.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);

private:
    struct Playing {
        int state = 0;
        /// In lengths of the state.
        double progress = 0;
    };

    void OnAfterRead() override;
    void OnDisable() override;
    void Advance(float seconds) override;

    void Reset();
    void StartTransition();
    void Run(Playing& playing, float seconds);
    void Blend(const Playing& playing, float weight);

    std::shared_ptr<AnimatorGraph> m_graph;
    float m_speed = 1;

    std::vector<bool> m_parameters;
    Playing m_current;
    std::optional<Playing> m_next;
    float m_fadeTime = 0;
    float m_fadeDuration = 0;
};

}  // namespace rivod::engine
