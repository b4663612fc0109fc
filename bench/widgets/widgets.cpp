#include "engine/canvas/canvas_updater.h"
#include "framework/facade/facade.h"
#include "framework/facade/names.h"
#include "framework/game/game_manager.h"
#include "support/content.h"
#include "support/figures.h"
#include "support/interface.h"
#include "widgets/lists/warp_content.h"
#include "widgets/text/emoji_config.h"
#include "widgets/text/emoji_text.h"

using namespace rivod;
using namespace rivod::engine;

namespace {

struct Scrolling {
    double secondsPerFrame;
    int liveObjects;
};

/// Scrolls up and down over ten lines in the middle of the list, a line every second frame.
Scrolling MeasureScrolling(Handle<Transform> canvas, int items) {
    const auto view = test::Spawn(R"({"rect": {"size": [500, 400]}, "components": [
        {"type": "ScrollRect", "content": "Content", "horizontal": false},
        {"type": "UIWarpContent", "scrollRect": ".", "content": "Content", "goItemPrefab": "Item",
         "arrangement": "Vertical", "maxPerLine": 5, "cellWidth": 100, "cellHeight": 100}], "children": [
        {"name": "Content", "rect": {"anchor": "top-left"}},
        {"name": "Item", "active": false, "rect": {"anchor": "top-left"}, "components": [{"type": "Image"}]}]})",
                                  canvas);
    UIWarpContent& list = *view->GetComponent<UIWarpContent>();
    list.Init(items);
    const float start = std::round(list.content->Size().y / 200) * 100 - 500;
    int frame = 0;
    const auto scroll = [&] {
        list.content->SetAnchoredPosition({0, start + PingPong(static_cast<float>(++frame % 40) * 50, 1000)});
        Runtime::Current().Step(1.0 / 60);
    };
    const Scrolling result{bench::Seconds(scroll), Entity::LiveCount()};
    DestroyImmediate(view);
    Runtime::Current().Step(1.0 / 60);
    return result;
}

double MeasureChatLine(EmojiText& text, int pieces) {
    std::string line;
    for (int i = 0; i < pieces; ++i) line += "你好 [smile] <a href=item>sword</a> ";
    text.SetText(line);
    return bench::Seconds([&] {
        text.SetVerticesDirty();
        Service<CanvasUpdater>().ForceUpdate();
    });
}

}  // namespace

int main() {
    Runtime runtime;
    SceneObject::Create("GameManager");
    AppFacade::Instance().AddManager<HostFramework::GameManager>(HostFramework::ManagerName::Game);
    const auto canvas = test::MakeCanvas();

    const Scrolling few = MeasureScrolling(canvas, 100);
    const Scrolling many = MeasureScrolling(canvas, 100'000);
    bench::ReportRatio("a frame of scrolling 100,000 items", many.secondsPerFrame, "one of 100", few.secondsPerFrame,
                       1.5);
    bench::ReportLimit("live objects more than with 100 items", many.liveObjects - few.liveObjects, 0);

    EmojiConfigUtils::Load(R"([{"Key": "[smile]", "X": 0, "Y": 0.25, "Size": 0.25}])");
    EmojiText& text = *test::Spawn(R"({"rect": {"size": [600, 100]}, "components": [
        {"type": "EmojiText", "IsHandleHref": true, "verticalOverflow": "Overflow"}]})",
                                   canvas)
                           ->GetComponent<EmojiText>();
    // By turns, so that a change in the machine's load touches both lengths alike.
    double shortLine = INFINITY, longLine = INFINITY;
    for (int round = 0; round < 3; ++round) {
        shortLine = std::min(shortLine, MeasureChatLine(text, 80));
        longLine = std::min(longLine, MeasureChatLine(text, 800));
    }
    bench::ReportRatio("an emoji text of 800 tokens and links", longLine, "one of 80", shortLine, 12);
}
