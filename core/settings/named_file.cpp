#include "core/settings/named_file.h"

#include <system_error>

namespace settings_io {

namespace fs = std::filesystem;

fs::path final_target(const fs::path& path) {
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path next = fs::read_symlink(current, error);
        if (error) return current;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

fs::path resolved_file(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return path.lexically_normal();
    const fs::path target = final_target(absolute);
    // The folder exists (or the file could not be there); the name stays as
    // it is, so that a file not yet written resolves as it will once written.
    const fs::path folder = fs::weakly_canonical(target.parent_path(), error);
    if (error || !target.has_filename()) return target.lexically_normal();
    return folder / target.filename();
}

}  // namespace settings_io
