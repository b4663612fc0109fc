// No call of a bound member may crash or hang the client. This walks whatever is bound, so a new table is swept without
// a line here. After a crash, the last line printed names the member; SWEEP_ONLY=text sweeps the classes whose names
// hold that text.

#include <iostream>

#include "base/files.h"
#include "base/sanitizers.h"
#include "binding/binding.h"
#include "engine/animation/animation.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/zip.h"
#include "engine/core/process_memory.h"
#include "engine/platform/window.h"
#include "script/class_record.h"
#include "script/machine/class_relations.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"

namespace rivod::binding {
namespace {

using script::ClassRecord;
using script::HostObject;
using script::Parameter;
using script::Variant;

// A native function declares no parameters, so it is given three.
constexpr Parameter kGuessed[] = {
    {Parameter::kSelf, nullptr, true}, {Parameter::kAny}, {Parameter::kAny}, {Parameter::kAny}};
constexpr script::Signature kNativeOfClass{nullptr, kGuessed, 3};
constexpr script::Signature kNativeOfLibrary{nullptr, kGuessed + 1, 3};

/// Lets the sweep's script name C++ types by number.
struct Sweeper {
    int IdOf(const std::type_info* type) {
        if (std::ranges::count(types, type) == 0) types.push_back(type);
        return static_cast<int>(std::ranges::find(types, type) - types.begin());
    }

    const ClassRecord* RecordOf(int typeId) const {
        const auto classes = script::BoundClasses(*state);
        const auto found = std::ranges::find(classes, types.at(typeId), &ClassRecord::type);
        return found == classes.end() ? nullptr : *found;
    }

    Variant ClassTable(int typeId) const { return state->Global(RecordOf(typeId)->name); }
    Variant EnumValue(int typeId, int value) const { return {*types.at(typeId), value}; }

    bool IsLiving(const Variant& value, int typeId) const {
        return value.Object().IsAlive() && types.at(typeId) && value.Object().As(*types.at(typeId));
    }

    bool IsNewKind(const Variant& value) {
        return value.GetKind() == Variant::Kind::Object && seen.insert(value.Object().type).second;
    }

    static std::shared_ptr<engine::AnimationClip> Clip() {
        const engine::AnimationTrack track{.property = "position", .keys = {{0, {}}, {1, {1, 1, 1, 1}}}};
        return std::make_shared<engine::AnimationClip>(std::vector{track});
    }

    /// A scene object, a component of that class, or what "New" gives; else nil.
    Variant Make(int typeId) {
        const std::type_info* type = types.at(typeId);
        if (!type || *type == typeid(engine::SceneObject)) return engine::SceneObject::Create("Sweep");
        if (*type == typeid(engine::Component)) type = &typeid(engine::Animation);
        if (*type == typeid(engine::AnimationClip)) return Clip();
        if (const engine::ComponentType* component = engine::ComponentType::Find(*type);
            component && !component->IsAbstract()) {
            const auto node = engine::SceneObject::Create("Sweep");
            const auto present = node->GetComponent(*component);
            return present ? present : node->AddComponent(*component);
        }
        const ClassRecord* record = RecordOf(typeId);
        if (!record || !record->functions.contains("New")) return {};
        try {
            return state->GetFunction(record->name + ".New").Call<Variant>();
        } catch (const base::Error&) {
            return {};
        }
    }

