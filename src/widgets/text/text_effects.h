#pragma once

#include <string>
#include <vector>

#include "engine/tween/tweener.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {
namespace engine {
class Text;
}

/// Makes the colour tags of the rich text on its object fade with that text, by rewriting their alpha.
class TextAlphaAdapter : public engine::Component {
    void OnStart() override;
    void OnEnable() override { Rewrite(); }

    void Rewrite();

    engine::Handle<engine::Text> m_text;
    bool m_rewriting = false;
};

/// Types ShowWord into the text on its object; `from` and `to` count characters.
class TweenTextWord : public engine::ValueTweener<float> {
public:
    static void Describe(engine::Fields<TweenTextWord>& fields);
    static engine::Handle<TweenTextWord> Begin(engine::Handle<engine::Text> label, float from, float to, float duration,
                                               float delay);

    std::string ShowWord;

private:
    void Apply(float value) override;
};

/// Rolls its lines through a box, one every three unscaled seconds: from "bornPoint" to where "chatText" stands, which
/// is their model, and on to "gonePoint" when the next one comes.
class UIAutoScrollText : public engine::Component {
public:
    static void Describe(engine::Fields<UIAutoScrollText>& fields);

    void AddText(const std::string& text);

private:
    void OnStart() override;
    void OnUpdate() override;

    void AddNextLine();

    engine::Handle<engine::Text> m_chatText;
    engine::Handle<engine::Transform> m_content;
    engine::Handle<engine::Transform> m_bornPoint;
    engine::Handle<engine::Transform> m_gonePoint;
    std::vector<std::string> m_lines;

    GameBase::TimerMgr m_timers;
    std::size_t m_nextLine = 0;
    engine::Handle<engine::SceneObject> m_current;
};

}  // namespace rivod
