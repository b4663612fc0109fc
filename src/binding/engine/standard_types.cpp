/*
 * Gives scripts date, duration and collection types under System names, backed by base::DateTime,
 * base::TimeSpan and standard containers. Arithmetic and comparison are bound as Lua metamethods,
 * so scripts can write a - b or a < b on these values. Both clock properties read the engine's
 * wall clock, Now with a further step to local time.
 */
#include "base/date_time.h"
#include "binding/binding.h"
#include "engine/core/time.h"

namespace rivod::binding {

using namespace engine;

using base::DateTime;
using base::TimeSpan;

RIVOD_BINDING(System_DateTimeWrap) {
    // New accepts one tick count, 0 if left out, or a calendar date of three to seven numbers.
    // There are two __sub entries because the right operand may be a DateTime or a TimeSpan;
    // Overload picks the matching operator for each. Lua turns a > b into b < a and a ~= b into
    // the negation of __eq, so __lt, __le and __eq cover all six comparisons.
    Class<DateTime>(state, "System.DateTime")
        .Function("New", [](std::int64_t ticks) { return DateTime(ticks); }, {0})
        .Function("New",
                  [](int year, int month, int day, int hour, int minute, int second, int millisecond) {
                      // The four defaults fill hour, minute, second and millisecond, so New(2020,
                      // 5, 17) gives midnight on that day, and New(2020, 5, 17, 8) gives eight
                      // o'clock.
                      return DateTime(year, month, day, hour, minute, second, millisecond);
                  },
                  {0, 0, 0, 0})
        .Function<&DateTime::Parse>("Parse")
        .Function<&DateTime::FromUnixSeconds>("FromUnixSeconds")
        .Function<&DateTime::AddSeconds>("AddSeconds")
        .Function("AddMinutes", [](DateTime time, double minutes) { return time + TimeSpan::FromMinutes(minutes); })
        .Function("AddHours", [](DateTime time, double hours) { return time + TimeSpan::FromHours(hours); })
        .Function<&DateTime::AddDays>("AddDays")
        .Function<&DateTime::ToLocalTime>("ToLocalTime")
        .Function<&DateTime::ToUniversalTime>("ToUniversalTime")
        .Function<&DateTime::ToString>("ToString", {""})
        .Function<&DateTime::ToString>("__tostring", {""})
        .Function<(&DateTime::operator+)>("__add")
        .Function<Overload<DateTime>(&DateTime::operator-)>("__sub")
        .Function<Overload<TimeSpan>(&DateTime::operator-)>("__sub")
        .Function("__eq", [](DateTime a, DateTime b) { return a == b; })
        .Function("__lt", [](DateTime a, DateTime b) { return a < b; })
        .Function("__le", [](DateTime a, DateTime b) { return a <= b; })
        .Property("UtcNow", [] { return DateTime::FromUnixMicroseconds(Time::WallMicroseconds()); })
        .Property("Now", [] { return DateTime::FromUnixMicroseconds(Time::WallMicroseconds()).ToLocalTime(); })
        .Property<&DateTime::Ticks>("Ticks")
        .Property<&DateTime::UnixSeconds>("UnixSeconds")
        .Property<&DateTime::Year>("Year")
        .Property<&DateTime::Month>("Month")
        .Property<&DateTime::Day>("Day")
        .Property<&DateTime::Hour>("Hour")
        .Property<&DateTime::Minute>("Minute")
        .Property<&DateTime::Second>("Second")
        .Property<&DateTime::Millisecond>("Millisecond")
        .Property<&DateTime::DayOfWeek>("DayOfWeek")
        .Property<&DateTime::DayOfYear>("DayOfYear")
        .Property<&DateTime::Date>("Date")
        .Property<&DateTime::TimeOfDay>("TimeOfDay");
}

RIVOD_BINDING(System_TimeSpanWrap) {
    // The parentheses around the operator pointers are needed for the minus: without them the
    // minus and the closing bracket would be read together as the arrow operator. DateTime above
    // has the same need.
    Class<TimeSpan>(state, "System.TimeSpan")
        .Function<&TimeSpan::FromSeconds>("FromSeconds")
        .Function<&TimeSpan::FromMinutes>("FromMinutes")
        .Function<&TimeSpan::FromHours>("FromHours")
        .Function<&TimeSpan::FromDays>("FromDays")
        .Function<&TimeSpan::ToString>("ToString")
        .Function<&TimeSpan::ToString>("__tostring")
        .Function<(&TimeSpan::operator+)>("__add")
        .Function<(&TimeSpan::operator-)>("__sub")
        .Function("__eq", [](TimeSpan a, TimeSpan b) { return a == b; })
        .Function("__lt", [](TimeSpan a, TimeSpan b) { return a < b; })
        .Function("__le", [](TimeSpan a, TimeSpan b) { return a <= b; })
        .Property<&TimeSpan::Days>("Days")
        .Property<&TimeSpan::Hours>("Hours")
        .Property<&TimeSpan::Minutes>("Minutes")
        .Property<&TimeSpan::Seconds>("Seconds")
        .Property<&TimeSpan::TotalDays>("TotalDays")
        .Property<&TimeSpan::TotalHours>("TotalHours")
        .Property<&TimeSpan::TotalMinutes>("TotalMinutes")
        .Property<&TimeSpan::TotalSeconds>("TotalSeconds")
        .Property<&TimeSpan::TotalMilliseconds>("TotalMilliseconds");
}

RIVOD_BINDING(System_Collections_GenericWrap) {
    // New takes its entries by value and returns them, so the new list holds its own elements. The
    // argument may be left out.
    Class<std::vector<int>, script::AnyList>(state, "System.Collections.Generic.List_int")
        .Function("New", [](std::vector<int> entries) { return entries; }, {nullptr});
    // A std::map keeps one value for each key and walks its keys in ascending order, whatever the
    // order of insertion. The type name spells HostEngine.SceneObject with an underscore.
    Class<std::map<int, Handle<SceneObject>>, script::AnyDictionary>(
        state, "System.Collections.Generic.Dictionary_int_HostEngine_SceneObject")
        .Constructor<>();
}

}  // namespace rivod::binding
