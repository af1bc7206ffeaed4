#include "core/io/recovery_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "core/platform/platform.h"
#include "core/settings/project_settings.h"

namespace recovery {
namespace {

namespace fs = std::filesystem;

// Creates the file at path, exclusively; 0 when made, otherwise the errno.
int create_exclusively(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

std::string cannot_create(const fs::path& path, int error) {
    return "Cannot create " + path.string() + ": " + std::generic_category().message(error);
}

// Whether a file (or anything else) already has the name path.
bool taken(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The file claimed under name (or a numbered name) in folder; "" when the
// folder cannot take one, and refusal says why.
std::string claim_in(const fs::path& folder, const fs::path& name,
                     const std::function<void(const std::string& path)>& claiming, std::string& refusal) {
    std::error_code ignored;
    fs::create_directory(folder, ignored);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    fs::path candidate = folder / name;
    // Bounded, for a file system that never lets a name be made.
    for (int n = 2; n < 10000; ++n) {
        // Another's file is never told: whoever records the names told would
        // otherwise take it for its own.
        if (!taken(candidate)) {
            if (claiming) claiming(candidate.string());
            const int error = create_exclusively(candidate);
            if (error == 0) return candidate.string();
            if (error != EEXIST) {
                refusal = cannot_create(candidate, error);
                return {};
            }
        }
        candidate = folder / (stem + "_" + std::to_string(n) + extension);
    }
    refusal = cannot_create(folder / name, EEXIST);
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

NewCopy write_new_copy(const std::vector<fs::path>& folders, const std::string& name,
                       const std::function<std::string(const std::string& path)>& write,
                       const std::function<void(const std::string& path)>& claiming) {
    NewCopy copy;
    for (const fs::path& folder : folders) {
        std::string refusal;
        const std::string claimed = claim_in(folder, name, claiming, refusal);
        if (!claimed.empty()) {
            refusal = write(claimed);
            if (refusal.empty()) {
                copy.path = claimed;
                return copy;
            }
            std::error_code ignored;
            fs::remove(claimed, ignored);
        }
        copy.refusals.push_back(std::move(refusal));
    }
    return copy;
}

}  // namespace recovery
