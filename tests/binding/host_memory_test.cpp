/*
 * Checks that what scripts make the host allocate is charged against a limit, refused past it and
 * given back in full. The charge is one count for the whole process, so the fixture notes where it
 * stood and compares from there. A parameterized test runs the same course for many kinds of
 * things: create until refused, let go, run frames, collect, and expect nothing left charged. The
 * other tests look at single large calls, the exact price of a copy, collection after a refusal,
 * and creations by the client itself.
 */
#include "engine/core/host_memory.h"
#include "engine/canvas/graphics/text.h"
#include "engine/render/texture.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"
#include "support/interface.h"

namespace rivod::binding {
namespace {

// 64 MB, that is 67,108,864 bytes.
constexpr std::size_t kLimit = 64 << 20;

/// Scripts that make the host hold memory, each until it is refused.
class HostMemoryBindingTest : public test::BindingTest {
protected:
    // The starting point is read before the limit is set and before anything is created.
    HostMemoryBindingTest() : m_before(engine::HostMemory::Used()) {
        script::SetLimits(m_state, {.hostBytes = kLimit});
        Lua("for name, value in pairs(HostEngine) do _G[name] = value end");
        SetGlobal("canvas", test::MakeCanvas());
    }
    // The limit belongs to the process and not to this machine, so it has to be taken off or later
    // tests would run under it.
    ~HostMemoryBindingTest() override { engine::HostMemory::SetLimit(0); }

    // The result is unsigned: a count that fell below the start, through something given back
    // twice, would wrap to a huge number and fail the checks for 0.
    std::size_t Charged() const { return engine::HostMemory::Used() - m_before; }

