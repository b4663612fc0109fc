#include "engine/assets/open_bundle.h"

#include <set>

#include "engine/assets/template.h"

#include "base/log.h"
#include "base/strings.h"
#include "engine/core/call_deadline.h"
#include "engine/core/process_memory.h"
#include "engine/core/runtime.h"
#include "engine/core/script_work.h"
#include "engine/core/work_meter.h"

namespace rivod::engine {
namespace {

using AssetList = std::vector<std::shared_ptr<Asset>>;

/// A chain of files that load one another recurses, so it must end somewhere.
constexpr int kLongestChain = 32;

struct LoadChain {
    int length = 0;
    /// The files that the outermost load of a script's call weighed with it, which the loads inside it need not
    /// weigh again.
    std::set<const void*> weighed;
};

std::string_view WithoutFolders(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string_view WithoutExtension(std::string_view path) {
    const std::size_t dot = WithoutFolders(path).rfind('.');
    return dot == path.npos ? path : path.substr(0, path.size() - WithoutFolders(path).size() + dot);
}

/// Whether this thread loads a folder for a script's call, under the admission of the whole folder.
thread_local bool loadingFolderForScript = false;

/// Inside a script's call, a refusal of memory ends the load as such; elsewhere it is a failure like any other.
bool EndsTheLoad(const std::exception& error) {
    return (ProcessMemory::InScriptCall() || loadingFolderForScript) &&
           dynamic_cast<const ProcessMemory::NotEnoughMemory*>(&error);
}

bool HasAssets(const OpenBundle::File& file) {
    return !file.assets.empty() && !file.assets.front()->IsDestroyed();
}

/// The first that the filter takes; `name`, in lower case, narrows the choice when it isn't empty.
std::shared_ptr<Asset> Pick(const AssetList& assets, AssetFilter filter, std::string_view name) {
    for (const auto& asset : assets) {
        if ((!filter || filter(*asset)) && (name.empty() || base::ToLower(asset->Name()) == name)) return asset;
    }
    return nullptr;
}

std::size_t Sum(std::size_t a, std::size_t b) {
    constexpr std::size_t kMost = std::size_t{1} << 60;
    return std::min(a + std::min(b, kMost), kMost);
}

}  // namespace

/// What loading some files makes, through the references between them, before any is loaded: each file that is
/// not loaded yet, and each that they refer to, once; and a copy of a template or model once for every use, since
/// each use makes one. A small text can ask for many copies of a large template.
class OpenBundle::Weighing {
public:
    void Add(const OpenBundle& bundle, const File& file, int depth = 0) {
        if (depth >= kLongestChain || !m_counted.insert(&file).second) return;
        m_total = Sum(m_total, bundle.Declared(file));
        if (file.kind->name != "Template") return;
        const TemplateWeight& weight = WeightOf(file);
        for (const std::string& reference : weight.references) {
            if (const auto [other, referred] = bundle.FileOf(reference); referred) Add(*other, *referred, depth + 1);
        }
        for (const std::string& reference : weight.copies) {
            const auto [other, copied] = bundle.FileOf(reference);
            if (!copied) continue;
            Add(*other, *copied, depth + 1);
            m_total = Sum(m_total, CopyOf(*other, *copied, depth + 1));
        }
    }

    std::size_t Total() const { return m_total; }
    const std::set<const File*>& Counted() const { return m_counted; }

private:
    /// What one copy of the file makes: its objects and, for each use, each copy that it starts with.
    std::size_t CopyOf(const OpenBundle& bundle, const File& file, int depth) {
        if (depth >= kLongestChain) return 0;
        if (const auto known = m_copies.find(&file); known != m_copies.end()) return known->second;
        std::size_t copy = 0;
        if (file.kind->name != "Template") {
            copy = file.kind->Declared(file.bytes);
        } else {
            m_copies[&file] = 0;  // A template that copies itself fails to load.
            const TemplateWeight& weight = WeightOf(file);
            copy = weight.objects;
            for (const std::string& reference : weight.copies) {
                if (const auto [other, copied] = bundle.FileOf(reference); copied)
                    copy = Sum(copy, CopyOf(*other, *copied, depth + 1));
            }
        }
        return m_copies[&file] = copy;
    }

    const TemplateWeight& WeightOf(const File& file) {
        const auto known = m_weights.find(&file);
        if (known != m_weights.end()) return known->second;
        return m_weights.emplace(&file, WeighTemplate(file.bytes)).first->second;
    }

    std::set<const File*> m_counted;
    std::unordered_map<const File*, std::size_t> m_copies;
    std::unordered_map<const File*, TemplateWeight> m_weights;
    std::size_t m_total = 0;
};

class OpenBundle::Request final : public AssetRequest {
public:
    explicit Request(std::function<AssetList()> load) : m_load(std::move(load)), m_forScript(ScriptWork::Runs()) {}