    ScriptState* state = nullptr;
    std::vector<const std::type_info*> types;
    std::set<const std::type_info*> seen;
};

std::string_view KindName(Parameter::Kind kind) {
    switch (kind) {
        case Parameter::kBoolean: return "boolean";
        case Parameter::kNumber: return "number";
        case Parameter::kString: return "string";
        case Parameter::kEnum: return "enum";
        case Parameter::kRecord: return "record";
        case Parameter::kSelf:
        case Parameter::kObject: return "object";
        case Parameter::kEngineObject: return "engineObject";
        case Parameter::kList: return "list";
        case Parameter::kDelegate:
        case Parameter::kFunction: return "callback";
        case Parameter::kTable: return "table";
        case Parameter::kType: return "type";
        default: return "any";
    }
}

/// An engine and a machine of its own for one class, so that what one class breaks does not hide another's faults.
class ClassSweep : public test::BindingTest {
public:
    /// `heavy` gives each member the largest values that its checks let through, as often as it takes them, instead
    /// of bad values.
    explicit ClassSweep(bool heavy = false) : m_heavy(heavy) {
        // Members are given made-up file names.
        std::filesystem::current_path(m_folder.Path());
        m_sweeper.state = &m_state;
        Library(m_state, "Sweep")
            .ServiceFunction<&Sweeper::ClassTable>("ClassTable")
            .ServiceFunction<&Sweeper::EnumValue>("Enum")
            .ServiceFunction<&Sweeper::IsLiving>("IsLiving")
            .ServiceFunction<&Sweeper::IsNewKind>("IsNewKind")
            .Function<&Sweeper::Clip>("Clip")
            .ServiceFunction<&Sweeper::Make>("Make");
        m_script = Load();
    }
    ~ClassSweep() override { std::filesystem::current_path(m_previousFolder); }

    std::vector<std::string> ClassNames() const {
        std::vector<std::string> names;
        for (const ClassRecord* record : script::BoundClasses(m_state)) {
            if (!record->isEnum && record->name != "Sweep") names.push_back(record->name);
        }
        return names;
    }

    /// Sweeps the class's own members, and those of its bases short of Component; gives the number of calls.
    int Run(std::string_view name) {
        const auto classes = script::BoundClasses(m_state);
        m_record = *std::ranges::find(classes, name, &ClassRecord::name);
        m_table = m_state.Global(name);
        Harvest();
        for (const ClassRecord* level : classes) {
            const bool inherited = m_record->type && level->type && *level->type != typeid(engine::Component) &&
                                   (level->type == m_record->base || script::Derives(*m_record->type, *level->type));
            if (level == m_record || inherited) SweepMembersOf(*level);
        }
        Frames(3, 1);
        return m_calls;
    }

private:
    void TestBody() override {}

    void SweepMembersOf(const ClassRecord& level) {
        for (const auto& [member, variable] : level.variables) {
            Sweep(member, Accessor("Setter", member, variable.isStatic), variable.setter);
            Sweep(member, Accessor("Getter", member, variable.isStatic), variable.getter);
        }
        for (const auto& [member, function] : level.functions) {
            if (member == "New" && &level != m_record) continue;
            const Variant call = Accessor("Function", member, false);
            for (const script::BoundForm& bound : function.forms) Sweep(member, call, bound.form);
            if (function.native) Sweep(member, call, {m_record->type ? &kNativeOfClass : &kNativeOfLibrary});
        }
    }

    Variant Accessor(std::string_view kind, std::string_view member, bool isStatic) const {
        return m_script.Function(kind).Call<Variant>(m_table, member, isStatic);
    }

    /// Looks for a shared instance.
    void Harvest() const {
        for (const std::string_view member : {"GetInst", "GetInstance"}) {
            m_script.Function("Harvest").Call(Accessor("Function", member, true));
        }
        m_script.Function("Harvest").Call(Accessor("Getter", "Instance", true));
    }

    ScriptTableRef Describe(const Parameter& parameter) {
        const bool isSelf = parameter.kind == Parameter::kSelf;
        const ScriptTableRef description = m_state.NewTable();
        description.Set("kind", KindName(isSelf && m_record->record ? Parameter::kRecord : parameter.kind));
        description.Set("type", m_sweeper.IdOf(isSelf ? m_record->type : parameter.type));
        description.Set("comesBack", parameter.comesBack);
        return description;
    }

    void Sweep(std::string_view member, const Variant& call, const script::Form& form) {
        if (!form.signature) return;
        if (!m_heavy) return SweepForm(member, call, form);
        try {
            SweepForm(member, call, form);
        } catch (const std::exception& error) {
            // Not even the sweep's own values could be made (a refusal of the host's or of the machine's): what a
            // member made before holds the process at the ceiling, which that member's weighing reports.
            if (!dynamic_cast<const std::bad_alloc*>(&error) &&
                std::string_view(error.what()).find("not enough memory") == std::string_view::npos) {
                throw;
            }
            std::cout << "    refused before it began" << std::endl;
            Frames(2);
            Weigh(member);
        }
    }

