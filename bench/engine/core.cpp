/*
 * Measures the object core: what components cost in a frame, with and without an update, and what
 * cloning a template costs beside parsing it again. Updates are held against plain virtual calls
 * over as many objects. Cloning is measured first in a scene of its own and then among 100,000
 * other objects, which shows whether its cost depends on the size of the scene.
 */
#include "engine/core/core.h"
#include "engine/assets/template.h"
#include "support/figures.h"

namespace rivod {
namespace {

constexpr int kComponents = 10'000;
constexpr int kTemplateObjects = 50;
constexpr double kFrame = 1.0 / 60;

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};

// The step makes each instance a type of its own, so a list can mix two of them behind the same
// base.
template <int Step>
struct PlainCounter : Plain {
    void Update() override { count += Step; }
    long count = 0;
};

class Counter : public engine::Component {
public:
    // These names are the keys that TemplateText writes into its JSON, so the two have to change
    // together.
    static void Describe(engine::Fields<Counter>& fields) {
        fields.Add("count", &Counter::m_count).Add("next", &Counter::m_next);
    }

private:
    void OnUpdate() override { ++m_count; }

    std::int64_t m_count = 0;
    engine::Handle<engine::Transform> m_next;
};
// The name by which a template's "type" finds this class. Idle goes without one, being added from
// C++ alone.
RIVOD_COMPONENT(Counter, "Counter");

class Idle : public engine::Component {};

template <class T>
void Populate(int count) {
    for (int i = 0; i < count; ++i) engine::SceneObject::Create()->AddComponent<T>();
}

/// A frame of a runtime with `idle` components that have no update and `counting` that have.
bench::Side Frames(int idle, int counting) {
    // The runtime is made inside the side and ends with it, so neither side's objects weigh on the
    // other's frames.
    return [=](const std::function<void(const bench::Work&)>& measure) {
        engine::Runtime runtime;
        Populate<Idle>(idle);
        Populate<Counter>(counting);
        measure([&] { runtime.Step(kFrame); });
    };
}

void MeasureUpdates() {
    bench::CompareApart(
        {.figure = "Frame with 10,000 components that have no update", .baseline = "empty frame", .limit = 1.2},
        Frames(kComponents, 0), Frames(0, 0));
    const bench::Side virtualCalls = [](const std::function<void(const bench::Work&)>& measure) {
        std::vector<std::unique_ptr<Plain>> plain;
        // One object of another type among 9,999 alike, so the calls in the loop don't all have
        // the same target.
        plain.push_back(std::make_unique<PlainCounter<2>>());
        while (plain.size() < kComponents) plain.push_back(std::make_unique<PlainCounter<1>>());
        measure([&] {
            for (const auto& one : plain) one->Update();
        });
    };
    bench::CompareApart({.figure = "Frame that updates 10,000 components", .baseline = "virtual calls", .limit = 3},
                        Frames(kComponents, kComponents), virtualCalls);
    std::int64_t allocations = 0;
    Frames(kComponents, kComponents)([&](const bench::Work& frame) {
        // Runs once uncounted, so that what the first frame sets up isn't taken for a cost of
        // every frame.
        frame();
        allocations = bench::Allocations(frame);
    });
    bench::ReportLimit("Allocations in that frame", allocations, 0);
}

// The root, "Last" and 48 items, for i from 2 to 49, make the 50 objects. Each item's `next` is a
// path to its sibling "Last", so a clone has references to carry over as well as plain values.
std::string TemplateText() {
    std::string text = R"({"children": [{"name": "Last"})";
    for (int i = 2; i < kTemplateObjects; ++i) {
        text +=
            R"(, {"name": "Item", "position": [1, 2, 3], "components": [{"type": "Counter", "count": 5, "next": "../Last"}]})";
    }
    return text + "]}";
}

/// Cloning and destroying the template in a runtime with `others` more objects.
bench::Side Cloning(int others) {
    return [=](const std::function<void(const bench::Work&)>& measure) {
        engine::Runtime runtime;
        const auto original = engine::ParseTemplate(TemplateText());
        Populate<Idle>(others);
        measure([&] {
            engine::Destroy(engine::Instantiate(original->Root()));
            runtime.Step(kFrame);
        });
    };
}

void MeasureCloning() {
    const std::string text = TemplateText();
    engine::Runtime runtime;
    const auto original = engine::ParseTemplate(text);
    const auto clone = [&] {
        engine::Destroy(engine::Instantiate(original->Root()));
        // The baseline steps a frame too, so the limit of 0.2 compares whole rounds, frame
        // included.
        runtime.Step(kFrame);
    };
    bench::Compare(
        {.figure = "Cloning and destroying a 50-object template", .baseline = "building it from JSON", .limit = 0.2},
        clone, [&] {
            engine::ParseTemplate(text);
            runtime.Step(kFrame);
        });
    // Seconds for the whole template become microseconds for one object: a round of 40 µs is 0.8
    // for each of the 50.
    bench::ReportLimit("The same, for each object", bench::Seconds(clone) / kTemplateObjects * 1e6, 1, "µs");
}

}  // namespace
}  // namespace rivod

int main() {
    using namespace rivod;
    MeasureUpdates();
    MeasureCloning();
    bench::CompareApart({.figure = "The same among 100,000 objects", .baseline = "in an empty scene", .limit = 1.5},
                        Cloning(10 * kComponents), Cloning(0));
}
