#include "core/settings/unfinished_write.h"

namespace settings_io {
namespace {

// Opens the trailer; our files never hold a NUL, so it cannot be met by chance.
constexpr char trailer_text[] = "\0Morvanta: a write in place did not end; its whole content is in: ";
constexpr std::string_view trailer_start(trailer_text, sizeof trailer_text - 1);

}  // namespace

std::string unfinished_trailer(const std::filesystem::path& copy) {
    return std::string(trailer_start) + copy.string() + '\0';
}

UnfinishedWrite unfinished_write(std::string_view content) {
    UnfinishedWrite found;
    if (content.empty() || content.front() != unfinished_mark) return found;
    found.unfinished = true;
    const size_t start = content.rfind(trailer_start);
    if (start == std::string_view::npos) return found;
    const std::string_view rest = content.substr(start + trailer_start.size());
    if (const size_t end = rest.find('\0'); end != std::string_view::npos && end > 0)
        found.copy = std::string(rest.substr(0, end));
    return found;
}

}  // namespace settings_io
