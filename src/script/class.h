#pragma once

#include <initializer_list>
#include <string_view>

#include "script/form.h"

namespace rivod::script {

class ScriptState;
struct ClassRecord;
struct FunctionRecord;

// The bases to name for a std::vector or a map that gets a class of its own.
struct AnyList {};
struct AnyDictionary {};

/// The untyped half of Class, Library and Enum.
class ClassBuilder {
protected:
    using Defaults = std::initializer_list<Variant>;

    /// Opens the table of that dotted name, making it and its modules where they are missing.
    ClassBuilder(ScriptState& state, std::string_view name, const std::type_info* type, const std::type_info* base);

    void AddFunction(std::string_view name, Form form, Defaults defaults);
    void AddNative(std::string_view name, int (*function)(Stack&));
    void AddVariable(std::string_view name, Form getter, Form setter);
    void AddConstant(std::string_view name, const Variant& value);
    void AddEnumValue(std::string_view name, int value);
    void MakeEnum();
    void MarkInOut();
    void MarkPassedWhenDestroyed();

private:
    FunctionRecord& OpenFunction(std::string_view name);

    Machine& m_machine;
    ClassRecord& m_record;
    FunctionRecord* m_lastFunction = nullptr;
};

/// Shows a host class to scripts under its full name, one line for each member. Classes may be bound in any order,
/// and a name may be opened again to add to it. docs/scripting.md has a worked example.
///
/// A parameter `int&`, `Vector3&` or `Handle<T>&` is an out value: the script's argument is not read, and the final
/// value is a further result. A last parameter `std::span<const Variant>` takes all remaining arguments.
/// A plain class that is a field, or is returned by pointer or non-const reference, is shown in place and must live as
/// long as the object that gave it; from a static member, as long as the runtime. Otherwise return a shared_ptr.
template <class T, class Base = void>
class Class : ClassBuilder {
public:
    Class(ScriptState& state, std::string_view name)
        : ClassBuilder(state, name, std::is_void_v<T> ? nullptr : &typeid(T),
                       std::is_void_v<Base> ? nullptr : &typeid(Base)) {}

    /// A form of "New".
    template <class... Arguments>
    Class& Constructor() {
        return Function("New", [](Arguments... arguments) { return std::make_shared<T>(arguments...); });
    }

    /// A member function, or a static or free one. Binding a name again adds a form; forms are tried in that order.
    /// `defaults` are the values of the last parameters, which scripts may then leave out.
    template <auto kFunction>
    Class& Function(std::string_view name, Defaults defaults = {}) {
        AddFunction(name, FormOfMember<kFunction>(), defaults);
        return *this;
    }

    /// A lambda without captures. With `T&` as its first parameter it is an instance function.
    template <class Lambda>
    Class& Function(std::string_view name, Lambda lambda, Defaults defaults = {}) {
        AddFunction(name, detail::FormOf(+lambda), defaults);
        return *this;
    }

    /// Makes the reference parameters of the form just added start from the script's arguments.
    Class& InOut() {
        MarkInOut();
        return *this;
    }

    /// A variable with a getter and a setter, both members or both static. Either may be nullptr, and the getter may
    /// be a data member.
    template <auto kGetter, auto kSetter = nullptr>
    Class& Property(std::string_view name) {
        AddVariable(name, FormOfMember<kGetter>(), FormOfMember<kSetter>());
        return *this;
    }

    /// The same with lambdas, which take `T&` first unless the variable is static.
    template <class Getter, class Setter = std::nullptr_t>
    Class& Property(std::string_view name, Getter getter, Setter setter = nullptr) {
        AddVariable(name, FormOfLambda(getter), FormOfLambda(setter));
        return *this;
    }

    /// A data member that scripts read and write.
    template <auto kField>
    Class& Field(std::string_view name) {
        AddVariable(name, FormOfMember<kField>(), detail::FormOf(&detail::Shape<kField>::template Set<T, kField>));
        return *this;
    }

    // Static members for scripts that are members of an engine::Service in C++.
    template <auto kMethod>
    Class& ServiceFunction(std::string_view name, Defaults defaults = {}) {
        AddFunction(name, FormOfService<kMethod>(), defaults);
        return *this;
    }
    template <auto kGetter, auto kSetter = nullptr>
    Class& ServiceProperty(std::string_view name) {
        AddVariable(name, FormOfService<kGetter>(), FormOfService<kSetter>());
        return *this;
    }
    template <auto kField>
    Class& ServiceField(std::string_view name) {
        AddVariable(name, FormOfService<kField>(), detail::FormOf(&detail::Shape<kField>::template SetService<kField>));
        return *this;
    }

    /// A static delegate that scripts subscribe to by `Class.event = Class.event + listener`. The lambda gives a
    /// reference to it.
    template <class Reach>
    Class& Event(std::string_view name, Reach) {
        using Delegate = std::remove_reference_t<decltype(Reach()())>;
        return Property(
            name, [] { return WrapEvent(Reach()(), kDelegateType<Delegate>); },
            [](const Delegate& listeners) { Reach()() = listeners; });
    }

    /// A read-only static value. A boolean reads as the number 0 or 1.
    Class& Constant(std::string_view name, const Variant& value) {
        AddConstant(name, value);
        return *this;
    }

    /// A function that reads and pushes for itself, and gives the number of its results.
    Class& Native(std::string_view name, int (*function)(Stack&)) {
        AddNative(name, function);
        return *this;
    }

    /// A callback's parameter of exactly this class arrives as a value, not nil, once the object is destroyed.
    Class& PassedWhenDestroyed() {
        MarkPassedWhenDestroyed();
        return *this;
    }

private:
    template <auto kMember>
    static Form FormOfMember() {
        if constexpr (std::is_null_pointer_v<decltype(kMember)>) {
            return {};
        } else if constexpr (std::is_member_pointer_v<decltype(kMember)>) {
            return detail::FormOf(&detail::Shape<kMember>::template Call<T, kMember>);
        } else {
            return detail::FormOf(kMember);
        }
    }

    template <auto kMember>
    static Form FormOfService() {
        if constexpr (std::is_null_pointer_v<decltype(kMember)>) {
            return {};
        } else {
            return detail::FormOf(&detail::Shape<kMember>::template CallService<kMember>);
        }
    }

    static Form FormOfLambda(std::nullptr_t) { return {}; }
    template <class Lambda>
    static Form FormOfLambda(Lambda lambda) {
        return detail::FormOf(+lambda);
    }
};

/// Static functions and variables under a name that is no class.
using Library = Class<void>;

/// Shows an enumeration to scripts: its values and "IntToEnum". One that is never bound still crosses as an
/// enumeration object.
template <class T>
class Enum : ClassBuilder {
public:
    Enum(ScriptState& state, std::string_view name) : ClassBuilder(state, name, &typeid(T), nullptr) { MakeEnum(); }

    Enum& Value(std::string_view name, T value) {
        AddEnumValue(name, static_cast<int>(value));
        return *this;
    }

    /// The values that the enumeration's EnumNames lists.
    Enum& Named() {
        for (const auto& entry : EnumNames(T())) Value(entry.name, entry.value);
        return *this;
    }

    /// Names for the values from `first` up, one by one.
    Enum& Values(std::initializer_list<std::string_view> names, int first = 0) {
        for (const std::string_view name : names) AddEnumValue(name, first++);
        return *this;
    }
};

}  // namespace rivod::script
