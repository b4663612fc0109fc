/*
 * Connects scripts to the platform: time, application and device facts, log events, stored
 * preferences and web requests. Most bindings forward directly to static engine functions. Web
 * requests are the exception: Get and Post check the URL, take a ticket from the script quota and
 * leave that ticket with the request for as long as it runs. Post also reserves memory before it
 * copies the script's fields.
 */
#include "binding/binding.h"
#include "engine/core/process_memory.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/notifications.h"
#include "engine/platform/preferences.h"
#include "engine/platform/request_quota.h"
#include "engine/platform/web_request.h"
#include "framework/storage/script_files.h"

namespace rivod::binding {

using namespace engine;

namespace {

/// Counts against the scripts' quota while it runs.
std::shared_ptr<WebRequest> Counted(std::shared_ptr<void> ticket, std::shared_ptr<WebRequest> request) {
    // The ticket is moved, not copied, so the request becomes its holder and no reference left
    // behind here can keep the quota slot occupied.
    request->HoldWhileRunning(std::move(ticket));
    return request;
}

std::shared_ptr<WebRequest> Get(const std::string& url) {
    // Done as a statement of its own, because the order in which the arguments below are evaluated
    // is unspecified. This way a URL that is refused with an exception never takes a ticket. The
    // request is made from the checked string, not from the raw one.
    std::string checked = RequireScriptUrl(url);
    return Counted(TakeScriptRequest(), WebRequest::Get(std::move(checked)));
}

std::shared_ptr<WebRequest> Post(const std::string& url, const ScriptTableRef& fields) {
    const std::vector<std::pair<script::Variant, script::Variant>> entries = fields.Entries();
    // The form copies every field, before the request weighs its escaped body.
    const auto sizeOf = [](const script::Variant& value) {
        // Strings count with their real length. Other values become text only later, so each is
        // put down as a flat 64 bytes.
        const std::string* text = value.AsString();
        return text ? text->size() : std::size_t{64};
    };
    // The pairs themselves count as well as their text. One field with the name "id" and the value
    // 7 comes to sizeof(value_type) + 2 + 64 bytes.
    std::size_t size = entries.size() * sizeof(WebRequest::Form::value_type);
    for (const auto& [name, value] : entries) size += sizeOf(name) + sizeOf(value);
    // The reservation needs a name: as a temporary it would end with this statement, whereas now
    // it is held until the function returns, while the form is filled and the request built.
    const ProcessMemory::Reservation admitted = ProcessMemory::Admit(size);
    WebRequest::Form form;
    form.reserve(entries.size());
    for (const auto& [name, value] : entries) form.emplace_back(name.ToString(), value.ToString());
    // Lua does not define the order in which a table is traversed. Sorting by name, then by value,
    // gives the same fields the same body each time.
    std::ranges::sort(form);
    std::string checked = RequireScriptUrl(url);
    return Counted(TakeScriptRequest(), WebRequest::Post(std::move(checked), form));
}

}  // namespace

RIVOD_BINDING(HostEngine_TimeWrap) {
    // Only timeScale has a setter. The fixed step is a constant, read once when the binding runs.
    Library(state, "HostEngine.Time")
        .Property<&Time::PreciseNow>("time")
        .Property<&Time::UnscaledNow>("unscaledTime")
        .Property<&Time::Delta>("deltaTime")
        .Property<&Time::UnscaledDelta>("unscaledDeltaTime")
        .Property<&Time::Realtime>("realtimeSinceStartup")
        .Property<&Time::FrameCount>("frameCount")
        .Property<&Time::Scale, &Time::SetScale>("timeScale")
        .Constant("fixedDeltaTime", Time::kFixedDelta);
}

RIVOD_BINDING(HostEngine_ApplicationWrap) {
    Enum<Platform>(state, "HostEngine.Platform").Values({"Android", "iOS"});
    Enum<Reachability>(state, "HostEngine.Reachability").Values({"None", "Carrier", "LocalNetwork"});
    Enum<base::LogLevel>(state, "HostEngine.LogType").Values({"Log", "Warning", "Error"});
    // Both log event names lead to the same event in LogRelay, so a handler added under both is
    // added to one list twice. The lambdas must return auto&, because plain auto would hand out a
    // copy of the event and handlers added to it would be lost.
    Library(state, "HostEngine.Application")
        .Function("Quit", [] { Runtime::Current().RequestQuit(); })
        .Function<&Application::OpenUrl>("OpenURL")
        .Function<RequestAdvertisingIdentifier>("RequestAdvertisingIdentifierAsync")
        .Property<&Application::GetPlatform>("platform")
        .Property<&Application::IsEditor>("isEditor")
        .Property<&Application::Version>("version")
        .Property<&Application::VersionCode>("versionCode")
        .Property<&Application::DataPath>("dataPath")
        .Property<&Application::StreamingAssetsPath>("streamingAssetsPath")
        .Property<&Application::PersistentDataPath>("persistentDataPath")
        .Property<&Device::Language>("systemLanguage")
        .Property<&Device::NetworkReachability>("internetReachability")
        .Property<&Time::TargetFrameRate, &Time::SetTargetFrameRate>("targetFrameRate")
        .Event(
            "logMessageReceived", []() -> auto& { return Service<LogRelay>().received; })
        .Event(
            "logMessageReceivedThreaded", []() -> auto& { return Service<LogRelay>().received; });
    Library(state, "HostEngine.SystemInfo")
        .Property<&Device::Model>("deviceModel")
        .Property<&Device::MemoryMb>("systemMemorySize")
        .Property<&Device::ApiLevel>("apiLevel");
    Library(state, "HostEngine.Preferences")
        .Function<&Preferences::GetInt>("GetInt", {0})
        .Function<&Preferences::GetFloat>("GetFloat", {0})
        .Function<&Preferences::GetString>("GetString", {""})
        .Function<&Preferences::SetInt>("SetInt")
        .Function<&Preferences::SetFloat>("SetFloat")
        .Function<&Preferences::SetString>("SetString")
        .Function<&Preferences::HasKey>("HasKey")
        .Function<&Preferences::DeleteKey>("DeleteKey")
        .Function<&Preferences::DeleteAll>("DeleteAll");
}

RIVOD_BINDING(HostEngine_WebRequestWrap) {
    // An empty string counts as true in Lua, so error gives a null pointer when there is no error
    // text, which lets scripts test it directly.
    Class<WebRequest, Operation>(state, "HostEngine.WebRequest")
        .Function<Get>("Get")
        .Function<Post>("Post")
        .Function<&WebRequest::Abort>("Abort")
        .Property<&WebRequest::Url>("url")
        .Property<&WebRequest::Status>("status")
        .Property<&WebRequest::Body>("text")
        .Property("error", [](WebRequest& self) { return self.Error().empty() ? nullptr : self.Error().c_str(); });
}

RIVOD_CALLBACK("HostEngine.Application.LogCallback", LogCallback);
RIVOD_CALLBACK("HostEngine.Application.AdvertisingIdentifierCallback", AdvertisingIdentifierCallback);

}  // namespace rivod::binding
