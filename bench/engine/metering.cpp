#include "base/json.h"
#include "engine/core/work_meter.h"
#include "support/figures.h"

namespace rivod {
namespace {

/// A list of small objects, where the parser's safe points are densest: one for each member and each entry.
std::string ManySmallValues() {
    std::string text = "[";
    for (int i = 0; i < 100'000; ++i) text += (i == 0 ? "" : ",") + std::string(R"({"a": 1, "b": [2, 3]})");
    return text + "]";
}

}  // namespace
}  // namespace rivod

int main() {
    using namespace rivod;
    const std::string text = ManySmallValues();
    // Within its admission, as nearly every load that a script starts is: each safe point reads the thread's count.
    bench::Compare(
        {.figure = "Parsing 500,000 values that a script's load meters", .baseline = "unmetered", .limit = 1.3},
        [&] {
            const engine::WorkMeter meter(true, std::size_t{1} << 40);
            base::Json::Parse(text);
        },
        [&] { base::Json::Parse(text); });
}
