/*
 * Binds small C++ types to a script machine and drives them from Lua, checking conversions,
 * overloads, identity and lifetime. The fixture's constructor registers the types and publishes
 * one actor as a global; the tests then run Lua chunks in that machine. Checks inside a chunk
 * state what the script sees, and the lines after it look at the C++ objects, so a change has to
 * show on both sides. Globals set by one chunk stay for the later chunks of the same test.
 */
#include "engine/assets/template.h"
#include "script/class.h"
#include "script/machine/machine.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using engine::Handle;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

enum class Sound { Music, Effect, Skill };
enum class Unbound { Only = 4 };

// As the first base it fills the start of an object, so a pointer to the second base differs from
// one to the whole. A cast that skipped this shift would read the wrong bytes as level.
struct Padding {
    virtual ~Padding() = default;
    int unused = 0;
};

struct Module {
    virtual ~Module() = default;
    virtual std::string Describe() const { return "module"; }
    int level = 1;
};

/// Its Module part does not lie at its start.
struct CameraModule : Padding, Module {
    CameraModule() = default;
    explicit CameraModule(const Module& source) { level = source.level; }
    std::string Describe() const override { return "camera"; }
    float fov = 45;
};

// Not registered with the machine, so a script must meet it as its nearest bound class,
// CameraModule, whose fov it can still read.
struct HiddenModule : CameraModule {};

struct Settings {
    // With factor at 3, Twice(2) gives 2 * 2 * 3 = 12, which shows that the current factor was
    // used.
    int Twice(int value) const { return 2 * value * factor; }
    int factor = 1;
    std::vector<std::string> languages{"Chinese"};
};

struct Actor : engine::Component {
    std::string Play(std::string name, float time, bool loop) { return base::Format("{0} {1} {2}", name, time, loop); }
    // The two Pose forms differ in their last reference alone, so the binding names one by its
    // parameter types, and a script chooses by what it passes there.
    void Pose(Vector3& position, Quaternion& rotation) const { position = {1, 2, 3}, rotation = {0, 1, 0, 0}; }
    void Pose(Vector3& position, Vector3& direction) const { position = {1, 2, 3}, direction = {0, 0, 1}; }
    // Reads position as well as writing it: from y = 4, an amount of 2 stores 6 and returns true.
    bool Raise(int amount, Vector3& position) const { return (position.y += amount) > 5; }
    void SetSecret(int value) { health = value; }

    int health = 100;
    Unbound mode = Unbound::Only;
    Handle<SceneObject> target;
    std::vector<int> deck{3, 1, 2};
    std::map<int, std::string> names;
    Variant anything;
};

struct Boss : Actor {};

/// Its component part does not lie at its start.
struct Gauge : Padding, engine::Component {
    void Fill(int amount) { level += amount; }
    int level = 0;
};

// Takes a value from Lua into C++ and back, so one call covers both directions of a conversion.
template <class T>
T Echo(T value) {
    return value;
}

