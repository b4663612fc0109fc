/*
 * Checks how Lua functions become C++ delegates and how delegates behave when scripts or C++ call,
 * combine, compare and drop them. A Holder service exposes one field per signature to scripts, and
 * m_holder is the same instance, so a function assigned in Lua can be raised from C++ and the
 * other way round. Many tests record calls in the global `trace`, which noter() functions append
 * to. Lifetime matters throughout: a delegate depends on its script function, on the Lua state and
 * on the time limit.
 */
#include "binding/binding.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"

namespace rivod::binding {
namespace {

using engine::Handle;
using engine::SceneObject;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Every field has a different signature, so that each way of converting arguments and results has
// a delegate to go through.
struct Holder {
    base::Action<> action;
    base::Action<int> counted;
    base::Action<const std::string&> told;
    base::Action<Handle<SceneObject>, Handle<engine::Transform>> seen;
    base::Action<std::uint64_t, bool> timed;
    base::Delegate<bool(int)> predicate;
    base::Delegate<int(int)> mapping;
};

class DelegateTest : public test::BindingTest {
protected:
    DelegateTest() {
        Library(m_state, "Holder")
            .ServiceField<&Holder::action>("action")
            .ServiceField<&Holder::counted>("counted")
            .ServiceField<&Holder::told>("told")
            .ServiceField<&Holder::seen>("seen")
            .ServiceField<&Holder::timed>("timed")
            .ServiceField<&Holder::predicate>("predicate")
            .ServiceField<&Holder::mapping>("mapping");
        // noter(mark) returns a new function at each call, so two noters are different delegates
        // even with the same mark.
        Lua("trace = '' function noter(mark) return function() trace = trace .. mark end end");
    }

