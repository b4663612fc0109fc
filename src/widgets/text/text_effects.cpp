/*
 * Changes texts over time in three ways. The alpha adapter listens for its text's vertices
 * becoming dirty and writes the string back with new colour tags. The typing tween turns its
 * current value into a prefix of the word. The scroller's update drives a timer that clones a
 * model text for each line and hands the clones to position tweens, while one handle remembers
 * which line is in the box.
 */
#include "widgets/text/text_effects.h"

#include "base/pattern.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweeners.h"
#include "widgets/text/text_units.h"

namespace rivod {

using engine::Handle;

namespace {

// A match longer than these 13 characters already carries alpha digits.
constexpr std::size_t kTagWithoutAlpha = std::string_view("color=#rrggbb").size();
constexpr float kLineInterval = 3;
constexpr float kLineTravelTime = 1;
constexpr float kForever = -1;

Handle<engine::TweenWorldPosition> RollTo(Handle<engine::SceneObject> line, const engine::Transform& place) {
    // Starts from where the line is now, so one that is sent out halfway in does not jump.
    const auto tween =
        engine::TweenWorldPosition::Begin(line, line->GetTransform()->Position(), place.Position(), kLineTravelTime);
    // The timer counts unscaled time, so the tweens must too; otherwise new lines would keep
    // coming in a paused game while the old ones stood still.
    tween->ignoreTimeScale = true;
    return tween;
}

}  // namespace

RIVOD_COMPONENT(TextAlphaAdapter, "TextAlphaAdapter");
RIVOD_COMPONENT(TweenTextWord, "TweenTextWord");
RIVOD_COMPONENT(UIAutoScrollText, "UIAutoScrollText");

void TextAlphaAdapter::OnStart() {
    const Handle<engine::Text> text = GetComponent<engine::Text>();
    // m_text stays empty on this path, and Rewrite does nothing without it. That also covers a
    // call from OnEnable before this method has run.
    if (!text || !text->SupportsRichText()) return;
    m_text = text;
    m_text->verticesDirtied += engine::Bind(this, &TextAlphaAdapter::Rewrite);
}

void TextAlphaAdapter::Rewrite() {
    static const base::Pattern kColorTag("(?i)color=#[a-f0-9]{6,8}");
    // Setting the text below can dirty the vertices and lead back here; the flag ends that
    // recursion.
    if (!m_text || m_rewriting) return;
    const auto alpha = static_cast<int>(engine::Clamp01(m_text->GetColor().a) * 255);
    const std::string rewritten = kColorTag.Replace(m_text->GetText(), [alpha](const base::PatternMatch& match) {
        std::string_view tag = match.Group(0);
        // The old alpha goes before the new one is appended, so repeated runs never lengthen a
        // tag. At an alpha of 0.5, which becomes 127, both color=#ff0000 and color=#ff000080 turn
        // into color=#ff00007f.
        if (tag.size() > kTagWithoutAlpha) tag.remove_suffix(2);
        return base::Format("{0}{1:x2}", tag, alpha);
    });
    m_rewriting = true;
    base::Guarded([&] { m_text->SetText(rewritten); });
    m_rewriting = false;
}

void TweenTextWord::Describe(engine::Fields<TweenTextWord>& fields) {
    fields.Include<ValueTweener<float>>().Add("ShowWord", &TweenTextWord::ShowWord);
}

Handle<TweenTextWord> TweenTextWord::Begin(Handle<engine::Text> label, float from, float to, float duration,
                                           float delay) {
    return BeginAs<TweenTextWord>(label->Object(), from, to, duration, delay);
}

void TweenTextWord::Apply(float value) {
    // Rounding up shows the first character as soon as the value leaves 0: 0.1 gives one unit, 1.2
    // gives two.
    if (const auto text = GetComponent<engine::Text>()) text->SetText(LeadingUnits(ShowWord, engine::CeilToInt(value)));
}

void UIAutoScrollText::Describe(engine::Fields<UIAutoScrollText>& fields) {
    fields.Add("chatText", &UIAutoScrollText::m_chatText)
        .Add("content", &UIAutoScrollText::m_content)
        .Add("bornPoint", &UIAutoScrollText::m_bornPoint)
        .Add("gonePoint", &UIAutoScrollText::m_gonePoint)
        .Add("tempText", &UIAutoScrollText::m_lines);
}

void UIAutoScrollText::OnStart() {
    m_timers.Wait(kLineInterval, kForever, kLineInterval, GameBase::Timer::EventHandler([this] { AddNextLine(); }));
}

void UIAutoScrollText::OnUpdate() {
    m_timers.OnUpdate(engine::Time::UnscaledDelta());
}

void UIAutoScrollText::AddNextLine() {
    if (m_lines.empty()) return;
    AddText(m_lines[m_nextLine]);
    // Wraps around, so three lines come as 0, 1, 2, 0. A direct call of AddText leaves this index
    // alone, and the rotation goes on where it was.
    m_nextLine = (m_nextLine + 1) % m_lines.size();
}

void UIAutoScrollText::AddText(const std::string& text) {
    const Handle<engine::Text> line = engine::Instantiate(m_chatText, m_content);
    line->GetTransform()->SetPosition(m_bornPoint->Position());
    line->GetTransform()->SetLocalScale(engine::Vector3::One());
    line->SetText(text);
    line->Object()->SetActive(true);

    // A line that is still on its way in is sent out too, so that none is ever left behind.
    if (const Handle<engine::SceneObject> leaving = std::exchange(m_current, line->Object())) {
        // The callback holds its own handle to the old line, because m_current already names the
        // new one by now. For the very first line there is nothing to send out.
        RollTo(leaving, *m_gonePoint)->WhenFinished([leaving] { engine::Destroy(leaving); });
    }
    RollTo(m_current, *m_chatText->GetTransform());
}

}  // namespace rivod
