/*
 * Turns a map of source paths and bytes into zipped bundles with a manifest, and lays those out
 * for a file server or an application package. The PackedContent constructor groups the sources by
 * folder, opens each group on the shared BundleShelf, loads every file, and only then archives.
 * That order matters, because loading is what fills a bundle's set of referenced bundles, which
 * both its index and the manifest record. Faults found while loading are gathered over all bundles
 * and thrown as one Error.
 */
#include "engine/assets/packer.h"

#include "base/files.h"
#include "base/md5.h"
#include "base/strings.h"
#include "engine/assets/open_bundle.h"
#include "engine/assets/tree_reader.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

using base::Json;

constexpr std::string_view kBundlesFolder = "bundles/";
/// The client reads its own version from this bundle before it unpacks anything.
constexpr char kVersionBundle[] = "lua_config_client";

/// Overlays and generators add to a folder's index instead of replacing it.
void Merge(Json& into, const Json& changes) {
    // Objects merge key by key at any depth, while any other value, lists included, is replaced
    // whole. {"import": {"a": 1}} with {"import": {"b": 2}} keeps both a and b.
    for (const auto& [key, value] : changes.AsObject()) {
        Json* own = into.Find(key);
        if (own && own->IsObject() && value.IsObject()) {
            Merge(*own, value);
        } else {
            into.Set(key, value);
        }
    }
}

Json ParseFile(std::string_view path, std::string_view text) {
    try {
        return Json::Parse(text);
    } catch (const base::Error& error) {
        throw base::Error("{0}: {1}", path, error.what());
    }
}

/// The files of each bundle, by the name of its source folder.
std::map<std::string, FileMap> Group(const FileMap& sources) {
    // The builtin folder is there from the start, so a builtin bundle is made even when no source
    // lies in it.
    std::map<std::string, FileMap> folders{{std::string(kBuiltinBundle), {}}};
    for (const auto& [path, bytes] : sources) {
        const bool isBundled = path.starts_with(kBundlesFolder);
        // "bundles/ui/icons/a.png" becomes "ui/icons/a.png", hence folder "ui" and file
        // "icons/a.png". A builtin path keeps its first part, which then serves as the folder.
        const std::string rest = path.substr(isBundled ? kBundlesFolder.size() : 0);
        const std::size_t slash = rest.find('/');
        // A file directly under bundles/ has no slash left in `rest` and is refused too.
        if (slash == rest.npos || (!isBundled && rest.substr(0, slash) != kBuiltinBundle)) {
            throw base::Error("{0} lies neither in builtin/ nor in bundles/NAME/", path);
        }
        std::string file = rest.substr(slash + 1);
        // The index must keep its name, since the bundle is opened by it. SourceName takes the
        // added ending off again for messages.
        if (file != kBundleIndex && (file.ends_with(".lua") || file.ends_with(".json"))) file += ".bytes";
        folders[rest.substr(0, slash)][file] = bytes;
    }
    return folders;
}

/// The sources, open as bundles for as long as this lives, so that they can refer to one another.
class OpenSources {
public:
    // Also runs when the check throws, so no source bundle stays open after a failed packing.
    ~OpenSources() {
        for (const auto& bundle : bundles) bundle->Unload(false);
    }

    void Add(const std::string& folder, FileMap files) {
        Json index =
            files.contains(kBundleIndex) ? ParseFile(folder + "/" + kBundleIndex, files[kBundleIndex]) : Json();
        // A name in the index wins over the folder's; without one, the folder "UI" gives the
        // bundle "ui".
        if (!index.Find("name")) index.Set("name", base::ToLower(folder));
        // Written back even for a folder that had no index, because OpenBundle throws without one.
        files[kBundleIndex] = index.Dump();
        Service<BundleShelf>().Add(bundles.emplace_back(std::make_shared<OpenBundle>(std::move(files), true)));
    }

    std::vector<std::shared_ptr<OpenBundle>> bundles;
};

