/*
 * Checks that a collection whose growth is refused for lack of memory keeps its contents and its
 * charge, and that it can grow later. Two limits can refuse: the budget of memory charged to the
 * host's collections, and a ceiling on the whole process. A test fills a collection to just below
 * its next growth, closes one door, tries the growth under pcall and opens the door again. The
 * last two tests look at when the charge of garbage is given up: after the host call has returned,
 * not during it.
 */
#include <lua.hpp>

#include "engine/core/host_memory.h"
#include "engine/core/process_memory.h"
#include "script/class.h"
#include "script/sandbox/limits.h"
#include "script/stack.h"
#include "support/binding_test.h"

namespace rivod::binding {
namespace {

using engine::HostMemory;
using engine::ProcessMemory;

/// Scripts that grow the host's collections where a door of the host budget or of the process's ceiling refuses
/// them, while garbage that a collection would finalize lies about.
///
///     Door.Charged()          what scripts' creations hold now
///     Door.Close(kind)        leaves the next growth no room: "budget" leaves 100 KB beside what is charged now,
///                             "ceiling" places the process 1 MB past its ceiling
///     Door.Open()             lifts both
///     Door.Collect()          the host's own work collects the scripts' garbage, and gives what the budget held
///                             before and after
class DoorsTest : public test::BindingTest {
protected:
    DoorsTest() {
        Lua("for name, value in pairs(HostEngine) do _G[name] = value end");
        script::Library(m_state, "Door")
            .Function<&Charged>("Charged")
            .Function<&Close>("Close")
            .Function<&Open>("Open")
            .Native("Collect", Collect);
    }
    // Both limits are static and would outlast the fixture, so a test that fails while a door is
    // closed must not leave it closed for the next one.
    ~DoorsTest() override {
        Open();
        ProcessMemory::SetCeiling(0);
    }

    static double Charged() { return static_cast<double>(HostMemory::Used()); }

    // The budget is fixed at the moment of the call, so whatever is released afterwards widens the
    // room beyond the 100 KB.
    static void Close(const std::string& kind) {
        if (kind == "budget") {
            HostMemory::SetLimit(HostMemory::Used() + (100 << 10));
        } else {
            // GiveBack() comes before the estimate, so that the ceiling is placed by what the
            // process holds after it.
            ProcessMemory::GiveBack();
            ProcessMemory::SetCeiling(ProcessMemory::Estimate() - (1 << 20));
        }
    }

    static void Open() {
        HostMemory::SetLimit(0);
        ProcessMemory::SetCeiling(std::size_t{1} << 50);
    }