class WrapperTest : public test::ScriptTest {
protected:
    WrapperTest() {
        // The subclass comes first: the order is free.
        Class<CameraModule, Module>(m_state, "Game.CameraModule")
            .Constructor<const Module&>()
            .Constructor<>()
            .Field<&CameraModule::fov>("fov");
        Class<Module>(m_state, "Module")
            .Constructor<>()
            .Function<&Module::Describe>("Describe")
            .Field<&Module::level>("level");
        // "own" needs an object, while "factor" goes to the service and works on the class itself.
        // Both reach the same int, so setting Settings.factor to 3 makes Settings.Instance.own 3
        // as well. The constant true reads as the number 1.
        Class<Settings>(m_state, "Settings")
            .Property("Instance", []() -> Settings& { return engine::Service<Settings>(); })
            .Field<&Settings::factor>("own")
            .ServiceField<&Settings::factor>("factor")
            .ServiceField<&Settings::languages>("Languages")
            .ServiceFunction<&Settings::Twice>("Twice")
            .Constant("On", true)
            .Constant("Name", "RIVod");
        Enum<Sound>(m_state, "Sound").Values({"Music", "Effect"}).Value("Skill", Sound::Skill);
        Class<SceneObject>(m_state, "SceneObject").Function<&SceneObject::Name>("Name");
        // The braces after Play hold defaults for its trailing parameters: Play("run") acts as
        // Play("run", 0.5, false). InOut applies to Raise, just before it, and makes the reference
        // an input too; Pose, without it, ignores the value passed there. "shown" has just a
        // getter and "secret" just a setter, which fixes their direction.
        Class<Actor, engine::Component>(m_state, "Game.Actor")
            .Function<&Actor::Play>("Play", {0.5f, false})
            .Function<Overload<Vector3&, Quaternion&>(&Actor::Pose)>("Pose")
            .Function<Overload<Vector3&, Vector3&>(&Actor::Pose)>("Pose")
            .Function<&Actor::Raise>("Raise")
            .InOut()
            .Function("Click", [](Actor&, ScriptFunctionRef, ScriptTableRef) { return "table"; })
            .Function("Click", [](Actor&, ScriptFunctionRef, bool) { return "flag"; })
            .Function("Show", [](Actor&, std::string) { return "text"; })
            .Function("Show", [](Actor&, int) { return "number"; })
            .Function("Show", [](Actor&, Vector3) { return "vector"; })
            .Function("Fail", [](Actor&) { throw base::Error("the host failed"); })
            .Field<&Actor::health>("health")
            .Field<&Actor::mode>("mode")
            .Field<&Actor::target>("target")
            .Field<&Actor::deck>("deck")
            .Field<&Actor::names>("names")
            .Field<&Actor::anything>("anything")
            .Property<&Actor::health>("shown")
            .Property<nullptr, &Actor::SetSecret>("secret");
        Class<Gauge, engine::Component>(m_state, "Game.Gauge")
            .Function<&Gauge::Fill>("Fill")
            .Field<&Gauge::level>("level");
        // The names stand for C++ parameter types, so a test picks a conversion by indexing Echo
        // with a string. With "format", the arguments after the pattern arrive together as a span
        // of variants.
        Library(m_state, "Echo")
            .Function<Echo<int>>("int")
            .Function<Echo<std::uint32_t>>("uint")
            .Function<Echo<std::int64_t>>("long")
            .Function<Echo<std::uint64_t>>("ulong")
            .Function<Echo<float>>("float")
            .Function<Echo<bool>>("bool")
            .Function<Echo<std::string>>("string")
            .Function<Echo<std::optional<std::string>>>("maybe")
            .Function<Echo<Sound>>("sound")
            .Function<Echo<Vector3>>("vector")
            .Function<Echo<engine::Color32>>("bytes")
            .Function<Echo<std::vector<Vector3>>>("path")
            .Function<Echo<std::vector<std::uint8_t>>>("buffer")
            .Function<Echo<std::shared_ptr<Module>>>("module")
            .Function<Echo<Handle<Actor>>>("actor")
            .Function<Echo<Variant>>("any")
            .Function<Echo<Type>>("type")
            .Function("format", [](std::string_view pattern, std::span<const Variant> values) {
                std::vector<base::FormatArgument> arguments;
                for (const Variant& value : values) arguments.push_back(value.ToFormatArgument());
                return base::FormatList(pattern, arguments);
            });
        SetGlobal("actor", m_actor);
        Lua("Vector3, Quaternion = HostEngine.Vector3, HostEngine.Quaternion");
    }

    // Made as a Boss, which has no binding, but held as an Actor, so its tests also cover an
    // unregistered run-time class. This initializer runs before the constructor's body, which
    // needs the handle.
    Handle<Actor> m_actor = Make<Boss>();
};

