#pragma once

#include <cstdint>
#include <unordered_map>

namespace rivod {

/// Numbers that the server keeps and whose changes the scripts hear of. An absent key reads as 0.
class KeyedValues {
public:
    virtual ~KeyedValues() = default;

    void Init() { _values.clear(); }
    std::int64_t GetValue(std::uint32_t key) const;

    /// Takes the player's or the guild's message. With a negative source, nobody hears of the changes.
    template <class Message>
    void OnValuesSync(const Message& packet) {
        for (const auto& entry : packet.values()) Store(entry.key(), entry.value(), packet.source());
    }

private:
    virtual void OnValueChange(std::uint32_t key, std::int64_t delta, int source) = 0;

    void Store(std::uint32_t key, std::int64_t value, int source);

    std::unordered_map<std::uint32_t, std::int64_t> _values;
};

/// Numbers that the server keeps by group and id, and that change in silence. An absent one reads as 0.
class KeyedVars {
public:
    void Clear() { _vars.clear(); }
    std::int64_t GetVar(std::uint32_t group, std::uint32_t id) const;
    /// The key has the group in its high half and the id in its low one.
    void OnSync(std::uint64_t key, std::int64_t value) { _vars[key] = value; }

private:
    std::unordered_map<std::uint64_t, std::int64_t> _vars;
};

}  // namespace rivod
