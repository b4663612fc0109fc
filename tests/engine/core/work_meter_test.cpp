#include "engine/core/work_meter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/json.h"
#include "base/json_bound.h"

namespace rivod::engine {
namespace {

/// A JSON list of `count` zeros: two bytes of text for each value, which the parser makes about forty of.
std::string Zeros(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "0" : ",0";
    return text + "]";
}

/// A ceiling `room` bytes above what the process holds now, lifted again at the end.
class Ceiling {
public:
    explicit Ceiling(std::size_t room) {
        ProcessMemory::GiveBack();
        ProcessMemory::SetCeiling(ProcessMemory::Estimate() + room);
        ProcessMemory::ResetPeak();
        m_heapBefore = ProcessMemory::HeapBytes();
    }
    ~Ceiling() { ProcessMemory::SetCeiling(0); }
    Ceiling(const Ceiling&) = delete;
    Ceiling& operator=(const Ceiling&) = delete;

    std::size_t PeakGrown() const {
        const std::size_t peak = ProcessMemory::PeakHeapBytes();
        return peak > m_heapBefore ? peak - m_heapBefore : 0;
    }

private:
    std::size_t m_heapBefore;
};

constexpr std::size_t kRoom = 16 << 20;
/// What the parser makes of two million zeros: some 80 MB, five times the room.
constexpr std::size_t kValues = 2'000'000;

enum class Outcome { kParsed, kRefused };

struct Case {
    const char* name;
    /// Whether the parse is work that a script started, and what it was admitted; an outer meter when set.
    bool metered;
    std::size_t admitted;
    std::optional<std::size_t> outerAdmitted;
    Outcome outcome;
};

class WorkMeterTest : public testing::TestWithParam<Case> {};

TEST_P(WorkMeterTest, AParseStopsAtItsSafePointsOncePastItsAdmissionAndTheCeilingAndKeepsNothing) {
    const std::string text = Zeros(kValues);
    const Case& test = GetParam();
    const Ceiling ceiling(kRoom);
    const std::int64_t before = ProcessMemory::HeapHere();
    Outcome outcome = Outcome::kParsed;
    std::size_t peak = 0;
    {
        std::optional<WorkMeter> outer;
        if (test.outerAdmitted) outer.emplace(true, *test.outerAdmitted);
        const WorkMeter meter(test.metered, test.admitted);
        try {
            const base::Json parsed = base::Json::Parse(text);
            EXPECT_EQ(parsed.AsArray().size(), kValues);
            peak = ceiling.PeakGrown();
        } catch (const ProcessMemory::NotEnoughMemory&) {
            outcome = Outcome::kRefused;
            peak = ceiling.PeakGrown();
        }
    }
    EXPECT_EQ(outcome, test.outcome);
    // Nothing of a refused parse is kept, on this thread's exact count.
    EXPECT_EQ(ProcessMemory::HeapHere() - before, 0);
    if (outcome == Outcome::kRefused) {
        // Stopped before the next growth of its list would pass the ceiling.
        EXPECT_LE(peak, kRoom + kRoom / 10);
    } else {
        EXPECT_GT(peak, 3 * kRoom) << "the parse made less than the test needs to show";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Admissions, WorkMeterTest,
    testing::Values(
        // The client's own work is never refused.
        Case{"TheClientsOwn", false, 0, std::nullopt, Outcome::kParsed},
        Case{"UnadmittedPastTheCeiling", true, 0, std::nullopt, Outcome::kRefused},
        Case{"AdmittedLessThanItMakes", true, kRoom / 2, std::nullopt, Outcome::kRefused},
        // What was admitted may be made past the ceiling: the door that admitted it weighed it there.
        Case{"AdmittedAllThatItMakes", true, 512 << 20, std::nullopt, Outcome::kParsed},
        // Inner work within its own admission still stops where the work that it is part of passes its own.
        Case{"WithinItsOwnButPastTheOuter", true, 512 << 20, std::size_t{0}, Outcome::kRefused},
        Case{"WithinBoth", true, 512 << 20, std::size_t{512} << 20, Outcome::kParsed}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(WorkMeter, WorkThatIsAboutToMakeMoreThanFitsIsStoppedBeforeItMakesItAndGivesBackWhatItMade) {
    const Ceiling ceiling(kRoom);
    ProcessMemory::Reservation reserved = ProcessMemory::Admit(kRoom / 2);
    const std::size_t estimate = ProcessMemory::Estimate();
    const WorkMeter meter(true, reserved);
    // Within the admission nothing is weighed; past it, the step ahead is.
    base::SafePoint(kRoom / 4);
    std::string made(kRoom / 4, 'm');
    EXPECT_GE(meter.Made(), static_cast<std::int64_t>(kRoom / 4));
    EXPECT_THROW(base::SafePoint(2 * kRoom), ProcessMemory::NotEnoughMemory);
    // What was made of the reservation is no longer counted twice.
    EXPECT_LE(reserved.Bytes(), static_cast<std::int64_t>(kRoom / 2 - kRoom / 4));
    EXPECT_LE(ProcessMemory::Estimate(), estimate + (1 << 20));
    base::SafePoint(kRoom / 8);
}

TEST(WorkMeter, TheBoundOfAParseHoldsWhatTheParseMakes) {
    for (const std::string& text :
         {Zeros(100'000),
          std::string(R"({"a": [{"b": "a string longer than sixteen"}, [], {}], "c": 1.5, "d": [[[]]]})"), [] {
              std::string members = "{";
              for (int i = 0; i < 50'000; ++i) members += (i ? ",\"" : "\"") + std::to_string(i) + "\":{}";
              return members + "}";
          }()}) {
        const std::int64_t before = ProcessMemory::HeapHere();
        ProcessMemory::ResetPeak();
        const std::size_t heapBefore = ProcessMemory::HeapBytes();
        std::int64_t made = 0;
        {
            const base::Json parsed = base::Json::Parse(text);
            made = ProcessMemory::HeapHere() - before;
        }
        EXPECT_LE(made, static_cast<std::int64_t>(base::JsonParseBound(text))) << text.substr(0, 40);
        EXPECT_LE(ProcessMemory::PeakHeapBytes() - heapBefore, base::JsonParseBound(text)) << text.substr(0, 40);
    }
}

}  // namespace
}  // namespace rivod::engine
