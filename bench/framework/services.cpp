/*
 * Measures game services that run every frame or very often: timers, touch input, the object pool,
 * table lookups and the word filter. The first two parts drive a runtime frame by frame, warm it
 * up, and then hold allocations to zero. The last two run the same work on a large and a small
 * data set and limit how far the cost may grow. Lookups and Filtering are callable objects that
 * carry their data, so building it stays out of the timing.
 */
#include "base/log.h"
#include "engine/core/core.h"
#include "engine/input/input_queue.h"
#include "framework/config/config_table.h"
#include "framework/game/game_manager.h"
#include "framework/game/script_timer.h"
#include "framework/pool/pool_module.h"
#include "framework/text/fast_filter.h"
#include "framework/timer/timer_mgr.h"
#include "framework/touch/input_manager.h"
#include "support/figures.h"

namespace rivod {
namespace {

using namespace HostFramework;

constexpr double kFrame = 1.0 / 60;
constexpr int kSmall = 100;
// Applies to 1,000 times the rows and to 100 times the words, so a linear scan would exceed it.
constexpr double kMostGrowth = 5;

// Ties the timer manager to the runtime, so that a step of the runtime also advances the timers.
class TimerOwner : public engine::Component {
public:
    GameBase::TimerMgr timers;

private:
    void OnUpdate() override { timers.OnUpdate(engine::Time::Delta()); }
};

void MeasureIdleFrame() {
    constexpr int kTimers = 1000;
    constexpr int kNever = 1'000'000'000;
    engine::Runtime runtime;
    const auto owner = engine::SceneObject::Create("GameManager")->AddComponent<TimerOwner>();
    AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
    AppFacade::Instance().AddManager<InputManager>(ManagerName::UserInput);
    long ticks = 0;
    for (int i = 0; i < kTimers; ++i) {
        // Even timers are given `kNever` and odd ones 0, so the frames carry both idle and running
        // timers.
        owner->timers.Wait(i % 2 == 0 ? kNever : 0, GameBase::Timer::kUnlimited, 0.1f, [&ticks] { ++ticks; });
        GameManager::Module<NormalScriptTimer>()->RegisterAfter(kNever + i);
    }
    // No release follows, so the finger stays down through the frames measured.
    engine::Service<engine::InputQueue>().TouchDown(0, {100, 100});

    const auto second = [&] {
        for (int i = 0; i < 60; ++i) runtime.Step(kFrame);
    };
    // Lets lists and buffers reach their size before a second is held to zero allocations.
    second();
    bench::ReportLimit("allocations in 60 frames with 1,000 timers and a held touch", bench::Allocations(second), 0);
    bench::Report("such a frame", bench::Seconds([&] { runtime.Step(kFrame); }) * 1e6, "us");
}

void MeasurePool() {
    // Declared before the pools, so that it is destroyed after them.
    const engine::Runtime runtime;
    GameBase::PoolModule pools;
    const auto prefab = engine::SceneObject::Create("Effect");
    // At 26 characters it does not fit the short-string buffer of the common standard libraries,
    // so a copy of it would show up as an allocation.
    const std::string name = "an_effect_with_a_long_name";
    const auto cycle = [&] {
        const auto instance = pools.CreateObject(name, prefab, true, {1, 2, 3}, engine::Quaternion::Identity());
        instance->GetComponent<GameBase::PoolCtrl>()->Release();
    };
    // The engine's own lists grow to what one frame asks of them.
    const auto frame = [&] {
        for (int i = 0; i < kSmall; ++i) cycle();
        engine::Runtime::Current().Step(kFrame);
    };
    for (int i = 0; i < 3; ++i) frame();
    bench::ReportLimit("allocations in 100 warm spawns and releases", bench::Allocations(frame), 0);
    // The frame's time is shared among 100 cycles, so the figure includes a hundredth of the
    // engine's step.
    bench::Report("a warm spawn and release", bench::Seconds(frame) / kSmall * 1e9, "ns");
}

/// A table of `rows` rows and 100 lookups that are spread over it.
struct Lookups {
    explicit Lookups(int rows) : rows(rows) {
        base::Json::Array ids;
        for (int id = 0; id < rows; ++id) ids.emplace_back(id * 7);
        // Both columns hold the same numbers, so a lookup of id 21 yields 21.
        table.ResetData(base::Json::Object{{"id", ids}, {"a_column_with_a_long_name", ids}});
    }
    // The stride spreads the lookups over the table: with 100,000 rows, i = 3 asks for id 21,000,
    // which is row 3,000. With 100 rows it asks for id 21. Fewer than 100 rows would make the
    // stride 0 and every lookup the same.
    void operator()() {
        for (int i = 0; i < kSmall; ++i)
            value = table.UseRow(i * (rows / kSmall) * 7)->GetInt("a_column_with_a_long_name");
    }

    int rows;
    ConfigTable table;
    // Volatile, so that the compiler must keep the store and the lookup behind it.
    volatile int value = 0;
};

void MeasureLookups() {
    Lookups many(100'000), few(kSmall);
    // std::ref passes the object itself, where a plain argument could copy the whole table.
    bench::ReportLimit("allocations in 100 table lookups", bench::Allocations(std::ref(many)), 0);
    bench::Compare({.figure = "100 lookups in 100,000 rows", .baseline = "in 100 rows", .limit = kMostGrowth},
                   std::ref(many), std::ref(few));
}

/// Words and the chat line are drawn from the same 3,000 characters.
struct Filtering {
    explicit Filtering(int words) {
        std::uint32_t state = 1;
        const auto draw = [&state](std::size_t length) {
            std::u16string text;
            while (text.size() < length) {
                // Unsigned arithmetic wraps at 32 bits as the generator needs. The shift below
                // drops the lowest bits, which vary least in a generator of this kind.
                state = state * 1'664'525 + 1'013'904'223;
                text += static_cast<char16_t>(0x4E00 + (state >> 8) % 3000);
            }
            return text;
        };
        // Drawn before the words from a fixed start, so both sizes filter the same line.
        line = draw(200);
        // Word lengths cycle from 2 to 6 characters.
        for (int i = 0; i < words; ++i) filter.AddKey(draw(2 + i % 5));
    }
    void operator()() { length = filter.Replace(line, u'*').size(); }

    std::u16string line;
    Orvel::Util::FastFilter filter;
    volatile std::size_t length = 0;
};

}  // namespace
}  // namespace rivod

int main() {
    using namespace rivod;
    base::SetLogToConsole(false);
    MeasureIdleFrame();
    MeasurePool();
    MeasureLookups();
    Filtering many(10'000), few(kSmall);
    bench::Compare({.figure = "filtering a line with 10,000 words", .baseline = "with 100", .limit = kMostGrowth},
                   std::ref(many), std::ref(few));
}
