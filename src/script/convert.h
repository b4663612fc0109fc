/*
 * Picks at compile time, through specialisations of Convert, the Stack calls that read a C++ type
 * from a script's argument and push it back. The primary template treats a type as an object, and
 * narrower ones take over numbers, enumerations, handles, containers and delegates. Containers
 * call Convert again for their entries, so a nested type works when its parts do. Objects travel
 * as a HostObject, for which Borrow and Adopt settle the ownership, and vectors and maps bring a
 * table of untyped functions with them.
 */
#pragma once

// How host values cross to and from scripts.
//
//   bool, numbers, characters          booleans and numbers; integers are cut toward zero and held to their range
//   std::string, string_view, paths    strings, any bytes; nil reads as empty
//   std::optional<T>                   T or nil
//   enumerations                       enumeration objects
//   vectors, Quaternion, colours, Rect value tables
//   engine::Handle<T>, shared_ptr<T>   the object as its run-time class; nil for none and for a destroyed one
//   any other class                    an object; passed by value or const reference it is copied
//   std::vector<T>, maps               host lists and dictionaries; a vector also reads from a table
//   base::Delegate, std::function      a function, a delegate object or nil
//   ScriptFunctionRef, ScriptTableRef  the function or table, or nil
//   Variant                            anything
//   Type, engine::ComponentType        a class table, a type object or a full name
//
// A specialisation of Convert adds a type: `kParameter`, `Read`, `Push`, and `Wrap` when it may go into a Variant.

#include <concepts>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/process_memory.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "script/script_delegate.h"
#include "script/variant.h"

namespace rivod::script {

/// What a parameter takes, for telling overloads apart.
struct Parameter {
    enum Kind {
        kSelf,
        kBoolean,
        kNumber,
        kString,
        kEnum,
        kRecord,
        kObject,
        kEngineObject,
        kList,
        kDelegate,
        kFunction,
        kTable,
        kType,
        kAny,
        kRest
    };

    Kind kind;
    // Tells apart parameters of one kind, such as two different enumerations. It stays null where
    // the kind says enough, as for numbers and strings.
    const std::type_info* type = nullptr;
    /// A reference whose final value is a further result.
    bool comesBack = false;
};

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;

// Null for a class that is no vector, so Borrow can ask for any class without a case of its own.
template <class T>
inline constexpr const ListOps* kListOps = nullptr;
template <class T>
inline constexpr const DictionaryOps* kDictionaryOps = nullptr;

/// An object for scripts that does not keep a plain class alive: for services, which outlive every machine. Entities,
/// assets and other objects that know their owner are held properly.
template <class T>
HostObject Borrow(T& object) {
    using Plain = std::remove_const_t<T>;
    // The HostObject holds a mutable address, so the const of the reference ends here.
    Plain& plain = const_cast<Plain&>(object);
    if constexpr (std::derived_from<Plain, engine::Entity>) {
        return HostObject::OfEntity(plain.Id());
    } else if constexpr (std::derived_from<Plain, engine::Asset>) {
        // Locking the weak pointer gives null when no shared_ptr owns the asset, where
        // shared_from_this would throw.
        return HostObject::OfAsset(plain.weak_from_this().lock());
    } else {
        HostObject borrowed{&typeid(plain), &plain, {}, {}, kListOps<Plain>, kDictionaryOps<Plain>};
        // For a polymorphic object typeid names the run-time class, so the address has to be that
        // of the whole object too. If T is a base that lies 16 bytes into it, this moves the
        // pointer back by those 16 bytes.
        if constexpr (std::is_polymorphic_v<Plain>) borrowed.address = dynamic_cast<void*>(&plain);
        // Without this base the owner stays empty, and the C++ side has to keep the object alive
        // for as long as a script may use it.
        if constexpr (requires { plain.weak_from_this(); }) borrowed.owner = plain.weak_from_this().lock();
        return borrowed;
    }
}

/// Takes over an object made with new.
template <class T>
HostObject Adopt(T* object) {
    HostObject adopted = Borrow(*object);
    void (*destroy)(void*) = [](void* owned) { delete static_cast<T*>(owned); };
    // The owner holds the pointer that new gave, not the address found by Borrow, which may differ
    // for a polymorphic class. The deleter's cast from void* back to T* is exact only for that
    // pointer.
    adopted.owner = std::shared_ptr<void>(static_cast<void*>(object), destroy);
    return adopted;
}

/// An object of a host class.
template <class T>
struct ConvertObject {
    static constexpr Parameter kParameter{Parameter::kObject, &typeid(T)};
    /// A reference to one is the object itself, not a place for a further result.
    using InPlace = void;