// Builds the scene's objects but never finishes the load, so they aren't brought to life. The
// scene is unloaded on both paths, lest a half-built one stay in the World while later files are
// checked.
void CheckScene(OpenBundle& bundle, const OpenBundle::File& file) {
    const Scene scene = World::Get().BeginLoading(std::string(file.Stem()));
    try {
        ReadScene(scene, file.bytes, bundle);
    } catch (const base::Error& error) {
        Scenes::Unload(scene);
        throw base::Error("{0}/{1}: {2}", bundle.Name(), file.path, error.what());
    }
    Scenes::Unload(scene);
}

/// The name of a source file that the packer renamed, as its author wrote it.
std::string_view SourceName(const OpenBundle::File& file) {
    constexpr std::string_view kRenamed = ".bytes";
    // The result is a view into the file's path and is valid only as long as that is.
    const std::string_view path = file.path;
    return path.ends_with(".lua.bytes") || path.ends_with(".json.bytes") ? path.substr(0, path.size() - kRenamed.size())
                                                                         : path;
}

/// The bundles whose JSON objects the game reads as tables, each one a row per entry of its `id` column.
bool HoldsTables(const OpenBundle& bundle) {
    return bundle.Name().starts_with("lua_config_");
}

/// A table is an object of equally long columns, one of them `id`. A list of records is no table, and is left alone.
void CheckTable(const Json& table) {
    if (!table.IsObject()) return;
    const Json* ids = table.Find("id");
    if (!ids || !ids->IsArray()) throw base::Error("a table needs an id column");
    // With two ids, a column of one entry is refused: row i takes the i-th entry of every column,
    // so none may be shorter or longer.
    for (const auto& [name, column] : table.AsObject()) {
        if (!column.IsArray()) throw base::Error("the column {0} is no list", name);
        if (column.AsArray().size() != ids->AsArray().size()) {
            throw base::Error("the column {0} has {1} entries, but id has {2}", name, column.AsArray().size(),
                              ids->AsArray().size());
        }
    }
}

/// Checks what the loaders take as it comes: JSON and scripts are only text to them.
void CheckText(const OpenBundle& bundle, const OpenBundle::File& file, const ScriptCheck& checkScript) {
    const std::string_view name = SourceName(file);
    const std::string place = base::Format("{0}/{1}", bundle.Name(), name);
    if (name.ends_with(".json")) {
        try {
            const Json json = Json::Parse(file.bytes);
            if (HoldsTables(bundle)) CheckTable(json);
        } catch (const base::Error& error) {
            throw base::Error("{0}: {1}", place, error.what());
        }
    } else if (name.ends_with(".lua") && checkScript) {
        checkScript(place, file.bytes);
    }
}

// Expects all bundles to be on the shelf already. The first Error ends the check of its own file
// only, so one run reports every faulty file.
void Check(const OpenSources& sources, const ScriptCheck& checkScript) {
    std::string faults;
    for (const auto& bundle : sources.bundles) {
        for (OpenBundle::File& file : bundle->Files()) {
            try {
                CheckText(*bundle, file, checkScript);
                if (file.IsScene()) CheckScene(*bundle, file);
                // Called for its effects: it throws for bad content and records the bundles that
                // the assets refer to.
                bundle->Assets(file);
            } catch (const base::Error& error) {
                faults += base::Format("{0}\n", error.what());
            }
        }
        // Has to follow the loop over the files, as the set of references grows while they load.
        if (bundle->Name() == kBuiltinBundle && !bundle->Referenced().empty()) {
            faults += base::Format("builtin: it can't refer to the bundle {0}\n", *bundle->Referenced().begin());
        }
    }
    if (!faults.empty()) throw base::Error(faults.substr(0, faults.size() - 1));
}

Json Dependencies(const OpenBundle& bundle) {
    return Json::Array(bundle.Referenced().begin(), bundle.Referenced().end());
}

// Writes a fresh index from what the open bundle knows, so other keys of the source index aren't
// carried over. Call it after Check, or the dependencies are incomplete.
std::string Archive(OpenBundle& bundle) {
    FileMap files;
    Json kinds = Json::Object(), imports = Json::Object();
    for (const OpenBundle::File& file : bundle.Files()) {
        files[file.path] = file.bytes;
        kinds.Set(file.path, file.IsScene() ? "Scene" : file.kind->name);
        if (!file.import.IsNull()) imports.Set(file.path, file.import);
    }
    const Json index = Json::Object{
        {"name", bundle.Name()}, {"assets", kinds}, {"import", imports}, {"dependencies", Dependencies(bundle)}};
    files[kBundleIndex] = index.Dump();
    return WriteZip(files);
}

}  // namespace