TEST_F(WrapperTest, ConvertsScalarsAndHoldsIntegersToTheirRange) {
    // A row holds a function of Echo, an argument and the expected result. Fractions are cut
    // toward zero, NaN becomes 0, and numbers out of range stop at its end: 3e10 gives 2^31 - 1.
    // The largest long rounds up to 2^63 as a double, and 2^63 + 2^11 is the next double after
    // 2^63, so ulong must keep its lowest bit.
    Lua(R"(
        for _, case in ipairs({
            {"int", 2.9, 2}, {"int", -2.9, -2}, {"int", "7", 7}, {"int", 0/0, 0}, {"int", 3e10, 2^31 - 1},
            {"int", -1/0, -2^31}, {"uint", -1, 0}, {"uint", 1e12, 2^32 - 1}, {"long", 2^53, 2^53},
            {"long", 1e300, 2^63}, {"ulong", 2^63 + 2^11, 2^63 + 2^11}, {"ulong", -5, 0},
            {"float", 0.1, 0.10000000149011612}, {"bool", nil, false}, {"string", 12, "12"}, {"string", nil, ""},
            {"string", "a\0b", "a\0b"}, {"maybe", nil, nil}, {"maybe", "", ""},
        }) do same(Echo[case[1]](case[2]), case[3]) end
        fails("bad argument #1 (number expected, got nil", Echo.int, nil)
        fails("number expected, got string", Echo.float, "x")
        fails("boolean expected, got number", Echo.bool, 1)
        fails("string expected, got table", Echo.string, {})
        same(Echo.format("{0:00}/{1}/{2}/{3}", 7, 1.5, true, "x"), "07/1.5/True/x"))");
}

TEST_F(WrapperTest, ChecksCountsAndChoosesForms) {
    // Reported counts include the object, so actor.Fail(actor, 1) has 2. Show("1") must pick the
    // string form and Show(1) the number form, although either value would convert to the other.
    // For Click, a wrong value in the parameter that both forms share is reported by type; one
    // where they differ is reported by the method's name.
    Lua(R"(
        fails("no overload for method takes '2' arguments", Echo.int, 1, 2)
        fails("no overload for method takes '2' arguments", actor.Fail, actor, 1)
        same(actor:Play("run"), "run 0.5 False")
        same(actor:Play("run", 2, true), "run 2 True")
        fails("invalid arguments to method: Game.Actor.Play", actor.Play, actor)
        fails("number expected, got table", actor.Play, actor, "run", {})
        same(actor:Click(print, {}), "table")
        same(actor:Click(print, true), "flag")
        fails("invalid arguments to method: Game.Actor.Click", actor.Click, actor, print, 1)
        fails("function expected, got number", actor.Click, actor, 1, true)
        same(actor:Show("1") .. actor:Show(1) .. actor:Show(Vector3.New()), "textnumbervector")
        fails("invalid arguments to method: Game.Actor.Show", actor.Show, actor, Quaternion.New())
        fails("invalid arguments to ctor method: Module.New", Module.New, 1)
        fails("the host failed", actor.Fail, actor))");
}

TEST_F(WrapperTest, GivesReferencesBackAsFurtherResults) {
    // The function's own result comes first, then its references in order: Pose returns nothing,
    // so position leads, while Raise gives its bool before the raised vector. The "out" values
    // carry no input but tell the two Pose forms apart; true in that place fits neither.
    Lua(R"(
        local position, rotation = actor:Pose(nil, Quaternion.out)
        same(position.z, 3) same(getmetatable(rotation), Quaternion)
        same(getmetatable(select(2, actor:Pose("not read", Vector3.out))), Vector3)
        fails("invalid arguments to method: Game.Actor.Pose", actor.Pose, actor, nil, true)
        local high, raised = actor:Raise(2, Vector3.New(0, 4, 0))
        same(high, true) same(raised.y, 6)
        fails("Vector3 expected, got nil", actor.Raise, actor, 2, nil))");
}

