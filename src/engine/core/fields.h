#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/json.h"
#include "engine/core/asset.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/math/math.h"

namespace rivod::engine {

/// Resolves the references that content makes. Both calls throw Error for a reference to nothing or to a wrong kind.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual Entity* FindEntity(std::string_view reference, bool (*accepts)(const Entity&)) = 0;
    virtual std::shared_ptr<Asset> FindAsset(std::string_view reference, bool (*accepts)(const Asset&)) = 0;
};

/// Leads from each entity of a cloned tree to its copy; any other id comes back as it is.
EntityId CloneOf(EntityId original);

/// How a kind of field is read from content. Specialise it with
///     static void Read(T& value, const base::Json& json, ReadContext& context);
///     static void Remap(T& value);  // only when T holds handles: pass each through CloneOf
/// Enumerations need only an EnumNames, and records a Describe.
template <class T>
struct FieldKind;

template <class T>
concept HoldsHandles = requires(T& value) {
    FieldKind<T>::Remap(value);
};

/// The serialised fields of a class, and the methods that content may name. Filled through Fields<T>.
class FieldList {
public:
    /// Reads the members of a JSON object; an unknown one throws Error unless it is in `ignored`.
    void Read(void* owner, const base::Json& json, ReadContext& context,
              std::initializer_list<std::string_view> ignored = {}) const;
    void Copy(const void* from, void* to) const;
    void Remap(void* owner) const;
    bool HasMethod(std::string_view name) const;
    /// False when there is no such method.
    bool Call(void* owner, std::string_view method, const base::Json& argument) const;

protected:
    struct Field {
        std::string_view name;
        std::ptrdiff_t member;  // the bytes of a pointer to member
        void* (*locate)(void* owner, std::ptrdiff_t member);
        void (*read)(void* value, const base::Json&, ReadContext&);
        void (*copy)(const void* from, void* to);
        void (*remap)(void* value);
    };
    struct NamedMethod {
        std::string_view name;
        std::function<void(void* owner, const base::Json& argument)> call;
    };
    struct Included {
        const FieldList* list;
        void* (*upcast)(void* owner);
    };

    template <class Value>
    struct Erased {
        static void Read(void* value, const base::Json& json, ReadContext& context) {
            FieldKind<Value>::Read(*static_cast<Value*>(value), json, context);
        }
        static void Copy(const void* from, void* to) { *static_cast<Value*>(to) = *static_cast<const Value*>(from); }
        static void Remap([[maybe_unused]] void* value) {
            if constexpr (HoldsHandles<Value>) FieldKind<Value>::Remap(*static_cast<Value*>(value));
        }
    };

    std::vector<Field> m_fields;
    std::vector<NamedMethod> m_methods;
    std::vector<Included> m_included;

private:
    bool ReadField(void* owner, std::string_view name, const base::Json& json, ReadContext& context) const;
};

template <class T>
const FieldList& FieldsOf();

/// What a class fills in its `static void Describe(Fields<T>&)`. Names must be literals.
template <class T>
class Fields : public FieldList {
public:
    /// Takes over the fields and methods of a base class. A class without a Describe of its own needn't.
    template <class Base>
    Fields& Include() {
        m_included.push_back(
            {&FieldsOf<Base>(), [](void* owner) -> void* { return static_cast<Base*>(static_cast<T*>(owner)); }});
        return *this;
    }

    template <class Value, class Owner>
    Fields& Add(std::string_view name, Value Owner::*member) {
        const Value T::*own = member;
        Field field{name,
                    0,
                    &Locate<Value>,
                    &Erased<Value>::Read,
                    &Erased<Value>::Copy,
                    HoldsHandles<Value> ? &Erased<Value>::Remap : nullptr};
        static_assert(sizeof own == sizeof field.member);
        std::memcpy(&field.member, &own, sizeof own);
        m_fields.push_back(field);
        return *this;
    }

    /// Lets listeners in templates, clip events and messages call a method with no or one plain parameter.
    template <class Result, class Owner, class... Parameter>
    Fields& Method(std::string_view name, Result (Owner::*method)(Parameter...)) {
        m_methods.push_back({name, [method](void* owner, [[maybe_unused]] const base::Json& argument) {
                                 (static_cast<T*>(owner)->*method)(Convert<std::decay_t<Parameter>>(argument)...);
                             }});
        return *this;
    }

private:
    template <class Value>
    static void* Locate(void* owner, std::ptrdiff_t bytes) {
        Value T::*member;
        std::memcpy(&member, &bytes, sizeof member);
        return &(static_cast<T*>(owner)->*member);
    }

    template <class Value>
    static Value Convert(const base::Json& argument);
};

/// For values that can hold no reference.
ReadContext& NoReferences();

template <class T>
template <class Value>
Value Fields<T>::Convert(const base::Json& argument) {
    Value value{};
    if (!argument.IsNull()) FieldKind<Value>::Read(value, argument, NoReferences());
    return value;
}

namespace detail {
template <class Described>
Described* DescribedClass(void (*)(Fields<Described>&));
}

