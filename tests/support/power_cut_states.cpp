#include "tests/support/power_cut_states.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <unordered_set>
#include <utility>

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using Kind = FileCall::Kind;

constexpr long long sector = 512;

// One thing the work did that a power cut may keep or lose, or a flush that
// keeps what came before it.
struct Change {
    enum class Type { Write, Truncate, Names, FlushFile, FlushFolder };
    Type type = Type::Write;
    size_t file = 0;   // Write, Truncate, FlushFile
    fs::path folder;   // Names, FlushFolder
    long long at = 0;  // Write: offset; Truncate: length
    std::string bytes;
    // Names: each path, and the file it names from then on (none: removed).
    std::vector<std::pair<fs::path, std::optional<size_t>>> names;
};

// How many ways a change may have landed when a power cut follows it: a
// write whole or not at all, its first sectors alone, or its first sectors
// (none too) and NULs up to its end; other changes whole or not.
size_t sectors_of(const Change& change) {
    if (change.bytes.empty()) return 0;
    const long long end = change.at + static_cast<long long>(change.bytes.size());
    return static_cast<size_t>((end - 1) / sector - change.at / sector + 1);
}
size_t landings_of(const Change& change) { return change.type == Change::Type::Write ? 2 * sectors_of(change) + 1 : 2; }

// Writes bytes[0, length) at offset, the file growing with NULs up to it.
void write_part(std::string& content, long long offset, const std::string& bytes, size_t length) {
    const auto start = static_cast<size_t>(offset);
    if (content.size() < start + length) content.resize(start + length, '\0');
    std::copy_n(bytes.begin(), length, content.begin() + static_cast<std::ptrdiff_t>(start));
}

// The change to a file landed as landing says (1: whole; 0: not at all).
void land(std::string& content, const Change& change, size_t landing) {
    if (landing == 0) return;
    if (change.type == Change::Type::Truncate) {
        content.resize(static_cast<size_t>(change.at), '\0');
        return;
    }
    const size_t sectors = sectors_of(change);
    const size_t size = change.bytes.size();
    if (landing == 1) {
        write_part(content, change.at, change.bytes, size);
        return;
    }
    const bool then_nuls = landing > sectors;
    const size_t landed_sectors = then_nuls ? landing - sectors - 1 : landing - 1;
    const long long end =
        landed_sectors == 0 ? change.at : (change.at / sector + static_cast<long long>(landed_sectors)) * sector;
    write_part(content, change.at, change.bytes, std::min(size, static_cast<size_t>(end - change.at)));
    if (then_nuls && content.size() < static_cast<size_t>(change.at) + size)
        content.resize(static_cast<size_t>(change.at) + size, '\0');
}

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool is_flush(const Change& change) {
    return change.type == Change::Type::FlushFile || change.type == Change::Type::FlushFolder;
}

// Gives or takes the names a change of names gives or takes.
void rename(std::map<fs::path, size_t>& names, const Change& change) {
    for (const auto& [path, file] : change.names) {
        if (file)
            names[path] = *file;
        else
            names.erase(path);
    }
}

// The work's calls as changes, replayed on the names as they stand after each
// call: names holds the folders' names before the work, files how many files
// there are (and then with those the work made). "" or what cannot be replayed.
std::string changes_of(const std::vector<FileCall>& calls, const std::vector<fs::path>& folders,
                       std::map<fs::path, size_t> names, size_t& files, std::vector<Change>& changes) {
    const auto is_folder = [&](const fs::path& path) {
        return std::find(folders.begin(), folders.end(), path) != folders.end();
    };
    const auto in_scope = [&](const fs::path& path) { return is_folder(path.parent_path()); };
    struct Descriptor {
        std::optional<size_t> file;  // none: a folder
        fs::path path;
    };
    std::map<int, Descriptor> descriptors;
    const auto names_change = [&](const fs::path& folder,
                                  std::vector<std::pair<fs::path, std::optional<size_t>>> changed) {
        changes.push_back({Change::Type::Names, 0, folder, 0, {}, std::move(changed)});
        rename(names, changes.back());
    };
    for (const FileCall& call : calls) {
        const fs::path path = fs::path(call.path).lexically_normal();
        const fs::path to = fs::path(call.to).lexically_normal();
        const auto descriptor = descriptors.find(call.fd);
        const bool known = descriptor != descriptors.end();
        switch (call.kind) {
        case Kind::Open:
            descriptors.erase(call.fd);
            if (is_folder(path)) {
                descriptors[call.fd] = {std::nullopt, path};
            } else if (in_scope(path)) {
                const auto named = names.find(path);
                if (named == names.end() && (call.flags & O_CREAT) == 0) break;
                const size_t file = named == names.end() ? files++ : named->second;
                if (named == names.end()) names_change(path.parent_path(), {{path, file}});
                if ((call.flags & O_TRUNC) != 0) changes.push_back({Change::Type::Truncate, file, {}, 0, {}, {}});
                descriptors[call.fd] = {file, path};
            }
            break;
        case Kind::Duplicate:
            descriptors.erase(call.fd);
            if (const auto source = descriptors.find(call.source); source != descriptors.end())
                descriptors[call.fd] = source->second;
            break;
        case Kind::Close: descriptors.erase(call.fd); break;
        case Kind::Write:
        case Kind::Truncate:
            if (!known || !descriptor->second.file) break;
            if (call.kind == Kind::Write && call.offset < 0)
                return "a write at the descriptor's position of " + descriptor->second.path.string();
            if (call.kind == Kind::Write)
                changes.push_back({Change::Type::Write, *descriptor->second.file, {}, call.offset, call.bytes, {}});
            else
                changes.push_back({Change::Type::Truncate, *descriptor->second.file, {}, call.length, {}, {}});
            break;
        case Kind::Flush:
            if (!known) break;
            if (descriptor->second.file)
                changes.push_back({Change::Type::FlushFile, *descriptor->second.file, {}, 0, {}, {}});
            else
                changes.push_back({Change::Type::FlushFolder, 0, descriptor->second.path, 0, {}, {}});
            break;
        case Kind::Link:
        case Kind::Rename: {
            if (!in_scope(to) && !in_scope(path)) break;
            const auto named = names.find(path);
            if (named == names.end() || path.parent_path() != to.parent_path())
                return "a name made for a file outside the folders: " + to.string();
            std::vector<std::pair<fs::path, std::optional<size_t>>> changed = {{to, named->second}};
            if (call.kind == Kind::Rename) changed.push_back({path, std::nullopt});
            names_change(to.parent_path(), std::move(changed));
            break;
        }
        case Kind::Remove:
            if (names.count(path) != 0) names_change(path.parent_path(), {{path, std::nullopt}});
            break;
        case Kind::Read: break;
        }
    }
    return {};
}

