#include "framework/storage/script_files.h"

#include "base/error.h"
#include "base/files.h"
#include "engine/platform/application.h"

namespace rivod {

void RequireInPersistentFolder(const std::filesystem::path& path) {
    if (!base::IsInside(engine::Application::PersistentDataPath(), path)) {
        throw base::Error("{0} lies outside the persistent folder", path);
    }
}

}  // namespace rivod