    // Gives the object itself and no copy, so a function that takes T& changes what the script
    // holds. The result is dereferenced at once; a parameter that may be null is read by
    // Convert<T*> instead.
    static T& Read(Stack& stack, int index) { return *static_cast<T*>(stack.RequireObject(index, typeid(T))); }
    static void Push(Stack& stack, const T& value) { stack.PushObject(Wrap(value)); }
    static void Push(Stack& stack, T&& value) { stack.PushObject(Adopt(new T(std::move(value)))); }

    static HostObject Wrap(const T& value) {
        // Since the branch is chosen at compile time, entities and assets need no copy
        // constructor. Any other class pushed by const reference does, even one that is usually
        // shared.
        if constexpr (std::derived_from<T, engine::Entity> || std::derived_from<T, engine::Asset>) {
            return Borrow(value);
        } else {
            if constexpr (requires { value.weak_from_this(); }) {
                // An object that a shared_ptr already owns is shared instead of copied, so the
                // script sees its later changes. One on the stack or inside another object has no
                // such owner, and is copied below.
                if (!value.weak_from_this().expired()) return Borrow(value);
            }
            return Adopt(new T(value));
        }
    }
};

template <class T>
struct Convert : ConvertObject<T> {};

template <>
struct Convert<bool> {
    static constexpr Parameter kParameter{Parameter::kBoolean};
    static bool Read(Stack& stack, int index) { return stack.ReadBoolean(index); }
    static void Push(Stack& stack, bool value) { stack.PushBoolean(value); }
};

template <class T>
requires std::is_arithmetic_v<T>
struct Convert<T> {
    static constexpr Parameter kParameter{Parameter::kNumber};
    // Numbers cross as doubles, so a 64-bit integer beyond 2^53 may be rounded: 9007199254740993
    // arrives as 9007199254740992.
    static void Push(Stack& stack, T value) { stack.PushNumber(static_cast<double>(value)); }

    static T Read(Stack& stack, int index) {
        if constexpr (std::floating_point<T>) {
            return static_cast<T>(stack.ReadNumber(index));
        } else if constexpr (std::unsigned_integral<T> && sizeof(T) == sizeof(std::uint64_t)) {
            return stack.ReadUnsigned(index);
        } else {
            // The limits are those of T, so the cast back loses nothing: for std::uint8_t they are
            // 0 and 255, and 300 reads as 255.
            constexpr std::int64_t min = std::numeric_limits<T>::min(), max = std::numeric_limits<T>::max();
            return static_cast<T>(stack.ReadInteger(index, min, max));
        }
    }
};

template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
    static constexpr Parameter kParameter{Parameter::kEnum, &typeid(T)};
    static T Read(Stack& stack, int index) { return static_cast<T>(stack.ReadEnum(index, typeid(T))); }
    static void Push(Stack& stack, T value) { stack.PushEnum(typeid(T), static_cast<int>(value)); }
};

template <>
struct Convert<std::string_view> {
    static constexpr Parameter kParameter{Parameter::kString};
    // A view owns no text. A function that keeps the string beyond the call has to take a
    // std::string instead.
    static std::string_view Read(Stack& stack, int index) { return stack.ReadString(index); }
    static void Push(Stack& stack, std::string_view value) { stack.PushString(value); }
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
    /// A copy of a script's text is the host's to hold: a large one is weighed against the memory ceiling first.
    static constexpr std::size_t kWeighedFrom = 1 << 10;
    static std::string Read(Stack& stack, int index) {
        const std::string_view text = stack.ReadString(index);
        // Done before the copy is made, while the text is still a view. A text of 1023 bytes skips
        // this step and one of 1024 does not.
        if (text.size() >= kWeighedFrom) static_cast<void>(engine::ProcessMemory::Admit(text.size()));
        return std::string(text);
    }
};