// Whether the changes of names that landed (landing of open) did so in order:
// a later one of a folder only after every earlier one.
bool names_in_order(const std::vector<Change>& changes, const std::vector<size_t>& open,
                    const std::vector<size_t>& landing) {
    std::map<fs::path, bool> folder_stopped;
    for (size_t i = 0; i < open.size(); ++i) {
        const Change& change = changes[open[i]];
        if (change.type != Change::Type::Names) continue;
        if (landing[i] != 0 && folder_stopped[change.folder]) return false;
        if (landing[i] == 0) folder_stopped[change.folder] = true;
    }
    return true;
}

// What the files hold after the changes up to cut, from contents and names
// before them: those in open landed as landing says, the others whole.
FilesHeld state_after(const std::vector<Change>& changes, size_t cut, const std::vector<size_t>& open,
                      const std::vector<size_t>& landing, std::vector<std::string> contents,
                      std::map<fs::path, size_t> names) {
    size_t next_open = 0;
    for (size_t index = 0; index <= cut; ++index) {
        const Change& change = changes[index];
        if (is_flush(change)) continue;
        size_t landed = 1;
        if (next_open < open.size() && open[next_open] == index) landed = landing[next_open++];
        if (change.type != Change::Type::Names)
            land(contents[change.file], change, landed);
        else if (landed != 0)
            rename(names, change);
    }
    FilesHeld held;
    for (const auto& [path, file] : names) held[path] = contents[file];
    return held;
}

size_t hash_of(const FilesHeld& files) {
    size_t hash = 0;
    for (const auto& [path, content] : files)
        hash = hash * 31 + std::hash<std::string>()(path.string()) * 7 + std::hash<std::string>()(content);
    return hash;
}

}  // namespace

PowerCutStates::PowerCutStates(std::vector<fs::path> folders) {
    std::map<std::pair<dev_t, ino_t>, size_t> files;
    for (fs::path& folder : folders) {
        folder = fs::canonical(folder);
        for (const auto& entry : fs::directory_iterator(folder)) {
            struct stat found {};
            if (::lstat(entry.path().c_str(), &found) != 0 || !S_ISREG(found.st_mode)) continue;
            const auto [file, made] = files.try_emplace({found.st_dev, found.st_ino}, contents_.size());
            if (made) contents_.push_back(read_whole(entry.path()));
            names_[entry.path()] = file->second;
        }
    }
    folders_ = std::move(folders);
}

std::string PowerCutStates::each_state(const std::vector<FileCall>& calls,
                                       const std::function<void(const FilesHeld&)>& visit) const {
    std::vector<Change> changes;
    size_t files = contents_.size();
    if (std::string unmodelled = changes_of(calls, folders_, names_, files, changes); !unmodelled.empty())
        return unmodelled;
    std::vector<std::string> before = contents_;
    before.resize(files);
    // A power cut after each change: what the flushes before it kept, and
    // every way the changes since may have landed.
    std::unordered_set<size_t> visited;
    std::map<size_t, size_t> file_kept_before;      // the file's changes before this index are kept
    std::map<fs::path, size_t> folder_kept_before;  // the folder's likewise
    const auto kept = [&](size_t index) {
        const Change& change = changes[index];
        if (change.type == Change::Type::Names) {
            const auto flushed = folder_kept_before.find(change.folder);
            return flushed != folder_kept_before.end() && index < flushed->second;
        }
        const auto flushed = file_kept_before.find(change.file);
        return flushed != file_kept_before.end() && index < flushed->second;
    };
    for (size_t cut = 0; cut < changes.size(); ++cut) {
        const Change& last = changes[cut];
        if (last.type == Change::Type::FlushFile) file_kept_before[last.file] = cut;
        if (last.type == Change::Type::FlushFolder) folder_kept_before[last.folder] = cut;
        if (is_flush(last)) continue;
        // The changes that may or may not have landed, and how each did.
        std::vector<size_t> open;
        for (size_t index = 0; index <= cut; ++index)
            if (!is_flush(changes[index]) && !kept(index)) open.push_back(index);
        std::vector<size_t> landing(open.size(), 0);
        for (;;) {
            if (names_in_order(changes, open, landing)) {
                const FilesHeld held = state_after(changes, cut, open, landing, before, names_);
                if (visited.insert(hash_of(held)).second) visit(held);
            }
            size_t position = 0;
            while (position < open.size() && ++landing[position] == landings_of(changes[open[position]]))
                landing[position++] = 0;
            if (position == open.size()) break;
        }
    }
    return {};
}

}  // namespace testing_support