TEST_F(WrapperTest, VariablesAreLiveAndKeepTheirDirection) {
    // Reading an unknown name gives nil, but writing one fails, so a misspelt assignment does not
    // pass unnoticed. Heal is added to the class from Lua and is then found through an object that
    // existed before it.
    Lua(R"(
        actor.health = 5 same(actor.shown, 5)
        actor.secret = 6 same(actor.health, 6)
        fails("Game.Actor.shown is read-only", function() actor.shown = 1 end)
        fails("Game.Actor.secret is write-only", function() return actor.secret end)
        fails("has no variable named \"other\"", function() actor.other = 1 end)
        same(actor.other, nil)
        fails("attempt to index health on a nil value", function() return Game.Actor.health end)
        Settings.factor = 3
        same(Settings.Instance.own, 3) same(Settings.Instance.factor, 3) same(Settings.Twice(2), 12)
        same(Settings.Instance, Settings.Instance)
        same(Settings.On, 1) same(Settings.Name, "RIVod")
        fails("read-only", function() Settings.Name = "x" end)
        function Game.Actor:Heal() self.health = 50 end
        actor:Heal())");
    EXPECT_EQ(m_actor->health, 50);
}

TEST_F(WrapperTest, EnumerationsAreObjectsOfExactlyTheirType) {
    // IntToEnum cuts 1.9 to 1, turns text that is no number into 0, and keeps 99 although no name
    // has it. A parameter is stricter and refuses plain numbers and other enumerations. The type
    // of mode is unregistered, yet its value can be read, written back and asked for its number.
    Lua(R"(
        same(Echo.sound(Sound.Skill), Sound.Skill)
        same(Sound.IntToEnum(1.9), Sound.Effect) same(Sound.IntToEnum("x"), Sound.Music)
        same(Sound.IntToEnum(99):ToInt(), 99) same(tostring(Sound.Effect), "Effect")
        fails("Sound expected, got number", Echo.sound, 1)
        fails("Sound expected, got Unbound", Echo.sound, actor.mode)
        fails("read-only", function() Sound.Music = 1 end)
        actor.mode = actor.mode same(actor.mode:ToInt(), 4))");
}

TEST_F(WrapperTest, ObjectsShowAsTheirRunTimeClassAndHaveOneValue) {
    const auto hidden = std::make_shared<HiddenModule>();
    // Handed over as a pointer to Module, so the machine has to find the derived class at run time
    // and allow for the Padding in front.
    SetGlobal("hidden", std::shared_ptr<Module>(hidden));
    // rawequal ignores __eq, so it holds only if a round trip gives back the very same userdata.
    // The foreign values include userdata that the binding did not make, a file handle and a bare
    // proxy, which must not be taken for objects.
    Lua(R"(
        hidden.level = 7
        same(hidden:Describe(), "camera") same(hidden.fov, 45)
        same(rawequal(Echo.module(hidden), hidden), true) same(rawequal(Echo.actor(actor), actor), true)
        same(Game.CameraModule.New(hidden).level, 7) same(Game.CameraModule.New().level, 1)
        same(Game.CameraModule.Describe(Module.New()), "module")
        same(Echo.module(nil), nil)
        fails("null reference", Game.CameraModule.New, nil)
        fails("null reference", Module.Describe, nil)
        fails("Module expected, got Boss", Module.Describe, actor)
        for _, foreign in ipairs({io.stdout, newproxy(), {}, Sound.Music}) do
            fails("Module expected", Module.Describe, foreign)
        end
        same(tostring(Module.New()), "Module")
        same(Echo.type(Module), typeof("Module")) same(Module.New():GetType().FullName, "Module")
        same(Echo.type("NoSuchClass"), nil)
        hidden = nil collectgarbage())");
    EXPECT_EQ(hidden->level, 7);
    // The script has dropped its global and run the collector, so the one owner left is this
    // test's own pointer.
    EXPECT_EQ(hidden.use_count(), 1);
}