template <>
struct Convert<std::filesystem::path> {
    static constexpr Parameter kParameter{Parameter::kString};
    static std::filesystem::path Read(Stack& stack, int index) { return stack.ReadString(index); }
    static void Push(Stack& stack, const std::filesystem::path& value) { stack.PushString(value.native()); }
};

template <>
struct Convert<const char*> {
    // Null becomes nil, while an empty text stays a string. There is no Read, so this type can be
    // a result but not a parameter.
    static void Push(Stack& stack, const char* value) { value ? stack.PushString(value) : stack.PushNil(); }
};

template <>
struct Convert<std::nullptr_t> {
    static void Push(Stack& stack, std::nullptr_t) { stack.PushNil(); }
};

/// A mask is a plain number to scripts.
template <>
struct Convert<engine::LayerMask> {
    static constexpr Parameter kParameter{Parameter::kNumber};
    static engine::LayerMask Read(Stack& stack, int index) { return {Convert<int>::Read(stack, index)}; }
    static void Push(Stack& stack, engine::LayerMask mask) { stack.PushNumber(mask.bits); }
    static Variant Wrap(engine::LayerMask mask) { return mask.bits; }
};

template <class T>
struct Convert<std::optional<T>> {
    static constexpr Parameter kParameter = Convert<T>::kParameter;
    static Variant Wrap(const std::optional<T>& value) { return value ? Variant(*value) : Variant(); }

    static std::optional<T> Read(Stack& stack, int index) {
        // Tested before T's own Read, which may give nil a meaning: a std::string reads it as
        // empty, but an optional string has to come out as nullopt.
        if (stack.IsNil(index)) return std::nullopt;
        return Convert<T>::Read(stack, index);
    }
    static void Push(Stack& stack, const std::optional<T>& value) {
        value ? Convert<T>::Push(stack, *value) : stack.PushNil();
    }
};

HostObject WrapRecord(Record record, const void* value);

// T and kRecord must describe the same layout. The value goes through a void pointer, so the
// compiler can't notice a wrong pair.
template <class T, Record kRecord>
struct ConvertRecord {
    static constexpr Parameter kParameter{Parameter::kRecord, &typeid(T)};
    static void Push(Stack& stack, const T& value) { stack.PushRecord(kRecord, &value); }
    static HostObject Wrap(const T& value) { return WrapRecord(kRecord, &value); }

    static T Read(Stack& stack, int index) {
        T value;
        stack.ReadRecord(index, kRecord, &value);
        return value;
    }
};

// clang-format off
template <> struct Convert<engine::Vector2> : ConvertRecord<engine::Vector2, Record::Vector2> {};
template <> struct Convert<engine::Vector3> : ConvertRecord<engine::Vector3, Record::Vector3> {};
template <> struct Convert<engine::Vector4> : ConvertRecord<engine::Vector4, Record::Vector4> {};
template <> struct Convert<engine::Quaternion> : ConvertRecord<engine::Quaternion, Record::Quaternion> {};
template <> struct Convert<engine::Color> : ConvertRecord<engine::Color, Record::Color> {};
template <> struct Convert<engine::Color32> : ConvertRecord<engine::Color32, Record::Color32> {};
template <> struct Convert<engine::Rect> : ConvertRecord<engine::Rect, Record::Rect> {};
// clang-format on

template <class T>
struct Convert<engine::Handle<T>> {
    static constexpr Parameter kParameter{Parameter::kObject, &typeid(T)};
    // The id and the static type are all that is handed over, never a pointer to the entity.
    static void Push(Stack& stack, engine::Handle<T> handle) { stack.PushEntity(handle.Id(), typeid(T)); }
    static HostObject Wrap(engine::Handle<T> handle) { return HostObject::OfEntity(handle.Id()); }

    static engine::Handle<T> Read(Stack& stack, int index) {
        return engine::Handle<T>::FromId(stack.ReadEntity(index, typeid(T)));
    }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    using Plain = std::remove_const_t<T>;
    // A shared vector counts as a list, so that a table fits the parameter as well as a host list
    // does.
    static constexpr Parameter kParameter{kIsList<Plain> ? Parameter::kList : Parameter::kObject, &typeid(T)};
    static void Push(Stack& stack, const std::shared_ptr<T>& value) { stack.PushObject(Wrap(value)); }

