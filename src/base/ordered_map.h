#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/strings.h"

namespace rivod::base {

/// A hash map that is walked in the order of insertion, and may be changed while it is walked:
///
///     for (auto& [key, value] : map) map.Remove(key);
///
/// A walk skips what was removed and reaches what was added. An entry removed during a walk is destroyed only when
/// the last walk has ended, so the references that a loop holds stay good. Entries never move in memory.
template <class Key, class Value>
class OrderedMap {
    static constexpr bool kTextKeys = std::is_same_v<Key, std::string>;
    using KeyView = std::conditional_t<kTextKeys, std::string_view, const Key&>;
    using Hash = std::conditional_t<kTextKeys, StringHash, std::hash<Key>>;

    struct Node {
        std::pair<const Key, Value> entry;
        bool removed = false;
    };
    using Nodes = std::list<Node>;

    template <class Entry>
    class Walk {
    public:
        explicit Walk(const OrderedMap& map) : m_map(map), m_at(map.m_nodes.begin()) {
            ++m_map.m_walks;
            SkipRemoved();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            if (--m_map.m_walks == 0) m_map.Sweep();
        }

        Entry& operator*() const { return m_at->entry; }
        Entry* operator->() const { return &m_at->entry; }
        bool operator==(std::default_sentinel_t) const { return m_at == m_map.m_nodes.end(); }

        void operator++() {
            ++m_at;
            SkipRemoved();
        }

    private:
        void SkipRemoved() {
            while (m_at != m_map.m_nodes.end() && m_at->removed) ++m_at;
        }

        const OrderedMap& m_map;
        typename Nodes::iterator m_at;
    };

public:
    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap(OrderedMap&& other) { *this = std::move(other); }

    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        Clear();
        for (const auto& [key, value] : other) Add(key, value);
        return *this;
    }

    OrderedMap& operator=(OrderedMap&& other) {
        if (this == &other) return *this;
        Clear();
        for (auto& [key, value] : other) Add(key, std::move(value));
        other.Clear();
        return *this;
    }

    std::size_t Size() const { return m_index.size(); }
    bool IsEmpty() const { return m_index.empty(); }
    bool Contains(KeyView key) const { return m_index.contains(key); }

    /// Null when the key is absent.
    Value* Find(KeyView key) { return Lookup(key); }
    const Value* Find(KeyView key) const { return Lookup(key); }
    /// Throws Error when the key is absent.
    Value& At(KeyView key) { return Existing(key); }
    const Value& At(KeyView key) const { return Existing(key); }

    /// A copy of the value, or `absent`.
    Value Get(KeyView key, Value absent = Value()) const {
        const Value* value = Lookup(key);
        return value ? *value : std::move(absent);
    }

    /// Adds a default value when the key is absent.
    Value& operator[](KeyView key) {
        Value* value = Lookup(key);
        return value ? *value : Append(key, Value());
    }

    /// Changes nothing, and gives false, when the key is present.
    bool Add(KeyView key, Value value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    /// A key that is present keeps its place.
    Value& Set(KeyView key, Value value) {
        Value* present = Lookup(key);
        return present ? (*present = std::move(value)) : Append(key, std::move(value));
    }

    bool Remove(KeyView key) {
        const auto found = m_index.find(key);
        if (found == m_index.end()) return false;
        const auto node = found->second;
        m_index.erase(found);
        if (m_walks > 0) {
            node->removed = true;
        } else {
            Nodes dying;
            dying.splice(dying.end(), m_nodes, node);
        }
        return true;
    }

    void Clear() {
        m_index.clear();
        for (Node& node : m_nodes) node.removed = true;
        if (m_walks == 0) Sweep();
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : *this) keys.push_back(entry.first);
        return keys;
    }

    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& entry : *this) values.push_back(entry.second);
        return values;
    }

    auto begin() { return Walk<std::pair<const Key, Value>>(*this); }
    auto begin() const { return Walk<const std::pair<const Key, Value>>(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    Value* Lookup(KeyView key) const {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &found->second->entry.second;
    }

    Value& Existing(KeyView key) const {
        if (Value* value = Lookup(key)) return *value;
        if constexpr (kTextKeys || std::is_arithmetic_v<Key> || std::is_enum_v<Key>) {
            throw Error("the key {0} is not present", key);
        } else {
            throw Error("the key is not present");
        }
    }

    Value& Append(KeyView key, Value value) {
        m_nodes.push_back(Node{{Key(key), std::move(value)}});
        m_index.emplace(m_nodes.back().entry.first, std::prev(m_nodes.end()));
        return m_nodes.back().entry.second;
    }

    // Values die only once the map is whole again, since their destructors may use it.
    void Sweep() const {
        Nodes dying;
        for (auto node = m_nodes.begin(); m_nodes.size() > m_index.size();) {
            const auto judged = node++;
            if (judged->removed) dying.splice(dying.end(), m_nodes, judged);
        }
    }

    mutable Nodes m_nodes;
    mutable int m_walks = 0;
    std::unordered_map<Key, typename Nodes::iterator, Hash, std::equal_to<>> m_index;
};

}  // namespace rivod::base