    void SweepForm(std::string_view member, const Variant& call, const script::Form& form) {
        const ScriptTableRef parameters = m_state.NewTable();
        for (int i = 0; i < form.signature->parameterCount; ++i) {
            parameters.Set(i + 1, Describe(form.signature->parameters[i]));
        }
        std::cout << m_record->name << '.' << member << std::endl;
        if (m_heavy) return SweepHeavily(member, call, parameters);
        try {
            const Variant arguments[] = {call, parameters, base::Action<>([this] { Frames(); })};
            const std::vector<Variant> results = m_script.Function("Sweep").CallList(arguments);
            m_calls += static_cast<int>(*results.at(0).AsNumber());
            if (results.at(1) == false) std::cout << "    no call of it returned" << std::endl;
        } catch (const base::Error& error) {
            ADD_FAILURE() << m_record->name << '.' << member << ": " << error.what();
        }
    }

    void SweepHeavily(std::string_view member, const Variant& call, const ScriptTableRef& parameters) {
        try {
            const Variant arguments[] = {call, parameters};
            std::vector<Variant> results = m_script.Function("Heavy").CallList(arguments);
            m_calls += static_cast<int>(*results.at(0).AsNumber());
            // What the calls made lives through frames of every system, drawn, outside any call of the scripts.
            Frames(2);
        } catch (const base::Error& error) {
            // The time limit stops a member that takes too long over its largest values: the game is refused. The
            // sweep's own function is then dropped, so it is loaded again.
            const std::string_view message = error.what();
            const bool timedOut = message.find("ran for more than") != message.npos;
            if (message.find("not enough memory") != message.npos) {
                // The sweep's own code met the ceiling outside its protected calls; its function stays.
                std::cout << "    refused" << std::endl;
            } else if (!timedOut) {
                ADD_FAILURE() << m_record->name << '.' << member << ": " << message;
            } else {
                std::cout << "    stopped by the time limit" << std::endl;
                m_stopped.push_back(m_record->name + '.' + std::string(member));
            }
            // In a frame of its own, since the calls of one frame share the time limit.
            Frames(2);
            if (timedOut) m_script = Load();
        } catch (const std::bad_alloc&) {
            // The call could not begin: what a member made before holds the process past the ceiling, which the
            // member's weighing below reports.
            std::cout << "    refused before it began" << std::endl;
            Frames(2);
        }
        Weigh(member);
    }

    ScriptTableRef Load() {
        return m_state.DoString(base::ReadFile(RIVOD_SWEEP_SCRIPT).value(), "sweep.lua").at(0).AsTable();
    }

    /// What a member's calls and the frames after them made at their height, past what the process held before.
    void Weigh(std::string_view member) {
        const std::size_t peak = engine::ProcessMemory::PeakHeapBytes();
        const std::size_t grown = peak > m_heapBefore ? peak - m_heapBefore : 0;
        if (grown > m_mostGrown) {
            m_mostGrown = grown;
            m_heaviest = m_record->name + '.' + std::string(member);
        }
        engine::ProcessMemory::ResetPeak();
    }

public:
    /// Puts the machine under a ceiling `room` above what the process holds now, and opens the window, so that the
    /// frames draw what the members made.
    void UnderCeiling(std::size_t room) {
        // The client logs as it goes; the test's own copy of its lines is not the client's memory.
        m_log.KeepNone();
        m_log.Clear();
        engine::Window::Open({.width = 64, .height = 64, .offScreen = true});
        Lua(R"(
            HostEngine.SceneObject.New("camera"):AddComponent(HostEngine.Camera)
            HostEngine.SceneObject.New("canvas"):AddComponent(HostEngine.Canvas))");
        Frames(2);
        engine::ProcessMemory::GiveBack();
        script::SetLimits(m_state, {.seconds = 2, .processBytes = engine::ProcessMemory::Estimate() + room});
        m_heapBefore = engine::ProcessMemory::HeapBytes();
        engine::ProcessMemory::ResetPeak();
    }
    /// Runs a chunk of the sweep's own, where the ceiling may refuse it.
    void TryLua(std::string_view chunk) {
        try {
            m_state.DoString(chunk, "chunk");
        } catch (const std::exception&) {
            // Refused before the chunk began, or where its own code grew.
        }
    }
    using BindingTest::Frames;
    using BindingTest::SetGlobal;