    static std::shared_ptr<T> Read(Stack& stack, int index) {
        if constexpr (kParameter.kind == Parameter::kList) {
            // A host list is shared with the script, so changes by either side show on the other.
            // A table is read into a new vector, and what C++ does to that never reaches the
            // table. Nil goes on to ReadShared.
            if (!stack.IsNil(index) && !stack.IsObject(index, typeid(T))) {
                return std::make_shared<Plain>(Convert<Plain>::Read(stack, index));
            }
        }
        return std::static_pointer_cast<T>(stack.ReadShared(index, typeid(T)));
    }

    static HostObject Wrap(const std::shared_ptr<T>& value) {
        if (!value) return {};
        HostObject object = Borrow(*value);
        // Borrow finds no owner for a class without weak_from_this, so the given pointer becomes
        // the owner and keeps the object alive. An asset got its owner in Borrow already.
        if constexpr (!std::derived_from<T, engine::Asset>) object.owner = std::const_pointer_cast<Plain>(value);
        return object;
    }
};

/// A parameter that may be nil. Only entities and assets can be handed to a script function by pointer.
template <class T>
struct Convert<T*> {
    static constexpr Parameter kParameter{Parameter::kObject, &typeid(T)};
    static T* Read(Stack& stack, int index) { return static_cast<T*>(stack.ReadObject(index, typeid(T))); }
    static void Push(Stack& stack, T* value) { stack.PushObject(Wrap(value)); }

    static HostObject Wrap(T* value) {
        static_assert(std::derived_from<T, engine::Entity> || std::derived_from<T, engine::Asset>,
                      "a script may keep the object: give a shared_ptr, or Borrow a service");
        // Null becomes an empty HostObject, as it does for an empty shared_ptr.
        return value ? Borrow(*value) : HostObject();
    }
};

// Gives untyped code access to a std::vector<T> through void pointers. Each function casts back to
// this exact vector type, so the pointer must come from the same T as the table of functions.
template <class T>
struct VectorAccess {
    using List = std::vector<T>;

    static std::size_t Size(const void* list) { return static_cast<const List*>(list)->size(); }

    static void Push(Stack& stack, const void* list, std::size_t position) {
        // The copy also turns the proxy of a std::vector<bool> into a real bool. Entries of a
        // plain class thus reach scripts as copies: changing one leaves the list as it was until
        // the entry is put back.
        const T entry = (*static_cast<const List*>(list))[position];
        Convert<T>::Push(stack, entry);
    }

    static void Put(Stack& stack, void* list, std::size_t position, int value, bool insert) {
        // Read before the list is touched, so a value that can't be converted leaves the list
        // unchanged.
        T entry = Convert<T>::Read(stack, value);
        List& entries = *static_cast<List*>(list);
        if (insert) {
            // Grows the list by one and then shifts the tail up from the back. Inserting x at 1
            // into a, b, c gives a, b, c, x, then a, b, b, c, and the assignment below makes it a,
            // x, b, c. The entry is copied here because that assignment still needs it.
            entries.push_back(entry);
            for (std::size_t i = entries.size() - 1; i > position; --i) entries[i] = std::move(entries[i - 1]);
        }
        base::At(entries, static_cast<std::int64_t>(position)) = std::move(entry);
    }

    static void Erase(void* list, std::size_t first, std::size_t count) {
        List& entries = *static_cast<List*>(list);
        // Closes the gap, then drops the tail: with first 1 and count 2, the list a, b, c, d, e
        // becomes a, d, e, d, e and then a, d, e. The caller has to keep first + count within the
        // size, as count entries are popped in any case.
        for (std::size_t i = first; i + count < entries.size(); ++i) entries[i] = std::move(entries[i + count]);
        for (; count > 0; --count) entries.pop_back();
    }

    static HostObject Copy(const void* list);

    // Filled by position, so the order has to match the members of ListOps. The last three are the
    // delegate types for a test, an action and a comparison on entries of this type.
    static constexpr ListOps kOps{Size,
                                  Push,
                                  Put,
                                  Erase,
                                  Copy,
                                  &typeid(base::Delegate<bool(T)>),
                                  &typeid(base::Delegate<void(T)>),
                                  &typeid(base::Delegate<int(T, T)>)};
};

template <class T>
inline constexpr const ListOps* kListOps<std::vector<T>> = &VectorAccess<T>::kOps;

