/*
 * Gathers the helpers that host code and scripts share, from script calls and paths to
 * conversions, time texts and files. Script values go through PlainValue into JSON values, which
 * Long and Float turn into numbers; Int narrows what Long returns. md5file and GetFileText put
 * their path through RequireScriptAccess before they read, while CheckAndDeleteAllFilesInDir does
 * its own test against the persistent folder. Lasting state stays in the engine's services and the
 * managers, not here.
 */
#include "framework/helpers/util.h"

#include "base/files.h"
#include "base/md5.h"
#include "base/numbers.h"
#include "base/weighed_format.h"
#include "engine/assets/bundle.h"
#include "engine/core/process_memory.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "framework/app_const.h"
#include "framework/config/json_manager.h"
#include "framework/game/wall_clock.h"
#include "framework/helpers/utility_help.h"
#include "framework/storage/script_files.h"
#include "framework/text/language_service.h"

namespace rivod::HostFramework {
namespace {

namespace fs = std::filesystem;

// One unit of a duration: the TimeSpan member that reads it, its letter, and the number of the
// interface text that can replace the letter.
struct TimeUnit {
    int (base::TimeSpan::*part)() const;
    const char* letter;
    int interfaceText;
};

// Must run from the largest unit to the smallest, because ConvertSecondToString stops after the
// first two that it shows.
constexpr TimeUnit kTimeUnits[] = {{&base::TimeSpan::Days, "D", 19},
                                   {&base::TimeSpan::Hours, "H", 18},
                                   {&base::TimeSpan::Minutes, "M", 17},
                                   {&base::TimeSpan::Seconds, "S", 16}};

// Reduces a script value to a JSON number or string. Strings are not parsed here; that is up to
// the caller, so Long and Float can each read them in their own way.
base::Json PlainValue(const script::Variant& value) {
    if (value.IsNil()) return 0;
    if (const auto flag = value.AsBoolean()) return *flag ? 1 : 0;
    if (const auto number = value.AsNumber()) return *number;
    if (const auto enumerator = value.AsEnum()) return *enumerator;
    if (const std::string* text = value.AsString()) return *text;
    throw base::Error("{0} is no number", value);
}

int VersionField(const std::string& field) {
    // Narrows through Json instead of a cast, so that a field too large for an int is an error and
    // not a wrapped number.
    return base::Json(JsonManager::ToInteger(field)).AsInt();
}

}  // namespace

ScriptResults Util::CallMethodList(std::string_view module, std::string_view function,
                                   std::span<const script::Variant> arguments) {
    const engine::Handle<LuaManager> lua = LuaManager::Current();
    return lua ? lua->CallFunction(std::string(module).append(".").append(function), arguments) : std::nullopt;
}

std::string Util::DataPath() {
    return engine::Application::PersistentDataPath() + "/" + base::ToLower(AppConst::AppName) + "/";
}

std::string Util::GetRelativePath() {
    return "file:///" + DataPath();
}

std::string Util::AppContentPath() {
    const std::string package = engine::Application::DataPath();
    // On Android the package is an archive, so the content is addressed as a path inside it, after
    // the "!".
    return engine::Application::IsAndroid() ? "jar:file://" + package + "!/assets/" : package + "/Raw/";
}

bool Util::NetAvailable() {
    return engine::Device::NetworkReachability() != engine::Reachability::None;
}

bool Util::IsWifi() {
    return engine::Device::NetworkReachability() == engine::Reachability::LocalNetwork;
}

void Util::ClearMemory() {
    engine::UnloadUnusedAssets();
    if (const auto lua = LuaManager::Current()) lua->LuaGC();
}

int Util::VersionCompare(std::string_view first, std::string_view second, int count) {
    const auto sign = [](auto a, auto b) { return (a > b) - (a < b); };
    const std::vector<std::string> a = base::Split(first, '.'), b = base::Split(second, '.');
    for (int i = 0; i < count; ++i) {
        // When a version runs out of fields, the one with more fields is the greater: "1.2"
        // against "1.2.0" gives -1 for a count of 3, but 0 for a count of 2.
        if (i >= std::ssize(a) || i >= std::ssize(b)) return sign(a.size(), b.size());
        // Fields compare as numbers, not as text, so "1.10" is above "1.9".
        if (const int order = sign(VersionField(a[i]), VersionField(b[i]))) return order;
    }
    return 0;
}

std::string Util::md5(std::string_view text) {
    return base::Md5Hex(text);
}

std::string Util::md5file(const std::string& path, std::int64_t& size) {
    const fs::path checked = RequireScriptAccess(path, base::FileRule::Use::Read);
    std::error_code error;
    // On failure file_size returns its largest value, so the caller's size reads -1 when the error
    // below is thrown.
    size = static_cast<std::int64_t>(fs::file_size(checked, error));
    const std::optional<std::string> digest = error ? std::nullopt : base::Md5HexOfFile(checked);
    if (!digest) throw base::Error("md5file() fail, error:{0}: {1}", path, error ? error.message() : "can't be read");
    return *digest;
}

int Util::Int(const script::Variant& value) {
    return base::Json(Long(value)).AsInt();
}

std::int64_t Util::Long(const script::Variant& value) {
    return JsonManager::ToInteger(PlainValue(value));
}

float Util::Float(const script::Variant& value) {
    const base::Json plain = PlainValue(value);
    const std::optional<float> number = plain.IsString() ? base::ParseFloat(plain.AsString()) : plain.AsFloat();
    if (!number) throw base::Error("\"{0}\" is no number", value);
    // The product is computed in double. Halves go to the even neighbour: 0.125 becomes 0.12 and
    // 0.375 becomes 0.38.
    return static_cast<float>(std::nearbyint(*number * 100.0) / 100);
}

int Util::Random(int min, int max) {
    return engine::Service<engine::Random>().Range(min, max);
}

float Util::Random(float min, float max) {
    return engine::Service<engine::Random>().Range(min, max);
}

std::string Util::Uid(std::string_view text) {
    // Without a "_" rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back.
    return std::string(text.substr(text.rfind('_') + 1));
}

std::int64_t Util::GetTime() {
    return WallClock::UnixMilliseconds();
}

std::vector<std::uint8_t> Util::EncryptBuff(std::string_view bytes, int code) {
    std::vector<std::uint8_t> result(bytes.begin(), bytes.end());
    // Applying the same code a second time restores the bytes.
    for (std::uint8_t& byte : result) byte ^= static_cast<std::uint8_t>(code);
    return result;
}

std::string Util::ConvertSecondToString(int seconds, bool inChinese) {
    const base::TimeSpan span = base::TimeSpan::FromSeconds(seconds);
    std::string text;
    int shown = 0;
    for (const TimeUnit& unit : kTimeUnits) {
        const int count = (span.*unit.part)();
        // Skips empty units only before the first one shown. After that a zero counts: 3600
        // seconds give "01H00M", not "01H".
        if (shown == 0 && count <= 0) continue;
        text += base::Format("{0:00}", count);
        text +=
            inChinese ? LanguageService::Instance()->GetFromFile(TextType::INTERFACE, unit.interfaceText) : unit.letter;
        if (++shown == 2) break;
    }
    // Zero seconds show no unit at all and fall back to the TimeSpan's own text.
    return shown > 0 ? text : span.ToString();
}

std::string Util::ConvertSecondToFormatString(std::string_view pattern, int seconds) {
    constexpr int kSecondsPerDay = 86'400;
    // Whole days are dropped first: 90000 seconds leave 3600, which is 01:00:00.
    const base::DateTime time = base::DateTime().AddSeconds(seconds % kSecondsPerDay);
    // A script's pattern can pad each of many holes a thousandfold.
    return base::FormatListWeighed(pattern, std::array{base::FormatArgument(time)},
                                   [](std::size_t bytes) { static_cast<void>(engine::ProcessMemory::Admit(bytes)); });
}

std::string Util::GetFileExtName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts: "a.tar.gz" gives "gz", and a name without a dot gives an empty
    // string.
    return dot == name.npos ? "" : std::string(name.substr(dot + 1));
}

std::string Util::GetFileText(const std::string& path) {
    return UtilityHelp::ReadAllBytes(RequireScriptAccess(path, base::FileRule::Use::Read));
}

void Util::CheckAndDeleteAllFilesInDir(const std::string& path) {
    // This test has to stay ahead of the loop, since nothing below it limits where files are
    // deleted.
    if (!base::IsInside(engine::Application::PersistentDataPath(), path)) {
        throw base::Error("{0} lies outside the persistent folder", path);
    }
    // A missing folder counts as already empty.
    if (!fs::is_directory(path)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        // This form of remove throws at the first file that can't be deleted, and the files after
        // it stay.
        if (!entry.is_directory()) fs::remove(entry);
    }
}

void Util::ListToJsonFile(const base::Json::Array& list, const std::string& path) {
    base::WriteFileAtomically(path, JsonManager::Serialize(list));
}

}  // namespace rivod::HostFramework