TEST_F(WrapperTest, DestroyedEntitiesFailCleanlyAndReadAsNil) {
    const Handle<SceneObject> target = SceneObject::Create("Target");
    m_actor->target = target;
    // Both are globals, not locals, because later chunks use them after the objects are gone.
    Lua("deck, target = actor.deck, actor.target same(tostring(target), 'Target (HostEngine.SceneObject)')");
    engine::DestroyImmediate(target);
    // __eq is called by hand because Lua's == answers false for a userdata and nil without asking
    // a metamethod.
    Lua("same(actor.target, nil) same(SceneObject.__eq(target, nil), true) same(SceneObject.__eq(actor, nil), false)");
    engine::DestroyImmediate(m_actor);
    Frames();
    // With the actor gone, its variables fail like an index on nil, and its methods with a null
    // reference. The list was fetched while the actor lived but refers to the actor's vector, so
    // Add has to fail too instead of writing to freed memory.
    Lua(R"(
        fails("attempt to index health on a nil value", function() return actor.health end)
        fails("attempt to index health on a nil value", function() actor.health = 1 end)
        fails("null reference", actor.Play, actor, "run")
        fails("null reference", deck.Add, deck, 1)
        fails("Object expected, got Module", SceneObject.__eq, actor, Module.New())
        same(Echo.actor(actor), nil) same(tostring(actor), "null"))");
}

TEST_F(WrapperTest, AComponentIsReachedAlikeEveryTimeWhereverItsEntityPartLies) {
    const Handle<Gauge> gauge = Make<Gauge>();
    SetGlobal("gauge", gauge);
    // A hundred calls must land on the same field. A shift to the component part that was left
    // out, or applied again on a later call, would write elsewhere and leave level short of 100.
    Lua(R"(
        for i = 1, 100 do gauge:Fill(1) end
        same(gauge.level, 100)
        fails("Game.Gauge expected, got Boss", Game.Gauge.Fill, actor, 1))");
    EXPECT_EQ(gauge->level, 100);
    engine::DestroyImmediate(gauge);
    Lua(R"(fails("null reference", gauge.Fill, gauge, 1) fails("attempt to index level", function() return gauge.level end))");
}

// A member remembers where it found its last object; every other value at its place is still checked in full.
TEST_F(WrapperTest, AMemberThatKnowsItsLastObjectChecksEveryOther) {
    const Handle<Gauge> gauge = Make<Gauge>(), other = Make<Gauge>();
    const Handle<Actor> plain = Make<Actor>();
    SetGlobal("gauge", gauge);
    SetGlobal("other", other);
    SetGlobal("plain", plain);
    // The locals keep the same function values through the rounds, so what a member remembers
    // carries over. Good calls come before the bad ones and, from the second round, after them
    // too. gauge gains 1 a round and ends at 3, other gains 10 and ends at 30, so a call that
    // reached the wrong gauge would show.
    Lua(R"(
        local fill, raise = Game.Gauge.Fill, Game.Actor.Raise
        for round = 1, 3 do
            fill(gauge, 1) fill(other, 10)
            -- A member of the base, on objects of two run-time classes in turn.
            same(raise(actor, 7, Vector3.New(0, 0, 0)), true) same(raise(plain, 1, Vector3.New(0, 0, 0)), false)
            fails("Game.Gauge expected, got Boss", fill, actor, 1)
            for _, foreign in ipairs({io.stdout, newproxy(), {}, Sound.Music, 5, "gauge"}) do
                fails("Game.Gauge expected", fill, foreign, 1)
            end
            fails("null reference", fill, nil, 1)
        end
        same(gauge.level, 3) same(other.level, 30))");
    engine::DestroyImmediate(gauge);
    Lua(R"(fails("null reference", gauge.Fill, gauge, 1) other:Fill(1) same(other.level, 31))");
}

