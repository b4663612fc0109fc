/*
 * Measures how the time of a scrolled frame depends on the number of items in a list, and that of
 * a text rebuild on the number of its pieces. The scrolling comparison runs first, and each of its
 * sides builds a scene in a Runtime of its own. main then makes one Runtime that the object counts
 * and the text comparison share. Both uses of the list go through Scroll, which builds it, hands a
 * callback that plays one frame to its caller's measure, and destroys it afterwards.
 */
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

void AddGameManager() {
    SceneObject::Create("GameManager");
    AppFacade::Instance().AddManager<HostFramework::GameManager>(HostFramework::ManagerName::Game);
}

/// Scrolls up and down over ten lines in the middle of the list, a line every second frame.
void Scroll(Handle<Transform> canvas, int items, const std::function<void(const bench::Work&)>& measure) {
    const auto view = test::Spawn(R"({"rect": {"size": [500, 400]}, "components": [
        {"type": "ScrollRect", "content": "Content", "horizontal": false},
        {"type": "UIWarpContent", "scrollRect": ".", "content": "Content", "goItemPrefab": "Item",
         "arrangement": "Vertical", "maxPerLine": 5, "cellWidth": 100, "cellHeight": 100}], "children": [
        {"name": "Content", "rect": {"anchor": "top-left"}},
        {"name": "Item", "active": false, "rect": {"anchor": "top-left"}, "components": [{"type": "Image"}]}]})",
                                  canvas);
    UIWarpContent& list = *view->GetComponent<UIWarpContent>();
    list.Init(items);
    // Half the content's height in whole lines, less five lines. For a content 2000 high this is
    // 10 * 100 - 500 = 500, so positions run from 500 to 1500 and stay clear of both ends. A frame
    // moves 50, half a cell, and the direction turns every 20 frames.
    const float start = std::round(list.content->Size().y / 200) * 100 - 500;
    int frame = 0;
    const auto scroll = [&] {
        list.content->SetAnchoredPosition({0, start + PingPong(static_cast<float>(++frame % 40) * 50, 1000)});
        Runtime::Current().Step(1.0 / 60);
    };
    measure(scroll);
    DestroyImmediate(view);
    Runtime::Current().Step(1.0 / 60);
}

bench::Side Scrolling(int items) {
    // The Runtime is made when the side runs, not when it is described, so it belongs to the
    // process that measures and lives until measure returns.
    return [=](const std::function<void(const bench::Work&)>& measure) {
        Runtime runtime;
        AddGameManager();
        Scroll(test::MakeCanvas(), items, measure);
    };
}

EmojiText& ChatLine(Handle<Transform> canvas, int pieces) {
    EmojiText& text = *test::Spawn(R"({"rect": {"size": [600, 100]}, "components": [
        {"type": "EmojiText", "IsHandleHref": true, "verticalOverflow": "Overflow"}]})",
                                   canvas)
                           ->GetComponent<EmojiText>();
    std::string line;
    for (int i = 0; i < pieces; ++i) line += "你好 [smile] <a href=item>sword</a> ";
    text.SetText(line);
    return text;
}

/// Only the text that is marked rebuilds.
bench::Work Rebuild(EmojiText& text) {
    return [&text] {
        text.SetVerticesDirty();
        Service<CanvasUpdater>().ForceUpdate();
    };
}

}  // namespace

int main() {
    // Comes before main makes its own Runtime, which the forked sides would otherwise inherit
    // beside theirs.
    bench::CompareApart({.figure = "a frame of scrolling 100,000 items", .baseline = "one of 100", .limit = 1.5},
                        Scrolling(100'000), Scrolling(100));

    Runtime runtime;
    AddGameManager();
    const auto canvas = test::MakeCanvas();
    int live[2] = {};
    for (const int items : {100, 100'000}) {
        Scroll(canvas, items, [&](const bench::Work& scroll) {
            // Twice up and down, so that every line the list shows has been made.
            for (int frame = 0; frame < 80; ++frame) scroll();
            // Counted inside the callback, while the list still exists.
            live[items > 100] = Entity::LiveCount();
        });
    }
    // Here 0 is a real limit, unlike in a Comparison: one object more misses it.
    bench::ReportLimit("live objects more than with 100 items", live[1] - live[0], 0);

    EmojiConfigUtils::Load(R"([{"Key": "[smile]", "X": 0, "Y": 0.25, "Size": 0.25}])");
    EmojiText &longLine = ChatLine(canvas, 800), &shortLine = ChatLine(canvas, 80);
    // Ten times the pieces may take twelve times as long, which admits linear growth but not
    // quadratic, at about a hundred times.
    bench::Compare({.figure = "an emoji text of 800 tokens and links", .baseline = "one of 80", .limit = 12},
                   Rebuild(longLine), Rebuild(shortLine));
}