void ReadSources(const std::filesystem::path& folder, FileMap& sources) {
    if (!std::filesystem::is_directory(folder)) throw base::Error("{0} is no folder", folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_directory() || entry.path().filename().native().starts_with('.')) continue;
        // Gives forward slashes on every platform, which Group relies on to split paths.
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        std::optional<std::string> bytes = base::ReadFile(entry.path());
        if (!bytes) throw base::Error("can't read {0}", entry.path());
        if (entry.path().filename() == kBundleIndex && sources.contains(path)) {
            Json index = ParseFile(path, sources[path]);
            Merge(index, ParseFile(path, *bytes));
            bytes = index.Dump();
        }
        sources[path] = std::move(*bytes);
    }
}

PackedContent::PackedContent(const FileMap& sources, const ScriptCheck& checkScript) {
    OpenSources open;
    // All bundles are added before any is checked, so a reference may lead to one that comes later
    // in the map.
    for (auto& [folder, files] : Group(sources)) open.Add(folder, std::move(files));
    Check(open, checkScript);

    Json::Array entries;
    for (const auto& bundle : open.bundles) {
        if (bundle->Name() == kBuiltinBundle) {
            m_builtin = Archive(*bundle);
            continue;
        }
        const auto [packed, isNew] = m_bundles.emplace(bundle->Name(), Archive(*bundle));
        // Different folders can still collide, as "UI" and "ui" do when neither index gives a
        // name.
        if (!isNew) throw base::Error("two bundles are called {0}", bundle->Name());
        entries.push_back(Json::Object{
            {"name", bundle->Name()}, {"hash", base::Md5Hex(packed->second)}, {"dependencies", Dependencies(*bundle)}});
    }
    m_manifest = Json(Json::Object{{"bundles", std::move(entries)}}).Dump();
}

FileMap PackedContent::ServerFolder(const std::string& platform) const {
    FileMap files = m_bundles;
    // The manifest travels in a bundle named after the platform, which is listed in files.txt like
    // the rest.
    files[platform] = WriteZip(
        {{kBundleIndex, Json(Json::Object{{"name", platform}}).Dump()}, {"AssetBundleManifest.manifest", m_manifest}});
    std::string list;
    for (const auto& [name, bytes] : files)
        list += base::Format("{0}|{1}|{2}\n", name, bytes.size(), base::Md5Hex(bytes));
    // The list is complete before these two files are added, so it names neither. The hash must be
    // taken before the next line moves the list away.
    files["files.md5"] = base::Md5Hex(list);
    files["files.txt"] = std::move(list);
    return files;
}

FileMap PackedContent::Package(const std::string& platform, bool zipped) const {
    FileMap folder = ServerFolder(platform);
    if (zipped) {
        std::size_t size = 0;
        for (const auto& [name, bytes] : folder) size += bytes.size();
        // The count and the unpacked size cover the whole server folder, files.txt and files.md5
        // included.
        FileMap packed{{"a.zip", WriteZip(folder)},
                       {"zipinfo.txt", base::Format("{0}\n{1}\na.zip\n", folder.size(), size)}};
        // The version bundle lies beside the archive as well as in it. It is taken out of `folder`
        // only after the zip is written; without such a bundle nothing is inserted.
        packed.insert(folder.extract(kVersionBundle));
        folder = std::move(packed);
    } else if (platform == "Android") {
        folder["zipinfo.txt"] = "0\n";
    }
    FileMap files{{std::string(kBuiltinBundle), m_builtin}};
    for (auto& [name, bytes] : folder) files[platform + "/" + name] = std::move(bytes);
    return files;
}

void WriteFiles(const std::filesystem::path& folder, const FileMap& files) {
    for (const auto& [name, bytes] : files) {
        // A file that can't be read compares unequal even to empty bytes, so it gets written.
        // Unchanged files aren't touched, and files that the map doesn't name stay in the folder.
        if (base::ReadFile(folder / name) != bytes) base::WriteFileAtomically(folder / name, bytes);
    }
}

}  // namespace rivod::engine
