#include "engine/assets/bundle.h"

#include <atomic>
#include <future>
#include <limits>

#include "base/files.h"
#include "base/json_bound.h"
#include "base/log.h"
#include "engine/assets/open_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/core/call_deadline.h"
#include "engine/core/process_memory.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/work_meter.h"

namespace rivod::engine {
namespace {

/// What a bundle keeps for each file beside its bytes: its entry, its names in the index and their keys.
constexpr std::size_t kBytesPerFile = 512;

/// `metered` for a bundle that a script opens, whose index is metered as it is read.
std::shared_ptr<OpenBundle> Unpack(std::string_view bytes, std::string_view origin, bool metered,
                                   ProcessMemory::Reservation admitted = {}) {
    try {
        FileMap files = ReadZip(bytes, std::move(admitted));
        const auto index = files.find(kBundleIndex);
        // Weighed here inside the script's call; on a worker, whose admission was the files', every part of it is
        // weighed at its safe points.
        ProcessMemory::Reservation reading;
        if (metered && ProcessMemory::InScriptCall() && index != files.end()) {
            reading = ProcessMemory::Admit(base::JsonParseBound(index->second) + files.size() * kBytesPerFile);
        }
        const WorkMeter meter(metered, reading);
        return std::make_shared<OpenBundle>(std::move(files), false);
    } catch (const ProcessMemory::NotEnoughMemory&) {
        // A script's call past the memory ceiling is refused as such; the bytes may be fine. A worker's refusal fails
        // the load.
        if (ProcessMemory::InScriptCall()) throw;
        base::LogError("{0} is no bundle: there is not enough memory to read it", origin);
        return nullptr;
    } catch (const std::bad_alloc&) {
        base::LogError("{0} is no bundle: there is not enough memory to unpack it", origin);
        return nullptr;
    } catch (const std::exception& error) {
        base::LogError("{0} is no bundle: {1}", origin, error.what());
        return nullptr;
    }
}

/// Weighs what opening the file will make, by its directory, in the caller's thread: a script's call that starts the
/// work is refused there, before the file is read.
ProcessMemory::Reservation AdmitOpening(const std::filesystem::path& file, std::size_t beside = 0) {
    return ProcessMemory::Admit(static_cast<std::size_t>(
        std::min<std::uint64_t>(UnpackedSizeOf(file).value_or(0) + beside, std::numeric_limits<std::size_t>::max())));
}

/// What a worker holds beside the files that it unpacks, and keeps resident after: its thread's stack and the
/// allocator's arena that serves the thread.
constexpr std::size_t kWorkerBytes = 4 << 20;

/// Whether a worker's request was dropped, which nothing but the end of the runtime that asked for it does (its
/// bundles' poller holds it until then). The worker asks at each entry that it unpacks, as work inside a script's call
/// asks its deadline, and stops there: the runtime's end need not wait for the rest of a large bundle.
class Dropped final : public CallDeadline::Source {
public:
    bool Passed() const override { return flag.load(std::memory_order_relaxed); }
    CallDeadline::Clock::time_point When() const override { return CallDeadline::Clock::time_point::max(); }
    const char* Message() const override { return "the load was dropped"; }

    std::atomic<bool> flag{false};
};

/// `admitted` is held until the files are unpacked, when the heap holds them, or have failed.
std::shared_ptr<OpenBundle> UnpackFile(const std::filesystem::path& file, bool metered,
                                       ProcessMemory::Reservation admitted,
                                       const std::shared_ptr<const Dropped>& dropped = nullptr) {
    const CallDeadline::Scope untilDropped(dropped ? dropped.get() : nullptr);
    if (const std::optional<std::string> bytes = base::ReadFile(file)) {
        return Unpack(*bytes, file.native(), metered, std::move(admitted));
    }
    base::LogError("can't read the bundle {0}", file);
    return nullptr;
}

std::shared_ptr<Bundle> Shelve(std::shared_ptr<OpenBundle> bundle) {
    if (bundle) Service<BundleShelf>().Add(bundle);
    return bundle;
}

class WorkerRequest final : public BundleRequest {
public:
    WorkerRequest(const std::filesystem::path& file, bool metered, ProcessMemory::Reservation admitted)
        : m_unpacking(std::async(std::launch::async, &UnpackFile, file, metered, std::move(admitted), m_dropped)) {}
    ~WorkerRequest() override { m_dropped->flag.store(true, std::memory_order_relaxed); }
    WorkerRequest(const WorkerRequest&) = delete;
    WorkerRequest& operator=(const WorkerRequest&) = delete;

    bool IsDone() const override { return !m_busy; }

    std::shared_ptr<Bundle> Result() override {
        if (m_unpacking.valid()) m_bundle = Shelve(m_unpacking.get());
        m_busy.reset();
        return m_bundle;
    }

    bool Poll() {
        if (m_busy && m_unpacking.wait_for(std::chrono::seconds(0)) == std::future_status::ready) m_busy.reset();
        return IsDone();
    }

private:
    std::optional<BusyToken> m_busy{std::in_place};
    /// Made before the worker starts, and outlives the wait for it.
    const std::shared_ptr<Dropped> m_dropped = std::make_shared<Dropped>();
    std::future<std::shared_ptr<OpenBundle>> m_unpacking;
    std::shared_ptr<Bundle> m_bundle;
};

struct DeferredWork final : Operation {
    bool IsDone() const override { return done; }

