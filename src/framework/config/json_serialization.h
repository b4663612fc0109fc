#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/core/fields.h"

// Records that let a component's fields hold kinds that content can't spell directly. The component calls
// OnBeforeSerialize from its OnBeforeWrite, and OnAfterDeserialize from its OnAfterRead.

namespace rivod {

template <class... Types>
class JsonSerialization;

template <class T>
class JsonSerialization<T> {
public:
    static void Describe(engine::Fields<JsonSerialization>& fields) { fields.Add("list", &JsonSerialization::m_list); }

    explicit JsonSerialization(std::vector<T> list = {}) : m_list(std::move(list)) {}

    const std::vector<T>& ToList() const { return m_list; }

private:
    std::vector<T> m_list;
};

/// A map as two lists.
template <class Key, class Value>
class JsonSerialization<Key, Value> {
public:
    using Map = base::OrderedMap<Key, Value>;

    static void Describe(engine::Fields<JsonSerialization>& fields) {
        fields.Add("keys", &JsonSerialization::m_keys).Add("values", &JsonSerialization::m_values);
    }

    explicit JsonSerialization(Map map = {}) : m_map(std::move(map)) {}

    const Map& ToDictionary() const { return m_map; }

    void OnBeforeSerialize() {
        m_keys = m_map.Keys();
        m_values = m_map.Values();
    }

    void OnAfterDeserialize() {
        m_map.Clear();
        for (std::size_t i = 0; i < std::min(m_keys.size(), m_values.size()); ++i) m_map.Set(m_keys[i], m_values[i]);
    }

private:
    std::vector<Key> m_keys;
    std::vector<Value> m_values;
    Map m_map;
};

/// Bits as a text of "0" and "1", the highest index first.
class JsonSerializationBitArray {
public:
    static void Describe(engine::Fields<JsonSerializationBitArray>& fields);

    explicit JsonSerializationBitArray(std::vector<bool> bits = {}) : m_target(std::move(bits)) {}

    const std::vector<bool>& ToBitArray() const { return m_target; }
    const std::string& Flags() const { return m_flags; }

    void OnBeforeSerialize();
    void OnAfterDeserialize();

private:
    std::string m_flags;
    std::vector<bool> m_target;
};

/// An entry of a developer's function window.
struct JsonWindowConfigNodeM {
    static void Describe(engine::Fields<JsonWindowConfigNodeM>& fields);

    std::string Name;
    std::string Title;
    int Index = 0;
    std::string ScriptString;
};

struct JsonWindowConfigNodeMList {
    static void Describe(engine::Fields<JsonWindowConfigNodeMList>& fields);

    std::vector<JsonWindowConfigNodeM> functionNodeList;
};

}  // namespace rivod