    std::size_t m_before;
};

// One kind of thing for the parameterized test. `name` also becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct Creator {
    const char* name;
    /// Makes one more thing and keeps it in `kept`, or destroys what `kept` holds when given true.
    const char* script;
    /// About four times as many as the limit allows, so that a creation that is not counted fails the test without
    /// taking the machine's memory.
    int most;
};

class HostMemoryCreatorTest : public HostMemoryBindingTest, public testing::WithParamInterface<Creator> {};

TEST_P(HostMemoryCreatorTest, PastTheLimitAScriptGetsNotEnoughMemoryAndGetsItBackOnceTheThingsGo) {
    // `make` becomes a global function. `make(i)` creates the thing number i and `make(i, true)`
    // lets it go.
    Lua(std::string("make = ") + GetParam().script);
    SetGlobal("most", GetParam().most);
    // The `pcall` is around the whole loop, so the first refusal ends it. The message is compared
    // whole, so it must come without a script position in front.
    Lua(R"(
        kept, helpers = {}, {}
        local ok, message = pcall(function() for i = 1, most do make(i) end end)
        same(ok, false)
        same(message, "not enough memory")
        same(#kept > 0, true))");
    // Together with the next check this puts the refusal between 32 and 64 MB: neither far too
    // early, as when a thing is charged several times over, nor too late.
    EXPECT_GT(Charged(), kLimit / 2);
    EXPECT_LE(Charged(), kLimit);
    // The end of the loop is fixed before it starts, so a `make` may clear `kept[i]` on the way.
    // `holder`, `tree`, `picture` and `list` are globals that some of the creators leave behind;
    // any of them would keep its charge if it were not cleared.
    Lua(R"(
        for i = 1, #kept do make(i, true) end
        for _, made in ipairs(helpers) do Object.Destroy(made) end
        kept, helpers, holder, tree, picture, list = nil
        collectgarbage())");
    // Destroyed objects go while frames run, so a second collection follows to free what the first
    // still found in use.
    Frames();
    Lua("collectgarbage()");
    EXPECT_EQ(Charged(), 0u);
}

// `gone` is nil while creating. Material such as `long`, `png` or `picture` is made on the first
// call and reused, so that growth comes from the kind under test. The preferences put `i` in
// `kept` just so that the things can be counted. As an example for `most`, 65,536 names of 4096
// bytes are 256 MB, four times the limit.
INSTANTIATE_TEST_SUITE_P(Creators, HostMemoryCreatorTest,
                         testing::Values(Creator{"Textures", R"(function(i, gone)
            if gone then Object.Destroy(kept[i]) else kept[i] = Texture2D.New(2048, 1024) end end)",
                                                 16},
                                         Creator{"DecodedPictures", R"(function(i, gone)
            if gone then kept[i] = nil return end
            png = png or Texture2D.New(1024, 1024):EncodeToPNG()
            kept[i] = Texture2D.Decode(png) end)",
                                                 32},
                                         Creator{"RenderTextures", R"(function(i, gone)
            if gone then kept[i]:Release() kept[i] = nil else kept[i] = RenderTexture.New(1024, 1024, 24) end end)",
                                                 24},
                                         Creator{"Sounds", R"(function(i, gone)
            if gone then kept[i] = nil else kept[i] = AudioClip.Create("s", 2^20, 2, 44100, false, nil) end end)",
                                                 16},
                                         Creator{"ListEntries", R"(function(i, gone)
            if gone then kept[i] = nil return end
            kept[i] = System.Collections.Generic.List_int.New()
            for j = 1, 2^17 do kept[i]:Add(j) end end)",
                                                 64},
                                         Creator{"ListCopies", R"(function(i, gone)
            if gone then kept[i] = nil return end
            if not list then list = System.Collections.Generic.List_int.New() for j = 1, 2^17 do list:Add(j) end end
            kept[i] = list:ToArray() end)",
                                                 64},
                                         Creator{"DictionaryEntries", R"(function(i, gone)
            if gone then kept[i] = nil return end
            kept[i] = System.Collections.Generic.Dictionary_int_HostEngine_SceneObject.New()
            for j = 1, 2^14 do kept[i]:Set(j, nil) end end)",
                                                 128},
                                         Creator{"Objects", R"(function(i, gone)
            if gone then Object.Destroy(kept[i]) else kept[i] = SceneObject.New("o" .. i) end end)",
                                                 100000},
                                         Creator{"Components", R"(function(i, gone)
            if gone then Object.Destroy(kept[i]) return end
            if i % 50 == 1 then holder = SceneObject.New("holder") helpers[#helpers + 1] = holder end
            kept[i] = holder:AddComponent(UI.Image) end)",
                                                 80000},
                                         Creator{"Copies", R"(function(i, gone)
            if not tree then
                tree = SceneObject.New("tree")
                helpers[1] = tree
                for j = 1, 50 do SceneObject.New("branch", tree.transform):AddComponent(UI.Image) end
            end
            if gone then Object.Destroy(kept[i]) else kept[i] = Object.Instantiate(tree) end end)",
                                                 1300},
                                         Creator{"Names", R"(function(i, gone)
            long = long or ("n"):rep(4096)
            if gone then Object.Destroy(kept[i]) else kept[i] = SceneObject.New(long) end end)",
                                                 65536},
                                         Creator{"Preferences", R"(function(i, gone)
            long = long or ("p"):rep(2^20)
            if gone then Preferences.DeleteKey("k" .. i) else Preferences.SetString("k" .. i, long) kept[i] = i end end)",
                                                 32},
                                         Creator{"BinaryPreferences", R"(function(i, gone)
            long = long or ("\255"):rep(2^16)
            if gone then Preferences.DeleteAll() else Preferences.SetString("k" .. i, long) kept[i] = i end end)",
                                                 64},
                                         Creator{"Sprites", R"(function(i, gone)
            picture = picture or Texture2D.New(4, 4)
            if gone then kept[i] = nil else kept[i] = Sprite.New(picture) end end)",
                                                 300000},
                                         Creator{"HeldFunctions", R"(function(i, gone)
            if gone then kept[i] = nil else kept[i] = System.Action_int(function() end) end end)",
                                                 1000000},
                                         Creator{"Texts", R"(function(i, gone)
            long = long or ("t"):rep(2^14)
            if gone then Object.Destroy(kept[i].sceneObject)
            else kept[i] = SceneObject.New("label", canvas):AddComponent(UI.Text) kept[i].text = long .. i end end)",
                                                 64}),
                         [](const testing::TestParamInfo<Creator>& info) { return std::string(info.param.name); });