template <class T>
HostObject VectorAccess<T>::Copy(const void* list) {
    // Adopt looks up kListOps for this vector type, so the body stands after the specialisation
    // above, which has to be declared before its first use.
    return Adopt(new List(*static_cast<const List*>(list)));
}

/// Nil reads as an empty list, and a string as a list of bytes.
template <class T>
struct Convert<std::vector<T>> : ConvertObject<std::vector<T>> {
    // This and Read hide those of ConvertObject: a list parameter is a vector of its own, not a
    // reference to the script's object. Push and Wrap are still the inherited ones.
    static constexpr Parameter kParameter{Parameter::kList, &typeid(std::vector<T>)};

    static std::vector<T> Read(Stack& stack, int index) {
        std::vector<T> list;
        if constexpr (std::same_as<T, std::uint8_t>) {
            // For byte lists alone: "abc" reads as 97, 98, 99. Other lists leave a string to
            // ReadList.
            if (stack.IsString(index)) {
                const std::string_view bytes = stack.ReadString(index);
                return {bytes.begin(), bytes.end()};
            }
        }
        stack.ReadList(index, VectorAccess<T>::kOps, &list);
        return list;
    }
};

template <class T>
struct Convert<std::span<const T>> {
    static constexpr Parameter kParameter = Convert<std::vector<T>>::kParameter;
    // Gives a vector, because a span owns nothing and the entries need a place to live. The caller
    // has to hold it for as long as the span is in use.
    static std::vector<T> Read(Stack& stack, int index) { return Convert<std::vector<T>>::Read(stack, index); }
    static void Push(Stack& stack, std::span<const T> entries) { stack.PushObject(Wrap(entries)); }
    static HostObject Wrap(std::span<const T> entries) {
        // The entries are copied, so the script's list does not depend on the memory behind the
        // span.
        return Adopt(new std::vector(entries.begin(), entries.end()));
    }
};

/// As a last parameter: all remaining arguments.
template <>
struct Convert<std::span<const Variant>> {
    // As a full specialisation this wins over the one for std::span<const T>, which would read a
    // single list argument.
    static constexpr Parameter kParameter{Parameter::kRest};
    static std::vector<Variant> Read(Stack& stack, int index);
};

template <class Map>
struct MapAccess {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    static Map& Of(void* map) { return *static_cast<Map*>(map); }
    static std::size_t Size(const void* map) { return static_cast<const Map*>(map)->size(); }
    // Erasing by key gives the number of entries removed, 0 or 1 for a map with unique keys, which
    // becomes whether the key was there.
    static bool Erase(Stack& stack, void* map, int key) { return Of(map).erase(Convert<Key>::Read(stack, key)); }
    static void Clear(void* map) { Of(map).clear(); }

    static bool Find(Stack& stack, void* map, int key) {
        // Uses find, as the index operator would add an entry for a missing key. On false nothing
        // has been pushed.
        const auto found = Of(map).find(Convert<Key>::Read(stack, key));
        if (found == Of(map).end()) return false;
        const Value value = found->second;
        Convert<Value>::Push(stack, value);
        return true;
    }

    static void Put(Stack& stack, void* map, int key, int value) {
        const Key name = Convert<Key>::Read(stack, key);
        // In an assignment the right side is evaluated first, so a value that fails to convert
        // leaves no empty entry behind under a new key.
        Of(map)[name] = Convert<Value>::Read(stack, value);
    }

    static void PushKeys(Stack& stack, void* map) {
        // The keys are collected into a list of their own, so a script can add or erase entries
        // while it goes through them.
        std::vector<Key> keys;
        for (const auto& entry : Of(map)) keys.push_back(entry.first);
        Convert<std::vector<Key>>::Push(stack, std::move(keys));
    }

    static constexpr DictionaryOps kOps{Size, Find, Put, Erase, Clear, PushKeys};
};

template <class Map>
requires requires {
    typename Map::mapped_type;
}
// The constraint on mapped_type lets std::map and std::unordered_map in, and keeps sets and plain
// classes at the null default.
inline constexpr const DictionaryOps* kDictionaryOps<Map> = &MapAccess<Map>::kOps;