// Calls read their object, their count and their numbers in place, where the library's own answers agreed with such
// reads; the library's road, taken where they did not, gives the same results.
TEST_F(WrapperTest, CallsReadTheirValuesInPlaceOrThroughTheLibraryAlike) {
    EXPECT_TRUE(ValueLayout::Holds()) << "the library lays out its values otherwise now, and every call asks it";
    const Handle<Gauge> gauge = Make<Gauge>();
    SetGlobal("gauge", gauge);
    // A light userdata at the very address of an object's box is no object.
    lua_State* lua = m_state.GetMachine().Lua();
    // The box's address goes into a new light userdata. lua_setglobal pops that one and lua_pop
    // the gauge, which leaves the stack as it was.
    lua_getglobal(lua, "gauge");
    lua_pushlightuserdata(lua, lua_touserdata(lua, -1));
    lua_setglobal(lua, "alias");
    lua_pop(lua, 1);
    for (const bool inPlace : {true, false}) {
        std::optional<ValueLayout::LibraryRoad> road;
        // Lasts to the end of this round, so it covers the whole chunk below; the first round runs
        // without it.
        if (!inPlace) road.emplace();
        // A round adds 2, then 3 given as text, then 1: the level is 6 after the first and 12
        // after the second. Had a refused call added anything, the remainder would not be 0.
        Lua(R"(
            local fill = Game.Gauge.Fill
            gauge:Fill(2) fill(gauge, "3") gauge.level = gauge.level + 1
            fails("number expected", fill, gauge, {})
            fails("no overload for method takes '3' arguments", fill, gauge, 1, 2)
            for _, foreign in ipairs({alias, newproxy(), io.stdout, 7}) do
                fails("Game.Gauge expected", fill, foreign, 1)
            end
            same(gauge.level % 6, 0))");
    }
    EXPECT_EQ(gauge->level, 12);
}

// Only a full userdata is read in place as a function's first upvalue; for any other value the read gives what the
// library gives.
TEST_F(WrapperTest, AFunctionsFirstUpvalueIsReadInPlaceOnlyWhenItIsAFullUserdata) {
    ASSERT_TRUE(ValueLayout::Holds());
    lua_State* lua = m_state.GetMachine().Lua();
    const int top = lua_gettop(lua);
    int marker = 0;
    const std::pair<const char*, void (*)(lua_State*, int*)> upvalues[] = {
        {"full userdata", [](lua_State* on, int*) { lua_newuserdata(on, 8); }},
        {"light userdata", [](lua_State* on, int* at) { lua_pushlightuserdata(on, at); }},
        {"number", [](lua_State* on, int*) { lua_pushnumber(on, 2.5); }},
        {"table", [](lua_State* on, int*) { lua_newtable(on); }},
    };
    for (const auto& [kind, push] : upvalues) {
        SCOPED_TRACE(kind);
        push(lua, &marker);
        lua_pushcclosure(
            lua,
            [](lua_State* caller) {
                // Upvalues are within reach only while their closure runs, so it returns both
                // answers, the read in place and then the library's, to be compared outside.
                lua_pushlightuserdata(caller, ValueLayout::FirstUpvalue(caller));
                lua_pushlightuserdata(caller, lua_touserdata(caller, lua_upvalueindex(1)));
                return 2;
            },
            1);
        ASSERT_EQ(lua_pcall(lua, 0, 2, 0), 0);
        // For the number and the table the library gives null, so the read in place must do so too
        // and not take their bits for an address.
        EXPECT_EQ(lua_touserdata(lua, -2), lua_touserdata(lua, -1));
        lua_settop(lua, top);
    }
}

