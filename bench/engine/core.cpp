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

template <int Step>
struct PlainCounter : Plain {
    void Update() override { count += Step; }
    long count = 0;
};

class Counter : public engine::Component {
public:
    static void Describe(engine::Fields<Counter>& fields) {
        fields.Add("count", &Counter::m_count).Add("next", &Counter::m_next);
    }

private:
    void OnUpdate() override { ++m_count; }

    std::int64_t m_count = 0;
    engine::Handle<engine::Transform> m_next;
};
RIVOD_COMPONENT(Counter, "Counter");

class Idle : public engine::Component {};

template <class T>
void Populate(int count) {
    for (int i = 0; i < count; ++i) engine::SceneObject::Create()->AddComponent<T>();
}

void MeasureUpdates() {
    std::vector<std::unique_ptr<Plain>> plain;
    plain.push_back(std::make_unique<PlainCounter<2>>());
    while (plain.size() < kComponents) plain.push_back(std::make_unique<PlainCounter<1>>());
    const double baseline = bench::Seconds([&] {
        for (const auto& one : plain) one->Update();
    });

    engine::Runtime runtime;
    const auto frame = [&] { runtime.Step(kFrame); };
    const double empty = bench::Seconds(frame);
    Populate<Idle>(kComponents);
    bench::ReportRatio("Frame with 10,000 components that have no update", bench::Seconds(frame), "empty frame", empty,
                       1.2);
    Populate<Counter>(kComponents);
    bench::ReportRatio("Frame that updates 10,000 components", bench::Seconds(frame), "virtual calls", baseline, 3);
    bench::ReportLimit("Allocations in that frame", bench::Allocations(frame), 0);
}

void MeasureCloning() {
    std::string text = R"({"children": [{"name": "Last"})";
    for (int i = 2; i < kTemplateObjects; ++i) {
        text +=
            R"(, {"name": "Item", "position": [1, 2, 3], "components": [{"type": "Counter", "count": 5, "next": "../Last"}]})";
    }
    text += "]}";

    engine::Runtime runtime;
    const auto original = engine::ParseTemplate(text);
    const auto clone = [&] {
        engine::Destroy(engine::Instantiate(original->Root()));
        runtime.Step(kFrame);
    };
    const double building = bench::Seconds([&] {
        engine::ParseTemplate(text);
        runtime.Step(kFrame);
    });
    const double cloning = bench::Seconds(clone);
    bench::ReportRatio("Cloning and destroying a 50-object template", cloning, "building it from JSON", building, 0.2);
    bench::ReportLimit("The same, for each object", cloning / kTemplateObjects * 1e6, 1, "µs");
    Populate<Idle>(10 * kComponents);
    bench::ReportRatio("The same among 100,000 objects", bench::Seconds(clone), "in an empty scene", cloning, 1.5);
}

}  // namespace
}  // namespace rivod

int main() {
    rivod::MeasureUpdates();
    rivod::MeasureCloning();
}