    /// The most that one member's calls and frames grew the heap by, and the member.
    std::size_t MostGrown() const { return m_mostGrown; }
    const std::string& Heaviest() const { return m_heaviest; }
    /// The members that the time limit stopped.
    const std::vector<std::string>& Stopped() const { return m_stopped; }

private:
    bool m_heavy;
    std::size_t m_heapBefore = 0;
    std::size_t m_mostGrown = 0;
    std::string m_heaviest;
    std::vector<std::string> m_stopped;
    const std::filesystem::path m_previousFolder = std::filesystem::current_path();
    test::TempFolder m_folder;
    Sweeper& m_sweeper = engine::Service<Sweeper>();
    ScriptTableRef m_script;
    const ClassRecord* m_record = nullptr;
    Variant m_table;
    int m_calls = 0;
};

TEST(SweepTest, NoInputCrashesABoundMember) {
    base::SetLogToConsole(false);
    const char* only = std::getenv("SWEEP_ONLY");
    const std::vector<std::string> names = ClassSweep().ClassNames();
    int calls = 0;
    for (const std::string& name : names) {
        if (!only || name.find(only) != name.npos) calls += ClassSweep().Run(name);
    }
    base::SetLogToConsole(true);
    std::cout << calls << " calls" << std::endl;
    EXPECT_GT(calls, 0);
}

/// Every bound member, called with the largest values that its checks let through and as often as it takes them,
/// under a small ceiling, each followed by frames that draw, lay out, step physics, particles and sound and set text:
/// the heap never grows past the ceiling and a tenth of it, whatever the member, and each class's engine gives its
/// memory back when it ends. A new binding is swept by itself, by the kinds of its parameters.
TEST(SweepTest, TheLargestInputsThatChecksLetThroughStayUnderTheCeiling) {
    constexpr std::size_t kRoom = 48 << 20;
    base::SetLogToConsole(false);
    const char* only = std::getenv("SWEEP_ONLY");
    const std::vector<std::string> names = ClassSweep().ClassNames();
    // Under the sanitizers, whose allocator and shadow make every call and frame several times slower, every fourth
    // class is swept, the same each run; the release build sweeps them all.
#if defined(RIVOD_ADDRESS_SANITIZER) || defined(RIVOD_THREAD_SANITIZER)
    constexpr std::size_t step = 4;
#else
    constexpr std::size_t step = 1;
#endif
    constexpr std::size_t first = 0;
    engine::ProcessMemory::GiveBack();
    const std::size_t heapAtStart = engine::ProcessMemory::HeapBytes();
    int calls = 0;
    std::vector<std::string> heavy;
    std::vector<std::string> stopped;
    for (std::size_t i = first; i < names.size(); i += step) {
        const std::string& name = names[i];
        if (only && name.find(only) == name.npos) continue;
        // The ceiling of the class before is the process's still.
        engine::ProcessMemory::SetCeiling(0);
        try {
            ClassSweep sweep(true);
            sweep.UnderCeiling(kRoom);
            const std::size_t ceiling = engine::ProcessMemory::Ceiling();
            calls += sweep.Run(name);
            stopped.insert(stopped.end(), sweep.Stopped().begin(), sweep.Stopped().end());
            if (sweep.MostGrown() > kRoom + ceiling / 10) {
                heavy.push_back(sweep.Heaviest() + ": " + std::to_string(sweep.MostGrown() >> 20) + " MB");
            }
        } catch (const std::exception& error) {
            // What the members made holds the process at the ceiling, so that not even the sweep's own values can be
            // made any more: the rest of the class goes unswept, which is no fault while the heap stayed within the
            // ceiling and a tenth.
            const std::size_t ceiling = engine::ProcessMemory::Ceiling();
            if (engine::ProcessMemory::PeakHeapBytes() <= ceiling + ceiling / 10) {
                std::cout << name << ": the sweep itself was refused at the ceiling" << std::endl;
                continue;
            }
            heavy.push_back(name + ": " + error.what() + " for the sweep itself, at " +
                            std::to_string(engine::ProcessMemory::PeakHeapBytes() >> 20) + " MB of heap");
        }
    }
    engine::ProcessMemory::SetCeiling(0);
    engine::ProcessMemory::GiveBack();
    base::SetLogToConsole(true);
    std::cout << calls << " calls; stopped by the time limit: " << stopped.size() << std::endl;
    for (const std::string& member : stopped) std::cout << "    " << member << std::endl;
    EXPECT_GT(calls, 0);
    EXPECT_THAT(heavy, testing::IsEmpty());
    // Each class's engine and machine have ended: what the calls made is gone with them.
    EXPECT_LE(engine::ProcessMemory::HeapBytes(), heapAtStart + (16 << 20));
}

/// Every kind of asset, from files as large as a bundle lets through that hold as much as their bytes can say: a JSON
/// list of a value every two bytes, which a JSON kind parses, and bytes that no kind parses. Each is loaded by a script
/// under a small ceiling and used in frames: the heap never grows past the ceiling and a tenth.
TEST(SweepTest, EveryAssetKindAtItsLargestStaysUnderTheCeiling) {
    constexpr std::size_t kRoom = 48 << 20;
    constexpr std::size_t kFileBytes = 8 << 20;
    std::string values = "[0";
    while (values.size() < kFileBytes) values += ",0";
    values += "]";
    std::string noise(kFileBytes, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    base::SetLogToConsole(false);
    std::vector<std::string> heavy;
    // A file whose extension no kind claims is a text.
    std::vector<std::pair<std::string_view, std::string_view>> files{{"Text", ".bytes"}};
    for (const engine::AssetKind& kind : engine::AssetKind::All()) {
        for (const std::string_view extension : kind.extensions) files.emplace_back(kind.name, extension);
    }
    for (const auto& [kindName, extension] : files) {
        {
            for (const auto& [form, bytes] : {std::pair{"values", &values}, std::pair{"noise", &noise}}) {
                engine::ProcessMemory::SetCeiling(0);
                ClassSweep sweep(true);
                const std::string file = "big" + std::string(extension);
                sweep.SetGlobal("zip", engine::WriteZip({{"bundle.json", R"({"name": "big"})"}, {file, *bytes}}));
                sweep.UnderCeiling(kRoom);
                const std::size_t ceiling = engine::ProcessMemory::Ceiling();
                const std::size_t before = engine::ProcessMemory::HeapBytes();
                engine::ProcessMemory::ResetPeak();
                sweep.TryLua(R"(
                        local ok, bundle = pcall(HostEngine.Bundle.LoadFromMemory, zip)
                        if ok then
                            -- Every asset of the file, and a copy of the first.
                            local loaded, assets = pcall(bundle.LoadAllAssets, bundle)
                            local asset = loaded and assets[1]
                            if asset then
                                kept = {asset, pcall(HostEngine.Object.Instantiate, asset)}
                            end
                        end)");
                sweep.Frames(2);
                const std::size_t peak = engine::ProcessMemory::PeakHeapBytes();
                const std::size_t grown = peak > before ? peak - before : 0;
                const std::string name = std::string(kindName) + " " + file + " of " + form;
                if (grown > kRoom + ceiling / 10) {
                    std::cout << name << ": " << (grown >> 20) << " MB" << std::endl;
                    heavy.push_back(name + ": " + std::to_string(grown >> 20) + " MB");
                }
            }
        }
    }
    engine::ProcessMemory::SetCeiling(0);
    base::SetLogToConsole(true);
    EXPECT_THAT(heavy, testing::IsEmpty());
}

}  // namespace
}  // namespace rivod::binding