    Holder& m_holder = engine::Service<Holder>();
};

// A nil function gives the one empty delegate of its type, and a self table passed with it changes
// nothing. Calling an empty delegate gives the default of its result, false for a predicate and 0
// for a comparison.
TEST_F(DelegateTest, EveryConstructorMakesItsOwnTypeAndHasOneEmptyDelegate) {
    for (const script::CallbackType& type : DelegateFactory::Types()) {
        SetGlobal("name", type.name);
        SetGlobal("make", m_state.Global(type.name));
        Lua("same(tostring(make(function() end)), name) same(rawequal(make(nil), make(nil, {})), true)");
    }
    EXPECT_EQ(DelegateFactory::Types().size(), 74);
    EXPECT_EQ(m_log.Count("Register lua type cost time: "), 1);
    Lua(R"(
        fails("function expected, got none", System.Action)
        fails("function expected, got number", System.Action, 5)
        fails("table expected, got number", System.Action, print, 5)
        same(System.Predicate_int(nil)(1), false) same(System.Comparison_int(nil)(1, 2), 0))");
}

// What counts is whether a second argument was passed, not its value: with an explicit nil the
// function receives nil and then 7. Such a delegate therefore differs from one made without self.
// Self tables compare by identity, so a new {} is not equal to `self`.
TEST_F(DelegateTest, TheSelfTableGoesFirstEvenWhenItIsNil) {
    Lua(R"(
        local self, got = {}
        local function f(...) got = {n = select("#", ...), ...} end
        System.Action_int(f)(7) same(got.n, 1)
        System.Action_int(f, self, "ignored")(7) same(got[1], self) same(got[2], 7)
        System.Action_int(f, nil)(7) same(got[1], nil) same(got[2], 7)
        same(System.Action_int(f) == System.Action_int(f), true)
        same(System.Action_int(f) == System.Action_int(f, nil), false)
        same(System.Action_int(f, self) == System.Action_int(f, {}), false))");
}

// Assigning a bare function ties it to that field's signature, and a second signature is refused
// without changing the field. The function is free again after both delegates made from it, in
// Holder.action and in `other`, are dropped and collected.
TEST_F(DelegateTest, AFunctionServesOneSignatureWhileItsDelegateLives) {
    Lua(R"(
        local f = noter("f")
        Holder.action = f
        fails("already serves", function() Holder.counted = f end)
        same(Holder.counted, nil)
        local other = HostEngine.Events.UIAction(f)
        fails("System.Action expected, got HostEngine.Events.UIAction", function() Holder.action = other end)
        fails("function expected, got table", function() Holder.action = {} end)
        Holder.action, other = nil, nil
        collectgarbage()
        Holder.counted = f

        local told = System.Action_string(function(text) trace = text end)
        Holder.told = told
        same(Holder.told, told))");
    m_holder.told("by reference in C++");
    EXPECT_EQ(Eval("trace").ToString(), "by reference in C++");
}

// Removal takes the last match: a, k, b, a without `a` is a, k, b, and without `kept` it is a, b.
// Removing a function that is not in the list changes nothing. `kept` can still be called in the
// same step, which gives the final k in "abk", and fails as released after the collection.
TEST_F(DelegateTest, ListsCombineInOrderAndReleaseWhatIsRemovedAtTheNextStep) {
    Lua(R"(
        a, b = noter("a"), noter("b")
        kept = System.Action(noter("k"))
        Holder.action = a + kept + b + a
        Holder.action() same(trace, "akba")
        Holder.action = Holder.action - a - kept - noter("absent")
        trace = "" Holder.action() kept() same(trace, "abk")
        same(System.Action(b) - b, nil))");
    m_state.Collect();
    Lua("trace = '' Holder.action() same(trace, 'ab') fails('released', kept)");

    // A delegate made in C++ can join a list of script functions and be removed again, which
    // leaves a list equal to the earlier one.
    const base::Action<> host = [] {};
    const base::Action<> before = m_holder.action;
    m_holder.action += host;
    EXPECT_EQ(DelegateFactory::RemoveDelegate(m_holder.action, host), before);
    EXPECT_EQ(DelegateFactory::RemoveDelegate(before, m_state.GetFunction("a")).Entries().size(), 1u);

    // The C++ copy outlives the Lua state, and calling it must then throw instead of reaching into
    // the closed state. This has to come last, as nothing can run in the state afterwards.
    m_state.Close();
    EXPECT_THAT(before, ThrowsMessage<base::Error>(HasSubstr("released")));
}

TEST_F(DelegateTest, ResultsAreReadStrictly) {
    const auto returning = [&](std::string_view results) {
        Lua(base::Format("Holder.predicate = function() return {0} end Holder.mapping = function() return {0} end",
                         results));
    };
    // An integer result is cut toward zero, takes numeric strings, stops at INT32_MAX and turns
    // NaN into 0; further results are ignored. A boolean result converts none of these and throws.
    for (const auto& [results, expected] :
         {std::pair("2.9", 2), {"-2.9, 5", -2}, {"'7'", 7}, {"3e10", INT32_MAX}, {"0/0", 0}}) {
        returning(results);
        EXPECT_EQ(m_holder.mapping(0), expected) << results;
        EXPECT_THAT([&] { m_holder.predicate(0); }, ThrowsMessage<base::Error>(HasSubstr("boolean expected")));
    }
    // A returned nil counts as false, but returning nothing at all is an error for both kinds of
    // result.
    returning("nil");
    EXPECT_FALSE(m_holder.predicate(0));
    returning("");
    EXPECT_THAT([&] { m_holder.predicate(0); }, ThrowsMessage<base::Error>(HasSubstr("boolean expected, got none")));
    EXPECT_THAT([&] { m_holder.mapping(0); }, ThrowsMessage<base::Error>(HasSubstr("number expected, got none")));

    // The script calls the delegate again while C++ is still inside it, five levels deep: 5 * 4 *
    // 3 * 2 * 1 = 120.
    Lua("Holder.mapping = function(n) return n == 0 and 1 or n * Holder.mapping(n - 1) end");
    EXPECT_EQ(m_holder.mapping(5), 120);
}

// 2^53 + 1 has no exact double, so the script sees 2^53. Of two handles to destroyed objects, the
// transform arrives as nil, while the scene object arrives as a value that is not nil but that
// IsNull reports as null.
TEST_F(DelegateTest, ArgumentsArriveByTheirKind) {
    Lua("Holder.timed = function(point) got = point end Holder.seen = function(...) node, part = ... end");
    m_holder.timed((1ull << 53) + 1, true);
    const Handle<SceneObject> node = SceneObject::Create();
    const Handle<engine::Transform> part = node->GetTransform();
    engine::DestroyImmediate(node);
    m_holder.seen(node, part);
    Lua("same(got, 2^53) same(part, nil) same(node ~= nil and HostEngine.Object.IsNull(node), true)");
}

TEST_F(DelegateTest, TheFactoryServesTypesKnownOnlyAtRunTime) {
    DelegateFactory::Init();
    const ScriptFunctionRef function = Eval("noter('x')").AsFunction();
    // The same type and function give the same entry again. Passing nullptr as self makes a
    // different one, just as an explicit nil does in a script.
    const base::DelegateList first = DelegateFactory::CreateDelegate(typeid(base::Action<>), function);
    EXPECT_EQ(DelegateFactory::CreateDelegate(typeid(base::Action<>), function).Entries()[0], first.Entries()[0]);
    EXPECT_FALSE(DelegateFactory::CreateDelegate(typeid(base::Action<>), function, nullptr).SameEntries(first));
    EXPECT_THAT([&] { DelegateFactory::CreateDelegate(typeid(base::Action<char>), function); },
                ThrowsMessage<base::Error>(testing::MatchesRegex("Delegate .*char.* not register")));
    // Sorting puts 5, 2, 8, 3 into 8, 5, 3, 2, and removing the two odd values leaves 8 2. A
    // callback that clears the list during ForEach gets an error at the next element, not a read
    // past the end.
    Lua(R"(
        local list = System.Collections.Generic.List_int.New({5, 2, 8, 3})
        local function odd(n) return n % 2 == 1 end
        same(list:Find(odd), 5) same(list:FindLastIndex(odd), 3) same(list:TrueForAll(odd), false)
        same(#list:FindAll(odd), 2)
        list:Sort(function(a, b) return b - a end)
        same(list:RemoveAll(System.Predicate_int(odd)), 2)
        same(table.concat(list:ToTable(), " "), "8 2")
        fails("boolean expected, got number", list.Exists, list, function() return 1 end)
        fails("out of range", list.ForEach, list, function() list:Clear() end))");
}

// In frame 0 "beside" runs, "forever" is stopped, and the two entries after it are skipped. In
// frames 1 and 2 "forever" is gone, so "slow" and "failing" run, which gives the counts 3, 1, 2
// and 2.
TEST_F(DelegateTest, AListenerThatTheTimeLimitStoppedIsDroppedAndTheOthersOfTheEventGoOn) {
    script::SetLimits(m_state, {.seconds = 0.2});
    Lua(R"(
        calls = {}
        local function count(name) calls[name] = (calls[name] or 0) + 1 end
        Holder.counted = System.Action_int(function() count("beside") end)
            + function() count("forever") while true do end end
            + function() count("slow") local sum = 0 for i = 1, 300000 do sum = sum + i end end
            + function() count("failing") error("an ordinary failure") end
        Holder.mapping = function(x) count("mapping") while true do end end)");
    // The failing entry comes last, and ends each raise as it did; the dropped one gives what the empty delegate does.
    // Each raise in a frame of its own: the first frame's calls after the stopped one are skipped, since the calls of
    // a frame share the limit, and the entries that it skipped run in the next.
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        if (frame == 0) {
            EXPECT_NO_THROW(m_holder.counted(frame));
        } else {
            EXPECT_THAT([&] { m_holder.counted(frame); }, ThrowsMessage<base::Error>(HasSubstr("an ordinary failure")));
        }
        Frames(1);
        // The first call is stopped and the later ones find the function dropped; either way the
        // result is 0 and nothing is thrown.
        EXPECT_EQ(m_holder.mapping(1), 0);
    }
    Frames(1);
    Lua(R"(
        same(calls.forever, 1) same(calls.mapping, 1)
        same(calls.beside, 3) same(calls.slow, 2) same(calls.failing, 2))");
    EXPECT_EQ(m_log.Count("the time limit stopped a script function, which the host calls no more"), 2);
    // One traceback for each of the two stopped functions; the ordinary failures reach the caller
    // as exceptions and add none here.
    EXPECT_EQ(m_log.Count("stack traceback:"), 2);
}

}  // namespace
}  // namespace rivod::binding