    bool IsDone() const override { return done; }

    const AssetList& All() override {
        if (const auto load = std::exchange(m_load, nullptr)) {
            // Whoever finishes it, it is made for whoever asked.
            const ScriptWork work(m_forScript);
            m_assets = load();
        }
        return m_assets;
    }

    bool done = false;

private:
    std::function<AssetList()> m_load;
    bool m_forScript;
    AssetList m_assets;
};

std::string_view OpenBundle::File::Stem() const {
    return WithoutExtension(WithoutFolders(path));
}

OpenBundle::OpenBundle(FileMap files, bool areSources) {
    const auto indexFile = files.extract(kBundleIndex);
    if (!indexFile) throw base::Error("it has no {0}", kBundleIndex);
    const base::Json index = base::Json::Parse(indexFile.mapped());
    m_name = index.At("name").AsString();
    const base::Json* imports = index.Find("import");

    for (auto& [path, bytes] : files) {
        base::SafePoint();
        const base::Json* import = imports ? imports->Find(path) : nullptr;
        const AssetKind& kind = AssetKind::ForFile(path);
        m_files.push_back({path, std::move(bytes), import ? *import : base::Json(), &kind, areSources && kind.bake});
    }
    // Where a template and the model that it dresses share a name, the name means the template.
    std::ranges::stable_partition(m_files, [](const File& file) { return file.kind->name == "Template"; });

    for (std::size_t i = 0; i < m_files.size(); ++i) {
        base::SafePoint();
        const std::string path = base::ToLower(m_files[i].path);
        const std::string_view file = WithoutFolders(path);
        for (const std::string_view key :
             std::set<std::string_view>{path, WithoutExtension(path), file, WithoutExtension(file)}) {
            m_index[std::string(key)].push_back(i);
        }
    }
}

std::shared_ptr<OpenBundle> OpenBundle::Empty() {
    return std::make_shared<OpenBundle>(FileMap{{kBundleIndex, R"({"name": ""})"}}, false);
}

std::vector<std::string> OpenBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const File& file : m_files) {
        if (!file.IsScene()) names.push_back(file.path);
    }
    return names;
}

std::vector<std::string> OpenBundle::SceneNames() const {
    std::vector<std::string> names;
    for (const File& file : m_files) {
        if (file.IsScene()) names.emplace_back(file.Stem());
    }
    return names;
}

std::span<const std::size_t> OpenBundle::FilesNamed(std::string_view name) const {
    const auto found = m_index.find(base::ToLower(name));
    if (found == m_index.end()) return {};
    return found->second;
}

bool OpenBundle::Contains(std::string_view name) const {
    return !FilesNamed(name).empty();
}

const OpenBundle::File* OpenBundle::FindScene(std::string_view name) const {
    for (const std::size_t i : FilesNamed(name)) {
        if (m_files[i].IsScene()) return &m_files[i];
    }
    return nullptr;
}

const AssetList& OpenBundle::Assets(File& file) {
    if (file.IsScene() || (!file.assets.empty() && !file.assets.front()->IsDestroyed())) return file.assets;
    LoadChain& loads = Service<LoadChain>();
    int& chain = loads.length;
    if (chain >= kLongestChain) throw base::Error("more than {0} files load one another", kLongestChain);
    // What the file declares is weighed before anything of it is made, with what it refers to and copies, by the
    // outermost load; a file that it loads in turn and that weighing could not see is weighed as it loads. A load that
    // a script started, now or for a later frame, is metered as it runs: by its own admission, by the one that its
    // files were weighed by together, or, for a file that the outermost load's weighing covered, by that load's.
    const bool metered = ProcessMemory::InScriptCall() || WorkMeter::Metered();
    ProcessMemory::Reservation making;
    std::size_t declared = 0;
    bool covered = false;
    if (ProcessMemory::InScriptCall()) {
        if (chain == 0) {
            loads.weighed.clear();
            making = AdmitLoading([&](const File& each) { return &each == &file; }, &loads.weighed);
        } else if (!loads.weighed.contains(&file)) {
            making = ProcessMemory::Admit(Declared(file));
        } else {
            covered = true;
        }
        declared = static_cast<std::size_t>(making.Bytes());
    } else if (metered) {
        declared = Declared(file);
    }
    const WorkMeter meter(metered && !covered, declared, &making);

    std::string failure;
    std::exception_ptr refused;
    file.loading = true;
    ++chain;
    try {
        // What the content holds is loaded once, whoever asks for it.
        const HostMemory::Uncharged own;
        if (file.needsBaking) {
            const auto findFile = [this](std::string_view path) -> const std::string* {
                const auto found = std::ranges::find(m_files, path, &File::path);
                return found == m_files.end() ? nullptr : &found->bytes;
            };
            file.bytes = file.kind->bake({file.bytes, *this, file.path, findFile});
        }
        file.needsBaking = false;
        file.assets = file.kind->load({file.Stem(), file.bytes, file.import, *this});
    } catch (const std::exception& error) {
        if (EndsTheLoad(error)) refused = std::current_exception();
        failure = base::Format("{0}/{1}: {2}", m_name, file.path, error.what());
    }
    --chain;
    file.loading = false;
    if (refused) std::rethrow_exception(refused);
    if (!failure.empty()) throw base::Error(failure);

    for (const auto& asset : file.assets) {
        if (asset->Name().empty()) asset->SetName(std::string(file.Stem()));
    }
    return file.assets;
}

