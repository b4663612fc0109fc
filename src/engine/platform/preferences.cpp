#include "engine/platform/preferences.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/utf16.h"
#include "engine/core/finite.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings.h"

namespace rivod::engine {
namespace {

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

    void Set(std::string_view key, base::Json value) {
        if (const base::Json* old = Find(key); old && old->Dump() == value.Dump()) return;
        m_values.Set(base::ToValidUtf8(key), std::move(value));
        Save();
    }

    void Remove(std::string_view key) {
        if (m_values.Remove(base::ToValidUtf8(key))) Save();
    }

    void Clear() {
        m_values = base::Json::Object();
        Save();
    }

private:
    /// On a full disk the game goes on with the values in memory.
    void Save() const {
        if (!m_file.empty()) base::Guarded([&] { base::WriteFileAtomically(m_file, m_values.Dump(2)); });
    }

    std::filesystem::path m_file;
    base::Json m_values = base::Json::Object();
};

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
    File().Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // A JSON text has no such number: it would be stored as null and read back as the fallback.
    if (AcceptsFinite("Preferences", key, value)) File().Set(key, static_cast<double>(value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (base::ToValidUtf8(value) == value) return File().Set(key, value);
    // A script's string may hold any bytes, and a JSON text may not.
    base::Json::Array bytes;
    for (const unsigned char byte : value) bytes.emplace_back(int{byte});
    File().Set(key, std::move(bytes));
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