TEST_F(WrapperTest, ATemplateArrivesAsItsRootAndIsKeptByTheValue) {
    std::shared_ptr<engine::Asset> asset = engine::Template::Create("Panel");
    const std::weak_ptr<engine::Asset> watched = asset;
    // Gives up the test's own reference. The weak pointer keeps nothing alive, so the asset
    // survives the collection below only through the Lua value.
    SetGlobal("root", std::exchange(asset, nullptr));
    Lua("collectgarbage() same(root:Name(), 'Panel')");
    EXPECT_FALSE(watched.expired());
    Lua("root = nil collectgarbage()");
    EXPECT_TRUE(watched.expired());
}

TEST_F(WrapperTest, ListsAndDictionariesChangeInPlace) {
    // Positions count from 0, and Remove takes a value, not a position: 3 1 2 becomes 3 1 2 9, 8 3
    // 1 2 9, 8 4 1 2 9 and, without the 1, 8 4 2 9. A range of 2 from position 3 runs past these
    // four. ToTable gives a plain table, which counts from 1.
    Lua(R"(
        local deck = actor.deck
        deck:Add(9) deck:Insert(0, 8) deck[1] = 4 deck:Remove(1)
        same(table.concat(deck:ToTable(), " "), "8 4 2 9") same(#deck, 4)
        deck:Reverse()
        fails("index 4 is out of range", function() return deck[4] end)
        fails("out of range", deck.RemoveRange, deck, 3, 2)
        fails("number expected", deck.Add, deck, {})
        actor.names[2] = "two" actor.names:Add(1, "one")
        same(actor.names[3], nil) same(actor.names:ToTable()[2], "two") same(actor.names:Remove(2), true)
        fails("already has the key", actor.names.Add, actor.names, 1, "again")
        Settings.Languages:Add("English")
        same(Echo.path(Echo.path({Vector3.New(1), Vector3.New(2)}))[1].x, 2)
        fails("Vector3 expected, got number", Echo.path, {1})
        same(Echo.buffer("\1\255")[1], 255))");
    // This is 8 4 2 9 reversed, so the refused Add left nothing behind. Below, key 1 keeps "one",
    // as the second Add did not overwrite it.
    EXPECT_THAT(m_actor->deck, testing::ElementsAre(9, 2, 4, 8));
    EXPECT_THAT(m_actor->names, testing::ElementsAre(testing::Pair(1, "one")));
    EXPECT_THAT(engine::Service<Settings>().languages, testing::ElementsAre("Chinese", "English"));
    Lua("actor.deck = {5, 6}");
    EXPECT_THAT(m_actor->deck, testing::ElementsAre(5, 6));
}

TEST_F(WrapperTest, ValueTablesAreCheckedAndVariantsKeepTheirValue) {
    // The sum runs from (2, 4, 6) to (2, 4, 8), then is negated and halved to (-1, -2, -4). Having
    // x, y and z does not make a table a Vector3, and a real one still has its numbers checked.
    // Color32 holds 300 to 255 and -1 to 0, and fills in 255 for the missing alpha.
    Lua(R"(
        local v = Echo.vector(-(Vector3.New(1, 2, 3) * 2 + Vector3.New(0, 0, 2)) / 2)
        same(table.concat({v:Get()}, " "), "-1 -2 -4")
        fails("Vector3 expected, got Quaternion", Echo.vector, Quaternion.New())
        fails("Vector3 expected, got table", Echo.vector, {x = 1, y = 2, z = 3})
        v.y = "high" fails("its y is a string", Echo.vector, v)
        same(table.concat({Echo.bytes(HostEngine.Color32.New(300, -1, 7)):Get()}, " "), "255 0 7 255")
        for _, value in ipairs({true, 1.5, "x", {}, print, Sound.Skill, actor, coroutine.create(print), actor.deck}) do
            actor.anything = value
            same(rawequal(actor.anything, value), true)
        end
        actor.anything = Vector3.New(1, 2, 3)
        same(actor.anything.z, 3))");
    EXPECT_EQ(*m_actor->anything.As<Vector3>(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace rivod::script