template <class T>
const FieldList& FieldsOf() {
    static const Fields<T> list = [] {
        Fields<T> fields;
        using Described = std::remove_pointer_t<decltype(detail::DescribedClass(&T::Describe))>;
        if constexpr (std::same_as<Described, T>) {
            T::Describe(fields);
        } else {
            fields.template Include<Described>();
        }
        return fields;
    }();
    return list;
}

/// Reads a value of any field kind.
template <class T>
void ReadValue(T& value, const base::Json& json, ReadContext& context) {
    FieldKind<T>::Read(value, json, context);
}

#define RIVOD_PLAIN_FIELD(T)                                              \
    template <>                                                           \
    struct FieldKind<T> {                                                 \
        static void Read(T& value, const base::Json& json, ReadContext&); \
    }
RIVOD_PLAIN_FIELD(bool);
RIVOD_PLAIN_FIELD(int);
RIVOD_PLAIN_FIELD(std::int64_t);
RIVOD_PLAIN_FIELD(float);
RIVOD_PLAIN_FIELD(double);
RIVOD_PLAIN_FIELD(std::string);
RIVOD_PLAIN_FIELD(base::Json);
RIVOD_PLAIN_FIELD(Vector2);     // [x, y]
RIVOD_PLAIN_FIELD(Vector3);     // [x, y, z]
RIVOD_PLAIN_FIELD(Vector4);     // [x, y, z, w]
RIVOD_PLAIN_FIELD(Quaternion);  // three Euler angles, or [x, y, z, w]
RIVOD_PLAIN_FIELD(Color);       // "#rrggbb", "#rrggbbaa", or three or four numbers from 0 to 1
RIVOD_PLAIN_FIELD(Color32);     // as Color
RIVOD_PLAIN_FIELD(Rect);        // [x, y, width, height]
RIVOD_PLAIN_FIELD(Curve);       // keys: [time, value], which are joined straight, or [time, value, in, out]
RIVOD_PLAIN_FIELD(LayerMask);
#undef RIVOD_PLAIN_FIELD

/// One name of an enumeration. Declare the names beside it, for content and scripts alike:
///     constexpr auto EnumNames(Side) { return engine::Names<Side>({{"Left", Side::Left}, {"Right", Side::Right}}); }
template <class Enum>
struct EnumName {
    std::string_view name;
    Enum value;
};

template <class Enum, std::size_t Count>
constexpr std::array<EnumName<Enum>, Count> Names(const EnumName<Enum> (&names)[Count]) {
    return std::to_array(names);
}

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) {
    EnumNames(value);
};

/// Empty for a value without a name.
template <NamedEnum Enum>
std::string_view NameOf(Enum value) {
    for (const auto& entry : EnumNames(value)) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum Enum>
struct FieldKind<Enum> {
    static void Read(Enum& value, const base::Json& json, ReadContext&) {
        for (const auto& entry : EnumNames(value)) {
            if (json.IsString() ? entry.name == json.AsString() : static_cast<int>(entry.value) == json.AsInt()) {
                value = entry.value;
                return;
            }
        }
        throw base::Error("unknown choice {0}", json.Dump());
    }
};

/// A nested record: any copyable class with a Describe.
template <class Record>
requires requires {
    &Record::Describe;
}
struct FieldKind<Record> {
    static void Read(Record& value, const base::Json& json, ReadContext& context) {
        FieldsOf<Record>().Read(&value, json, context);
    }
    static void Remap(Record& value) { FieldsOf<Record>().Remap(&value); }
};

template <class Item>
struct FieldKind<std::vector<Item>> {
    static void Read(std::vector<Item>& list, const base::Json& json, ReadContext& context) {
        list.clear();
        for (const base::Json& entry : json.AsArray()) {
            Item item{};
            FieldKind<Item>::Read(item, entry, context);
            list.push_back(std::move(item));
        }
    }
    static void Remap(std::vector<Item>& list) requires HoldsHandles<Item> {
        for (Item& item : list) FieldKind<Item>::Remap(item);
    }
};

/// "Child/Path", "../Sibling", "." or "@id" inside the same file; "bundle:asset" for the root of a template.
template <class T>
struct FieldKind<Handle<T>> {
    static void Read(Handle<T>& handle, const base::Json& json, ReadContext& context) {
        const auto accepts = [](const Entity& entity) { return dynamic_cast<const T*>(&entity) != nullptr; };
        handle = json.IsNull() ? nullptr : static_cast<T*>(context.FindEntity(json.AsString(), accepts));
    }
    static void Remap(Handle<T>& handle) { handle = Handle<T>::FromId(CloneOf(handle.Id())); }
};

/// "bundle:asset", or "asset" in the same bundle.
template <std::derived_from<Asset> T>
struct FieldKind<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& asset, const base::Json& json, ReadContext& context) {
        const auto accepts = [](const Asset& found) { return dynamic_cast<const T*>(&found) != nullptr; };
        asset = json.IsNull() ? nullptr : std::static_pointer_cast<T>(context.FindAsset(json.AsString(), accepts));
    }
};

}  // namespace rivod::engine