template <class Signature, class Tag>
struct Convert<base::Delegate<Signature, Tag>> {
    using Delegate = base::Delegate<Signature, Tag>;
    static constexpr Parameter kParameter{Parameter::kDelegate, kDelegateType<Delegate>.plainType};
    static void Push(Stack& stack, const Delegate& value) { stack.PushDelegate(value, kDelegateType<Delegate>); }
    static HostObject Wrap(const Delegate& value) { return WrapDelegate(value, kDelegateType<Delegate>); }

    static Delegate Read(Stack& stack, int index) {
        Delegate delegate;
        // ReadDelegate gives a list that knows no signature, so it is assigned to the untyped base
        // part. The delegate type passed along is what ties it to this signature.
        static_cast<base::DelegateList&>(delegate) = stack.ReadDelegate(index, kDelegateType<Delegate>);
        return delegate;
    }
};

template <class Signature>
struct Convert<std::function<Signature>> {
    static constexpr Parameter kParameter = Convert<base::Delegate<Signature>>::kParameter;

    static std::function<Signature> Read(Stack& stack, int index) {
        const auto delegate = Convert<base::Delegate<Signature>>::Read(stack, index);
        // An empty delegate has to become an empty std::function. Wrapped as it is, it would make
        // one that tests as true with no listener behind it.
        return delegate ? std::function<Signature>(delegate) : nullptr;
    }
};

template <>
struct Convert<ScriptFunctionRef> {
    static constexpr Parameter kParameter{Parameter::kFunction};
    static ScriptFunctionRef Read(Stack& stack, int index) { return ScriptFunctionRef(stack.ReadFunction(index)); }
    static void Push(Stack& stack, const ScriptRef& value) { stack.PushRef(value); }
    // The kind is named because a ScriptRef is also what a table is wrapped from.
    static Variant Wrap(const ScriptRef& value) { return {Variant::Kind::Function, value}; }
};

template <>
struct Convert<ScriptTableRef> {
    static constexpr Parameter kParameter{Parameter::kTable};
    static ScriptTableRef Read(Stack& stack, int index) { return ScriptTableRef(stack.ReadTable(index)); }
    static void Push(Stack& stack, const ScriptRef& value) { stack.PushRef(value); }
    static Variant Wrap(const ScriptRef& value) { return {Variant::Kind::Table, value}; }
};

template <>
struct Convert<OptionalSelf> {
    static void Push(Stack& stack, const OptionalSelf& self) {
        // Without a table nothing is pushed, not even nil, so the number of pushed values is one
        // or none and the caller can't take it as fixed.
        if (self.table) stack.PushRef(self.table);
    }
};

template <>
struct Convert<Variant> {
    static constexpr Parameter kParameter{Parameter::kAny};
    static Variant Read(Stack& stack, int index) { return stack.ReadVariant(index); }
    static void Push(Stack& stack, const Variant& value) { stack.PushVariant(value); }
};

template <>
struct Convert<HostObject> {
    // No type is given, so the parameter does not ask for a particular class.
    static constexpr Parameter kParameter{Parameter::kObject};
    static HostObject Read(Stack& stack, int index) { return stack.ReadHostObject(index); }
    static void Push(Stack& stack, const HostObject& value) { stack.PushObject(value); }
};

template <>
struct Convert<EngineObject> {
    static constexpr Parameter kParameter{Parameter::kEngineObject};
    static EngineObject Read(Stack& stack, int index);
    static void Push(Stack& stack, const EngineObject& value) { stack.PushObject(Wrap(value)); }
    static HostObject Wrap(const EngineObject& value);
};

template <>
struct Convert<Type> {
    static constexpr Parameter kParameter{Parameter::kType};
    static Type Read(Stack& stack, int index) { return stack.ReadType(index); }
    static void Push(Stack& stack, const Type& value);
    static HostObject Wrap(const Type& value);
};

/// The result of a component's member function. Scripts start it with `StartRoutine` or `Yield`, once, and it then
/// runs on that component, whose members it uses.
template <>
struct Convert<engine::Routine> {
    // Takes the routine as an rvalue, so the caller gives it up. With no Read and no kParameter, a
    // routine can be a result but not an argument.
    static void Push(Stack& stack, engine::Routine&& routine);
};

template <>
struct Convert<engine::ComponentType> {
    static constexpr Parameter kParameter{Parameter::kType};
    static const engine::ComponentType& Read(Stack& stack, int index) { return stack.ReadType(index).Component(); }
};

}  // namespace rivod::script
