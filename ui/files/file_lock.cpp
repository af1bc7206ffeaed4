/*
 * Builds the path of a project file's lock file, reads this host's name, and writes and reads back
 * the text a lock file holds. That text is three lines (process id, program, host), each ending in
 * a newline. describe_holder turns a parsed holder into the phrase the lock messages show. A
 * holder whose pid is not positive counts as unknown everywhere here.
 */
#include "ui/files/file_lock.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <string_view>

#include "core/settings/named_file.h"

namespace file_commands {
namespace {

// 24 characters hold any int64_t, sign included; if conversion still failed, the result is "".
std::string decimal(int64_t value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string();
}

}  // namespace

std::string this_host() {
    std::array<char, 256> name{};
    // One byte is kept back, so the zero-filled array stays terminated even if the name is cut
    // short.
    if (::gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

std::filesystem::path lock_file_path(const std::filesystem::path& project_file) {
    const std::filesystem::path file = settings_io::resolved_file(project_file);
    // For example, project file "/p/model.xml" gives "/p/.model.xml.lock", beside the path
    // resolved_file gives rather than the path as passed.
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

std::string describe_holder(const LockHolder& holder) {
    // An unknown holder gives "", so with_holder adds no line.
    if (holder.pid <= 0) return {};
    std::string text = holder.program.empty() ? std::string("a program") : holder.program;
    text += " (process " + decimal(holder.pid) + ")";
    if (!holder.host.empty()) text += " on " + holder.host;
    return text;
}

std::string lock_file_content(const LockHolder& holder) {
    return decimal(holder.pid) + "\n" + holder.program + "\n" + holder.host + "\n";
}

LockHolder parse_lock_file_content(const std::string& content) {
    // Three lines; anything after them (earlier versions' lock files have more) is ignored.
    std::string_view rest(content);
    std::string_view lines[3];
    for (std::string_view& line : lines) {
        const size_t end = rest.find('\n');
        // Fewer than three newline-ended lines, e.g. "4711\nmorvanta\nhost" with no final newline,
        // gives pid 0.
        if (end == std::string_view::npos) return {};
        line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
    }
    LockHolder holder;
    const char* last = lines[0].data() + lines[0].size();
    const auto [stop, error] = std::from_chars(lines[0].data(), last, holder.pid);
    // "4711x" fails on stop, and an empty first line fails on error.
    if (error != std::errc() || stop != last || holder.pid <= 0) return {};
    holder.program = lines[1];
    holder.host = lines[2];
    return holder;
}

}  // namespace file_commands
