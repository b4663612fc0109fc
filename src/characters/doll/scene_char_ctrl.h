#pragma once

#include <memory>
#include <string>

#include "characters/doll/scene_doll_base.h"

namespace rivod {

class BubbleInfo;

/// A doll host that can put a word bubble over each of its dolls. A doll's id is its node name.
class SceneCharCtrl : public SceneDollBase {
public:
    static void Describe(engine::Fields<SceneCharCtrl>& fields);

    /// Releases dolls, bubbles and timers.
    virtual void Clear();

    /// Made on first use; empty when there is no such doll.
    engine::Handle<BubbleInfo> GetBubbleInfo(const std::string& dollId);
    void RemoveBubbleInfo(const std::string& dollId);
    /// With a `hideTime` of 0 or less the bubble stays, unless an earlier word's time is still running.
    void ShowPlayerQuickChat(const std::string& dollId, const std::string& word, float hideTime);

    /// Given to every new bubble.
    engine::Vector3 BubbleUIOffset{0, 2, 0};

private:
    void ClearHideTimer(const std::string& dollId);

    base::OrderedMap<std::string, engine::Handle<BubbleInfo>> m_bubbles;
    base::OrderedMap<std::string, std::shared_ptr<GameBase::Timer>> m_bubbleTimers;
};

}  // namespace rivod
