/*
 * Checks how a canvas batches, rebuilds and wakes. One scene grows through the whole run: 500
 * images, then 500 labels, then two sets of sleeping canvases, so each figure builds on what the
 * earlier ones left behind. The draw calls of the images are kept and subtracted to get those of
 * the labels, and the rebuild counters are cleared just before the frame they judge.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "support/figures.h"

using namespace rivod;
using namespace rivod::engine;

namespace {

constexpr int kEach = 500;

// Counts each rebuild of its mesh and then builds it as Text does, so the labels still draw
// normally.
class CountedText : public Text {
public:
    int rebuilds = 0;

private:
    void OnPopulateMesh(VertexBuffer& mesh) override {
        ++rebuilds;
        Text::OnPopulateMesh(mesh);
    }
};

template <class T>
std::vector<Handle<T>> AddGrid(Handle<Canvas> canvas) {
    std::vector<Handle<T>> graphics;
    for (int i = 0; i < kEach; ++i) {
        graphics.push_back(SceneObject::Create("Graphic", canvas->GetTransform())->AddComponent<T>());
        // Rows of 25, 50 apart across and 30 apart in height. Number 26 is the second in the
        // second row, at (-550, -270).
        graphics.back()->GetRectTransform()->SetAnchoredPosition(Vector2(i % 25 * 50 - 600, i / 25 * 30 - 300));
    }
    return graphics;
}

}  // namespace

int main() {
    Runtime runtime;
    const auto frame = [&] { runtime.Step(1.0 / 60); };
    const auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);

    const auto atlas = std::make_shared<Texture2D>(512, 512);
    const auto images = AddGrid<Image>(canvas);
    for (int i = 0; i < kEach; ++i) {
        // Cells of 16 by 16, 32 to a row: number 33 starts at (16, 16). The last row starts at
        // 240, well inside the texture of 512.
        images[i]->SetSprite(std::make_shared<Sprite>(atlas, Rect(i % 32 * 16, i / 32 * 16, 16, 16), Vector2()));
    }
    frame();
    const int imageCalls = Graphics::DrawCalls();
    bench::ReportLimit("draw calls of 500 images of one atlas", imageCalls, 1);

    const auto labels = AddGrid<CountedText>(canvas);
    for (int i = 0; i < kEach; ++i) labels[i]->SetText("等级 Lv." + std::to_string(i));
    frame();
    bench::ReportLimit("draw calls of 500 labels of one font", Graphics::DrawCalls() - imageCalls, 1);

    frame();
    for (const auto label : labels) label->rebuilds = 0;
    bench::ReportLimit("allocations in a frame of 1,000 unchanged graphics", bench::Allocations(frame), 0);
    bench::ReportLimit("texts rebuilt in that frame",
                       std::ranges::count_if(labels, [](auto label) { return label->rebuilds > 0; }), 0);

    int turn = 0;
    bench::Compare(
        {.figure = "a frame that changes one text", .baseline = "one that rebuilds all 1,000", .limit = 1.0 / 20},
        [&] {
            // Odd and even turns set different texts, so each measured frame has a real change to
            // handle.
            labels[kEach / 2]->SetText(++turn % 2 ? "经验 12345/67890" : "等级 Lv.1");
            frame();
        },
        [&] {
            for (const auto image : images) image->SetAllDirty();
            for (const auto label : labels) label->SetAllDirty();
            frame();
        });

    // Waking canvases costs about what they are, however many wake in one switch.
    const auto sleepers = [&](int groups, int each) {
        std::vector<Handle<SceneObject>> parents;
        for (int g = 0; g < groups; ++g) {
            parents.push_back(SceneObject::Create("Sleepers", canvas->GetTransform()));
            // Switched off before its canvases are added, so they are created asleep and `wake` is
            // what first activates them.
            parents.back()->SetActive(false);
            for (int i = 0; i < each; ++i) {
                SceneObject::Create("Sleeper", parents.back()->GetTransform())->AddComponent<Canvas>();
            }
        }
        return parents;
    };
    // A frame follows each switch, on and off, so one group takes 2 frames and sixteen groups take
    // 32.
    const auto wake = [&](const std::vector<Handle<SceneObject>>& parents) {
        for (const auto& parent : parents) {
            parent->SetActive(true);
            frame();
            parent->SetActive(false);
            frame();
        }
    };
    const auto together = sleepers(1, 16000);
    const auto apart = sleepers(16, 1000);
    bench::Compare(
        {.figure = "waking 16,000 canvases in one switch", .baseline = "1,000 in each of 16 switches", .limit = 2},
        [&] { wake(together); }, [&] { wake(apart); });
}