std::shared_ptr<Asset> OpenBundle::Find(std::string_view name, AssetFilter filter) {
    const std::size_t mark = name.find('#');
    const std::string inner = mark == name.npos ? std::string() : base::ToLower(name.substr(mark + 1));
    const File* unfinished = nullptr;
    for (const std::size_t i : FilesNamed(name.substr(0, mark))) {
        if (m_files[i].loading) {
            unfinished = &m_files[i];
        } else if (auto asset = Pick(Assets(m_files[i]), filter, inner)) {
            return asset;
        }
    }
    if (unfinished) throw base::Error("{0} contains itself", unfinished->path);
    if (name.empty() || mark != name.npos) return nullptr;

    for (File& file : m_files) {
        CallDeadline::Check();
        const bool givesOneAsset = file.kind->name == "Template" || file.kind->name == "Text";
        if (file.loading || givesOneAsset) continue;
        if (auto asset = Pick(Assets(file), filter, base::ToLower(name))) return asset;
    }
    return nullptr;
}

std::size_t OpenBundle::Declared(const File& file) const {
    if (file.IsScene() || (!file.assets.empty() && !file.assets.front()->IsDestroyed())) return 0;
    return file.kind->Declared(file.bytes);
}

std::pair<const OpenBundle*, const OpenBundle::File*> OpenBundle::FileOf(std::string_view reference) const {
    const std::size_t colon = reference.find(':');
    const std::string_view bundleName = colon == reference.npos ? std::string_view() : reference.substr(0, colon);
    const OpenBundle* bundle = this;
    if (!bundleName.empty()) {
        const BundleShelf* shelf = FindService<BundleShelf>();
        const auto found = shelf ? shelf->Find(bundleName) : nullptr;
        if (!found) return {};
        bundle = found.get();
    }
    const std::string_view name = reference.substr(colon + 1);
    const std::span<const std::size_t> files = bundle->FilesNamed(name.substr(0, name.find('#')));
    if (files.empty()) return {};
    return {bundle, &bundle->m_files[files.front()]};
}

ProcessMemory::Reservation OpenBundle::AdmitLoading(const std::function<bool(const File&)>& picks,
                                                    std::set<const void*>* weighed) const {
    if (!ProcessMemory::InScriptCall()) return {};
    Weighing weighing;
    for (const File& file : m_files) {
        if (!file.loading && picks(file)) weighing.Add(*this, file);
    }
    auto admitted = ProcessMemory::Admit(weighing.Total());
    if (weighed) weighed->insert(weighing.Counted().begin(), weighing.Counted().end());
    return admitted;
}

std::shared_ptr<Asset> OpenBundle::LoadAsset(std::string_view name, AssetFilter filter) {
    std::shared_ptr<Asset> asset;
    try {
        asset = Find(name, filter);
    } catch (const std::exception& error) {
        if (EndsTheLoad(error)) throw;
        base::LogError("{0}", error.what());
    }
    return asset;
}

AssetList OpenBundle::LoadFolder(std::string_view folder, AssetFilter filter) {
    std::string prefix = base::ToLower(folder);
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    const auto inFolder = [&](const File& file) { return base::ToLower(file.path).starts_with(prefix); };
    // The folder is weighed whole, before its first file is loaded, and loads under that admission.
    ProcessMemory::Reservation making = AdmitLoading(inFolder);
    const bool forScript = ProcessMemory::InScriptCall() || loadingFolderForScript;
    const WorkMeter meter(forScript, making);
    const ProcessMemory::ScriptCall admitted(false);
    const bool outer = std::exchange(loadingFolderForScript, forScript);
    std::vector<bool> had(m_files.size());
    for (std::size_t i = 0; i < m_files.size(); ++i) had[i] = HasAssets(m_files[i]);
    AssetList found;
    try {
        for (File& file : m_files) {
            if (file.loading || !inFolder(file)) continue;
            // A bad file is passed over, but the time limit of a script's call ends the whole load, and so does a
            // refusal of memory, which the script meets as it would in a load of one asset.
            CallDeadline::Check();
            try {
                std::ranges::copy_if(Assets(file), std::back_inserter(found),
                                     [&](const auto& asset) { return !filter || filter(*asset); });
            } catch (const std::exception& error) {
                if (EndsTheLoad(error)) throw;
                base::LogError("{0}", error.what());
            }
        }
    } catch (...) {
        loadingFolderForScript = outer;
        // What the load had loaded before it ended is let go, unless something else holds it by now.
        found.clear();
        for (std::size_t i = 0; i < m_files.size() && i < had.size(); ++i) {
            if (!had[i]) m_files[i].assets.clear();
        }
        throw;
    }
    loadingFolderForScript = outer;
    return found;
}

