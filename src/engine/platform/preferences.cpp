#include "engine/platform/preferences.h"

#include <map>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/utf16.h"
#include "engine/core/finite.h"
#include "engine/core/host_memory.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"

namespace rivod::engine {
namespace {

/// What a script's call is charged for each byte of a key or value: the stored value, the text of the whole file that
/// each change writes, and a comparison's copies. A string that is no UTF-8 is stored byte by byte, as numbers.
constexpr std::size_t kBytesPerByte = 8;
constexpr std::size_t kBytesPerStoredByte = 64;
/// A small value is paid for by the charge of the key's own.
constexpr std::size_t kBytesPerKey = 64;

/// A JSON object in the data folder. Without a data folder the values live only as long as the runtime.
class PreferenceFile {
public:
    PreferenceFile() {
        if (CurrentSettings().dataFolder.empty()) return;
        m_file = CurrentSettings().dataFolder / "preferences.json";
        const auto text = base::ReadFile(m_file);
        if (!text) return;
        try {
            m_values = base::Json::Parse(*text).AsObject();
        } catch (const base::Error& error) {
            base::LogError("{0} is damaged and starts afresh: {1}", m_file, error.what());
        }
    }

    const base::Json* Find(std::string_view key) const { return m_values.Find(base::ToValidUtf8(key)); }

    /// Takes the charge of what the key will hold, from a script's call, in place of the old one's.
    void Set(std::string_view key, base::Json value, HostMemory::Charge charge) {
        if (const base::Json* old = Find(key); old && old->Dump() == value.Dump()) return;
        std::string name = base::ToValidUtf8(key);
        m_charges.insert_or_assign(name, std::move(charge));
        m_values.Set(std::move(name), std::move(value));
        Save();
    }

    void Remove(std::string_view key) {
        const std::string name = base::ToValidUtf8(key);
        m_charges.erase(name);
        if (m_values.Remove(name)) Save();
    }

    void Clear() {
        m_values = base::Json::Object();
        m_charges.clear();
        Save();
    }

private:
    /// On a full disk the game goes on with the values in memory.
    void Save() const {
        if (!m_file.empty()) base::Guarded([&] { base::WriteFileAtomically(m_file, m_values.Dump(2)); });
    }

    std::filesystem::path m_file;
    base::Json m_values = base::Json::Object();
    std::map<std::string, HostMemory::Charge, std::less<>> m_charges;
};

/// Refused before the value is built, when a script's call stores more than is left.
HostMemory::Charge ChargeFor(std::string_view key, std::size_t valueBytes) {
    return HostMemory::Take(kBytesPerKey + key.size() * kBytesPerByte + valueBytes);
}

PreferenceFile& File() {
    return Service<PreferenceFile>();
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    const base::Json* value = File().Find(key);
    return value && value->IsInteger() ? base::Saturate<int>(value->AsDouble()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const base::Json* value = File().Find(key);
    return value && value->IsDouble() ? value->AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const base::Json* value = File().Find(key);
    if (value && value->IsString()) return value->AsString();
    if (!value || !value->IsArray()) return std::string(fallback);
    std::string bytes;
    for (const base::Json& byte : value->AsArray()) bytes += static_cast<char>(byte.AsInt());
    return bytes;
}

void Preferences::SetInt(std::string_view key, int value) {
    File().Set(key, value, ChargeFor(key, 0));
}

void Preferences::SetFloat(std::string_view key, float value) {
    // A JSON text has no such number: it would be stored as null and read back as the fallback.
    if (AcceptsFinite("Preferences", key, value)) File().Set(key, static_cast<double>(value), ChargeFor(key, 0));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (base::ToValidUtf8(value) == value) return File().Set(key, value, ChargeFor(key, value.size() * kBytesPerByte));
    // A script's string may hold any bytes, and a JSON text may not.
    HostMemory::Charge charge = ChargeFor(key, value.size() * kBytesPerStoredByte);
    base::Json::Array bytes;
    for (const unsigned char byte : value) bytes.emplace_back(int{byte});
    File().Set(key, std::move(bytes), std::move(charge));
}

bool Preferences::HasKey(std::string_view key) {
    return File().Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    File().Remove(key);
}

void Preferences::DeleteAll() {
    File().Clear();
}

}  // namespace rivod::engine
