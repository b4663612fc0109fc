#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace rivod::engine {

/// The states, boolean parameters and transitions of an Animator: a .animator file. It never changes once made.
class AnimatorGraph : public Asset {
public:
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    struct Transition {
        int target = 0;
        /// All must hold.
        std::vector<Condition> conditions;
        /// The normalised time that the state must have reached.
        float exitTime = 0;
        /// Seconds of cross-fade.
        float duration = 0;
    };
    struct State {
        std::string name;
        /// Without one the state moves nothing and is 1 s long.
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        /// The first that applies is taken.
        std::vector<Transition> transitions;

        /// In seconds, at the state's own speed.
        float Length() const;
    };

    /// Throws Error for bad content.
    AnimatorGraph(const base::Json& json, ReadContext& context);

    /// Never empty; the first is where an animator starts.
    const std::vector<State>& States() const { return m_states; }
    const std::vector<std::string>& Parameters() const { return m_parameters; }
    std::optional<int> FindState(std::string_view name) const;
    std::optional<int> FindParameter(std::string_view name) const;

private:
    std::vector<State> m_states;
    std::vector<std::string> m_parameters;
};

/// A reference, or the graph itself.
template <>
struct FieldKind<std::shared_ptr<AnimatorGraph>> {
    static void Read(std::shared_ptr<AnimatorGraph>& graph, const base::Json& json, ReadContext& context);
};

}  // namespace rivod::engine