AssetList OpenBundle::LoadAll(AssetFilter filter) {
    return LoadFolder("", filter);
}

std::shared_ptr<AssetRequest> OpenBundle::Later(std::function<AssetList()> load) {
    const auto request = std::make_shared<Request>(std::move(load));
    std::erase_if(m_requests, [](const auto& known) { return known.expired(); });
    m_requests.push_back(request);
    Service<BundleShelf>().Poll([request] {
        request->All();
        return request->done = true;
    });
    return request;
}

std::shared_ptr<AssetRequest> OpenBundle::LoadAssetAsync(std::string name, AssetFilter filter) {
    // What the files of that name declare is weighed in the call that asks for them, and held until they are loaded
    // in a later frame, or on the spot.
    const std::span<const std::size_t> named = FilesNamed(std::string_view(name).substr(0, name.find('#')));
    auto making = std::make_shared<ProcessMemory::Reservation>(AdmitLoading(
        [&](const File& file) { return std::ranges::find(named, &file - m_files.data()) != named.end(); }));
    return Later(
        [self = shared_from_this(), name = std::move(name), filter, making, metered = ProcessMemory::InScriptCall()] {
            const WorkMeter meter(metered, *making);
            const ProcessMemory::ScriptCall admitted(false);
            auto asset = self->LoadAsset(name, filter);
            making->Release();
            return asset ? AssetList{std::move(asset)} : AssetList();
        });
}

std::shared_ptr<AssetRequest> OpenBundle::LoadAllAsync(AssetFilter filter) {
    auto making = std::make_shared<ProcessMemory::Reservation>(AdmitLoading([](const File&) { return true; }));
    return Later([self = shared_from_this(), filter, making, metered = ProcessMemory::InScriptCall()] {
        const WorkMeter meter(metered, *making);
        const ProcessMemory::ScriptCall admitted(false);
        AssetList all = self->LoadAll(filter);
        making->Release();
        return all;
    });
}

void OpenBundle::Unload(bool destroyAssets) {
    if (!std::exchange(m_open, false)) return;
    const auto self = shared_from_this();
    if (destroyAssets) {
        for (File& file : m_files) {
            for (const auto& asset : std::exchange(file.assets, {})) asset->Destroy();
        }
    }
    for (const auto& known : std::exchange(m_requests, {})) {
        if (const auto request = known.lock()) request->All();
    }
    if (auto* shelf = FindService<BundleShelf>()) shelf->Remove(*this);
    m_index.clear();
    m_files.clear();
}

bool OpenBundle::DropUnused() {
    bool dropped = false;
    for (File& file : m_files) {
        const auto isHeld = [](const std::shared_ptr<Asset>& asset) { return asset.use_count() > 1; };
        if (file.assets.empty() || std::ranges::any_of(file.assets, isHeld)) continue;
        file.assets.clear();
        dropped = true;
    }
    return dropped;
}

Entity* OpenBundle::FindEntity(std::string_view reference, bool (*accepts)(const Entity&)) {
    return NoReferences().FindEntity(reference, accepts);
}

std::shared_ptr<Asset> OpenBundle::FindAsset(std::string_view reference, AssetFilter accepts) {
    const std::size_t colon = reference.find(':');
    const std::string_view bundleName = colon == reference.npos ? std::string_view() : reference.substr(0, colon);
    const auto bundle = bundleName.empty() ? shared_from_this() : Service<BundleShelf>().Find(bundleName);
    if (!bundle) throw base::Error("\"{0}\" leads to a bundle that is not there", reference);
    auto asset = bundle->Find(reference.substr(colon + 1), accepts);
    if (!asset) throw base::Error("\"{0}\" leads to no asset of the right kind", reference);
    if (bundle.get() != this && bundle->Name() != kBuiltinBundle) m_referenced.insert(bundle->Name());
    return asset;
}

}  // namespace rivod::engine
