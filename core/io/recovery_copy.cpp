#include "core/io/recovery_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/platform/platform.h"
#include "core/settings/project_settings.h"

namespace recovery {
namespace {

namespace fs = std::filesystem;

// What an exclusive creation of a file says of its name and folder.
enum class Claim { Taken, NameInUse, FolderRefused };

Claim create_exclusively(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return Claim::Taken;
    }
    return errno == EEXIST ? Claim::NameInUse : Claim::FolderRefused;
}

// The file claimed under name (or a numbered name) in folder; "" when the
// folder cannot take one.
std::string claim_in(const fs::path& folder, const fs::path& name) {
    std::error_code ignored;
    fs::create_directory(folder, ignored);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    fs::path candidate = folder / name;
    // Bounded, for a file system that never lets a name be made.
    for (int n = 2; n < 10000; ++n) {
        switch (create_exclusively(candidate)) {
        case Claim::Taken: return candidate.string();
        case Claim::FolderRefused: return {};
        case Claim::NameInUse: candidate = folder / (stem + "_" + std::to_string(n) + extension); break;
        }
    }
    return {};
}

}  // namespace

std::vector<fs::path> copy_folders(const std::string& project_folder) {
    std::vector<fs::path> folders;
    for (const fs::path& folder : {fs::path(project_folder), fs::path(platform::services().documents_folder()),
                                   ProjectSettings::program_config_folder()})
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

std::string write_new_copy(const std::vector<fs::path>& folders, const std::string& name,
                           const std::function<bool(const std::string& path)>& write) {
    for (const fs::path& folder : folders) {
        const std::string claimed = claim_in(folder, name);
        if (claimed.empty()) continue;
        if (write(claimed)) return claimed;
        std::error_code ignored;
        fs::remove(claimed, ignored);
    }
    return {};
}

}  // namespace recovery
