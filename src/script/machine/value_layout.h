#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <lua.hpp>

namespace rivod::script {

/// Reads of the library's values in place, on the road that every call from a script takes: the running C function's
/// first upvalue, the count of its arguments, and a number or a full userdata among them. Each is what one call of the
/// library would give, and those calls, with their jumps and their loads one after another, cost a call into the host
/// more than the rest of its checks.
///
/// The reads follow the library's layout of values and frames on 64-bit hosts, which its headers do not publish. So
/// the first machine of the process checks each of them against the library's own answers, on values of every kind,
/// and every later read rests on that check: where any answer differs, or the check cannot run, every caller asks the
/// library as before. A read never goes past the value that it reads, and nothing that a script passes is taken on
/// trust: a userdata counts only when its tag says full userdata and its header gives the wanted size. The flag that
/// says whether the reads hold is read by every thread that runs scripts; it changes only in the check and in tests.
class ValueLayout {
public:
    /// Compares the reads with the library's answers, once for the process. The machine calls it before any script
    /// runs.
    static void Check();
    /// Whether every read agreed.
    static bool Holds() { return s_holds.load(std::memory_order_relaxed); }

    /// Sends every read to the library while it lives, as where the check failed; for the tests of that road, while
    /// no other thread runs scripts.
    class LibraryRoad {
    public:
        LibraryRoad() : m_outer(Holds()) { s_holds.store(false, std::memory_order_relaxed); }
        ~LibraryRoad() { s_holds.store(m_outer, std::memory_order_relaxed); }
        LibraryRoad(const LibraryRoad&) = delete;
        LibraryRoad& operator=(const LibraryRoad&) = delete;

    private:
        bool m_outer;
    };

    /// lua_gettop.
    static int Count(lua_State* lua) { return Holds() ? static_cast<int>(Top(lua) - Base(lua)) : lua_gettop(lua); }

    /// The payload of the running C function's first upvalue, which the caller made a full userdata; what
    /// lua_touserdata gives for any other value.
    static void* FirstUpvalue(lua_State* lua) {
        if (Holds()) {
            const Value upvalue = Load(Object(Base(lua)[kFunctionSlot]) + kUpvaluesAt);
            if (IsUserdata(upvalue)) [[likely]]
                return Payload(upvalue);
        }
        return lua_touserdata(lua, lua_upvalueindex(1));
    }

    /// The payload of the full userdata at `index` when it holds `size` bytes, else null; for any index that the
    /// library accepts.
    static void* UserdataOfSize(lua_State* lua, int index, std::size_t size) {
        if (Holds() && index > 0) {
            const Value* const base = Base(lua);
            if (index > Top(lua) - base) return nullptr;
            const Value value = base[index - 1];
            if (!IsUserdata(value) || Load32(Object(value) + kLengthAt) != size) return nullptr;
            return Payload(value);
        }
        void* const payload = lua_touserdata(lua, index);
        // A light userdata gives an address but no size.
        return payload && lua_objlen(lua, index) == size ? payload : nullptr;
    }

    /// Whether the value at `index` is a number, which it then gives; for an argument from 1 up to Count. Where it is
    /// not, lua_tonumber may still read one from a string.
    static bool NumberAt(lua_State* lua, int index, double& number) {
        if (!Holds() || index < 1) return false;
        const Value* const base = Base(lua);
        if (index > Top(lua) - base || !IsNumber(base[index - 1])) return false;
        std::memcpy(&number, base + (index - 1), sizeof(number));
        return true;
    }

private:
    using Value = std::uint64_t;

    // The slots of the running frame, from lua_State.
    static constexpr std::size_t kBaseAt = 32;
    static constexpr std::size_t kTopAt = 40;
    // A value keeps its tag in its top 17 bits, sign-extended, and an object's address in the 47 below.
    static constexpr int kTagShift = 47;
    static constexpr std::int64_t kFunctionTag = ~std::int64_t{8};
    static constexpr std::int64_t kUserdataTag = ~std::int64_t{12};
    // A number is a double whose top bits are below every tag.
    static constexpr std::uint32_t kLowestTag = ~std::uint32_t{13};
    // The frame of a C function: the function two slots below its first argument.
    static constexpr std::ptrdiff_t kFunctionSlot = -2;
    // A C function's object: the host function, then its upvalues.
    static constexpr std::size_t kHostFunctionAt = 40;
    static constexpr std::size_t kUpvaluesAt = 48;
    // A full userdata's header: its size, and the payload after the header.
    static constexpr std::size_t kLengthAt = 24;
    static constexpr std::size_t kPayloadAt = 48;

    static Value Load(const char* at) {
        Value value;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    static std::uint32_t Load32(const char* at) {
        std::uint32_t value;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    static const Value* Base(lua_State* lua) {
        const Value* base;
        std::memcpy(&base, reinterpret_cast<const char*>(lua) + kBaseAt, sizeof(base));
        return base;
    }
    static const Value* Top(lua_State* lua) {
        const Value* top;
        std::memcpy(&top, reinterpret_cast<const char*>(lua) + kTopAt, sizeof(top));
        return top;
    }
    static std::int64_t Tag(Value value) { return static_cast<std::int64_t>(value) >> kTagShift; }
    static bool IsUserdata(Value value) { return Tag(value) == kUserdataTag; }
    static bool IsNumber(Value value) { return static_cast<std::uint32_t>(Tag(value)) < kLowestTag; }
    static const char* Object(Value value) {
        return reinterpret_cast<const char*>(value & ((Value{1} << kTagShift) - 1));
    }
    static void* Payload(Value value) { return const_cast<char*>(Object(value)) + kPayloadAt; }

    static int Compare(lua_State* lua);

    static inline std::atomic<bool> s_holds = false;
};

}  // namespace rivod::script