    // Both figures are read inside the one host call, so a script can tell what changed during the
    // collection from what changed after it.
    static int Collect(script::Stack& stack) {
        const double before = Charged();
        lua_gc(stack.Lua(), LUA_GCCOLLECT, 0);
        stack.PushNumber(before);
        stack.PushNumber(Charged());
        return 2;
    }
};

class DoorsAtEachTest : public DoorsTest, public testing::WithParamInterface<const char*> {};

TEST_P(DoorsAtEachTest, AComponentsListThatGrowsWhileAnotherValueOfItAwaitsItsFinalizerIsRefusedAsItWas) {
    SetGlobal("door", GetParam());
    // Each round allows one more collector step than the one before, so that the refused Add meets
    // the collector at many different points. A round whose Add succeeds takes the value out
    // again, which keeps the count at 8194 for the next. More than 100 of the 200 rounds must be
    // refused, or the checks on a refused growth would prove little. At the end the last value is
    // still V(8194, 0, 0), and an Add with the doors open succeeds.
    Lua(R"(
        local V = Vector3.New
        tween = Glide.TweenBezier.Begin(SceneObject.New("mover"), false)
        for j = 1, 8194 do tween.path:Add(V(j, 0, 0)) end
        -- Whose copies, dropped, would leave room under the ceiling once they were collected.
        big = System.Collections.Generic.List_int.New()
        if door == "ceiling" then for j = 1, 2^19 do big:Add(j) end end
        local refused = 0
        for round = 1, 200 do
            if door == "ceiling" then
                local garbage = big:ToArray()
                garbage = nil
            end
            -- A value of the path that the script drops, and steps of the collector until it is no longer the one
            -- that the host hands out: it waits for its finalizer then, which lets go of the path's charge.
            local probe = setmetatable({}, {__mode = "k"})
            probe[tween.path] = true
            for step = 1, round do
                collectgarbage("step", 0)
                if not probe[tween.path] then break end
            end
            local path = tween.path
            Door.Close(door)
            local ok, message = pcall(path.Add, path, V(0, 0, 0))
            Door.Open()
            if ok then
                path:RemoveRange(path.Count - 1, 1)
            else
                refused = refused + 1
                same(message, "not enough memory")
                same(path.Count, 8194)
            end
        end
        same(refused > 100, true)
        same(tween.path[8193], V(8194, 0, 0))
        tween.path:Add(V(0, 0, 0))
        same(tween.path.Count, 8195))");
}

TEST_P(DoorsAtEachTest, ARefusedGrowthOfADictionaryKeepsItsChargeWhole) {
    SetGlobal("door", GetParam());
    // Assigning nil by index adds an entry with a null value, as Set does, so both roads need the
    // growth at key 16391. After a refusal the charge and the count of 16390 must be what they
    // were, or repeated refusals would let the budget drift.
    Lua(R"(
        dictionary = System.Collections.Generic.Dictionary_int_HostEngine_SceneObject.New()
        -- Its charge grows next at 16,391 entries.
        for j = 1, 16390 do dictionary:Set(j, nil) end
        for _, road in ipairs({function(key) dictionary:Set(key, nil) end,
                               function(key) dictionary[key] = nil end}) do
            local before = Door.Charged()
            Door.Close(door)
            fails("not enough memory", road, 16391)
            Door.Open()
            same(Door.Charged(), before)
            same(dictionary.Count, 16390)
        end
        -- Once there is room, the growth takes what it lacked.
        local before = Door.Charged()
        dictionary:Set(16391, nil)
        same(Door.Charged() > before, true))");
}

// The door's name becomes the suffix of the test's name, so a failure tells which limit refused.
INSTANTIATE_TEST_SUITE_P(Doors, DoorsAtEachTest, testing::Values("budget", "ceiling"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(DoorsTest, ADoorRefusesWithoutCollectingAndTheRefusedCallCollectsOnceItHasReturned) {
    // The collector is stopped, so a fall in the charge can come from the refused call alone. The
    // second Add runs while the door is still closed: it succeeds through the room that the
    // collected copy left, not through a higher limit.
    Lua(R"(
        collectgarbage("stop")
        local list = System.Collections.Generic.List_int.New()
        for j = 1, 8194 do list:Add(j) end
        -- A copy that the script drops: its charge would make room for the growth, once it is collected.
        local copy = list:ToArray()
        copy = nil
        local before = Door.Charged()
        Door.Close("budget")
        local ok, message = pcall(list.Add, list, 0)
        same(ok, false)
        same(message, "not enough memory")
        same(list.Count, 8194)
        same(Door.Charged() < before, true)
        -- The refused call collected once it had returned, so that trying again finds the room.
        list:Add(0)
        same(list.Count, 8195)
        Door.Open()
        collectgarbage("restart"))");
}

TEST_F(DoorsTest, WhatAFinalizerLetsGoOfWhileTheHostWorksWaitsUntilTheWorkHasReturned) {
    // The dropped copy is garbage when Door.Collect() runs the collector, yet both figures it
    // returns equal the charge before the call. The charge falls once the call is over, so host
    // code at work does not see it change underneath.
    Lua(R"(
        local list = System.Collections.Generic.List_int.New()
        for j = 1, 8194 do list:Add(j) end
        local copy = list:ToArray()
        copy = nil
        local before = Door.Charged()
        local inside, after = Door.Collect()
        same(inside, before)
        same(after, before)
        same(Door.Charged() < before, true))");
}

}  // namespace
}  // namespace rivod::binding