TEST_F(HostMemoryBindingTest, OneCallThatAsksForMoreThanIsLeftIsRefusedBeforeItMakesAnything) {
    // The raw string is delimited by `lua` because `"tree(Clone)"` holds a bracket followed by a
    // quote, which would end a plain one. A refused text leaves the old one in place, and a name
    // over 4096 bytes fails for its length, whatever memory is left. The names of the tree alone
    // take 6000 * 4096 bytes, over 24 MB, and with its objects there is no room for a second tree.
    // `Find` shows that no half-made copy stays behind.
    Lua(R"lua(
        local huge = ("x"):rep(200 * 2^20)
        local label = SceneObject.New("label", canvas):AddComponent(UI.Text)
        label.text = "short"
        fails("not enough memory", function() label.text = huge end)
        same(label.text, "short")
        fails("is longer than the 4096 bytes that the client keeps", function() SceneObject.New(huge) end)
        same(SceneObject.Find(huge), nil)
        tree = SceneObject.New("tree")
        local name = ("b"):rep(4096)
        for i = 1, 6000 do SceneObject.New(name, tree.transform) end
        fails("not enough memory", function() Object.Instantiate(tree) end)
        same(SceneObject.Find("tree(Clone)"), nil)
        Object.Destroy(tree))lua");
    // Objects give their memory back between frames.
    Frames();
    // A text is charged far more than its bytes: two labels of 98,304 characters fit into 64 MB
    // and a third does not, so one costs roughly 21 to 32 MB.
    Lua(R"lua(
        -- A long text that was paid for once is paid for again by each copy.
        local long = SceneObject.New("long", canvas):AddComponent(UI.Text)
        long.text = ("t"):rep(98304)
        same(Object.Instantiate(long.sceneObject).name, "long(Clone)")
        fails("not enough memory", function() Object.Instantiate(long.sceneObject) end))lua");
}

TEST_F(HostMemoryBindingTest, ACopyIsChargedWhatItWasWeighedAndFitsWhereItWasWeighedToFit) {
    Lua(R"(
        labels = SceneObject.New("labels")
        for j = 1, 20 do SceneObject.New("label", labels.transform):AddComponent(UI.Text).text = ("t"):rep(300) end
        copy = Object.Instantiate(labels))");
    const std::size_t withCopy = engine::HostMemory::Used();
    Lua("Object.Destroy(copy) copy = nil");
    Frames();
    // What the count fell by when the copy went is what the copy had cost.
    const std::size_t copyCost = withCopy - engine::HostMemory::Used();
    // The 20 texts must be part of the price, and the objects and components come on top.
    ASSERT_GT(copyCost, 20 * engine::Text::TextCost(300));
    // Room is left for one copy exactly: its texts are charged with their components, once, as it was weighed.
    engine::HostMemory::Charge rest;
    {
        // C++ code is not charged by itself, so charging is switched on for this block. `rest` is
        // declared outside it, so that the charge outlasts the block.
        const engine::HostMemory::Charging charging(true);
        // If 10 MB were in use and a copy cost 2, this would take 64 - 10 - 2 = 52 MB and leave
        // exactly 2.
        rest = engine::HostMemory::Take(kLimit - engine::HostMemory::Used() - copyCost);
    }
    // With no byte to spare, the copy fails here if its texts are charged both when it is weighed
    // and when its components are made.
    Lua(R"(
        copy = Object.Instantiate(labels)
        same(copy.transform.childCount, 20))");
    const std::size_t full = engine::HostMemory::Used();
    Lua(R"(fails("not enough memory", function() Object.Instantiate(labels) end))");
    // The refused copy left nothing charged.
    EXPECT_EQ(engine::HostMemory::Used(), full);
    // `rest` is part of the count too, so it has to go before the check for 0.
    rest.Release();
    Lua("Object.Destroy(copy) Object.Destroy(labels)");
    Frames();
    EXPECT_EQ(Charged(), 0u);
}

TEST_F(HostMemoryBindingTest, WhatAScriptDroppedIsCollectedOnceACreationIsRefusedSoThatTheNextTryFits) {
    // At four bytes a pixel a picture is 16 MB, so about four fit, and nothing keeps them after
    // their turn. A refusal may happen, but never twice running: the refusal itself must lead to a
    // collection that makes room. The last check makes sure that the limit was met at all.
    Lua(R"(
        local refused, inARow = 0, 0
        for i = 1, 40 do
            local ok, message = pcall(Texture2D.New, 2048, 2048)
            if ok then inARow = 0 else
                same(message, "not enough memory")
                refused, inARow = refused + 1, inARow + 1
                same(inARow, 1)
            end
        end
        same(refused > 0, true))");
}

TEST_F(HostMemoryBindingTest, TheClientsOwnCreationsAreNotCharged) {
    // The name alone is 100 MB and the picture 256 MB, both past the limit and the name far past
    // the 4096 bytes a script may use. Made from C++ with no `Charging` in force, they are neither
    // refused nor counted.
    const engine::Handle<engine::SceneObject> object = engine::SceneObject::Create(std::string(100 << 20, 'x'));
    const auto picture = std::make_shared<engine::Texture2D>(8192, 8192);
    EXPECT_EQ(Charged(), 0u);
    // No frame runs after this, so the object is destroyed at once and not left for the next
    // frame.
    engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace rivod::binding