    bool done = false;
};

/// A package without resources of its own acts as one with an empty bundle of them.
std::shared_ptr<OpenBundle> Builtin() {
    if (auto bundle = Service<BundleShelf>().Find(kBuiltinBundle)) return bundle;
    return OpenBundle::Empty();
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    return Shelve(UnpackFile(file, ProcessMemory::InScriptCall(), AdmitOpening(file)));
}

std::shared_ptr<Bundle> Bundle::FromMemory(std::string bytes) {
    return Shelve(Unpack(bytes, "a block of memory", ProcessMemory::InScriptCall()));
}

std::shared_ptr<BundleRequest> Bundle::OpenAsync(const std::filesystem::path& file) {
    ProcessMemory::Reservation admitted = AdmitOpening(file, kWorkerBytes);
    const auto request = std::make_shared<WorkerRequest>(file, ProcessMemory::InScriptCall(), std::move(admitted));
    Service<BundleShelf>().Poll([request] { return request->Poll(); });
    return request;
}

std::vector<std::shared_ptr<Bundle>> Bundle::AllOpen() {
    std::vector<std::shared_ptr<Bundle>> bundles;
    for (const auto& bundle : Service<BundleShelf>().All()) {
        if (bundle->Name() != kBuiltinBundle) bundles.push_back(bundle);
    }
    return bundles;
}

std::shared_ptr<Operation> UnloadUnusedAssets() {
    return Service<BundleShelf>().Defer([] {
        // Letting go of a template may leave its pictures unused in turn, once its objects' memory is freed.
        Service<BundleShelf>().Poll([] {
            const auto& bundles = Service<BundleShelf>().All();
            return std::ranges::count_if(bundles, &OpenBundle::DropUnused) == 0;
        });
        for (const auto& bundle : Service<BundleShelf>().All()) bundle->DropUnused();
    });
}

std::shared_ptr<Asset> builtin::LoadAsset(std::string_view path, AssetFilter filter) {
    const auto bundle = Builtin();
    return bundle->Contains(path.substr(0, path.find('#'))) ? bundle->LoadAsset(path, filter) : nullptr;
}

std::shared_ptr<AssetRequest> builtin::LoadAssetAsync(std::string path, AssetFilter filter) {
    return Builtin()->LoadAssetAsync(std::move(path), filter);
}

std::vector<std::shared_ptr<Asset>> builtin::LoadFolder(std::string_view folder, AssetFilter filter) {
    return Builtin()->LoadFolder(folder, filter);
}

const base::Json& builtin::Project() {
    return Service<BundleShelf>().Project();
}

BundleShelf::BundleShelf() {
    Runtime::Current().AddSystem(Phase::Completions, [this] { RunPollers(); });
}

BundleShelf::~BundleShelf() {
    m_pollers.clear();
    while (!m_bundles.empty()) std::shared_ptr(m_bundles.back())->Unload(false);
}

void BundleShelf::Add(std::shared_ptr<OpenBundle> bundle) {
    m_bundles.push_back(std::move(bundle));
    if (m_bundles.back()->Name() == kBuiltinBundle) ReadProject();
}

void BundleShelf::Remove(const OpenBundle& bundle) {
    std::erase_if(m_bundles, [&](const auto& open) { return open.get() == &bundle; });
}

std::shared_ptr<OpenBundle> BundleShelf::Find(std::string_view name) const {
    const auto found = std::find_if(m_bundles.rbegin(), m_bundles.rend(), [&](const auto& bundle) {
        const std::string_view own = bundle->Name();
        return own == name || own.substr(0, own.find('.')) == name;
    });
    return found == m_bundles.rend() ? nullptr : *found;
}

void BundleShelf::ReadProject() {
    constexpr std::string_view kFile = "project.json";
    if (!m_bundles.back()->Contains(kFile)) return;
    try {
        m_project = base::Json::Parse(base::Require(m_bundles.back()->Load<TextAsset>(kFile)).Text());
        if (const base::Json* layers = m_project.Find("layers")) {
            for (const auto& [name, layer] : layers->AsObject()) Layers::Define(layer.AsInt(), name);
        }
    } catch (const base::Error& error) {
        base::LogError("{0}: {1}", kFile, error.what());
    }
}

void BundleShelf::Poll(std::function<bool()> step) {
    m_pollers.push_back({Time::FrameCount(), std::move(step)});
}

std::shared_ptr<Operation> BundleShelf::Defer(std::function<void()> work) {
    const auto operation = std::make_shared<DeferredWork>();
    Poll([operation, work = std::move(work)] {
        base::Guarded(work);
        return operation->done = true;
    });
    return operation;
}

void BundleShelf::RunPollers() {
    std::vector<Poller> pollers = std::exchange(m_pollers, {});
    std::erase_if(pollers, [](const Poller& poller) {
        bool finished = true;
        base::Guarded([&] { finished = poller.since < Time::FrameCount() && poller.step(); });
        return finished;
    });
    std::ranges::move(m_pollers, std::back_inserter(pollers));
    m_pollers = std::move(pollers);
}

}  // namespace rivod::engine
