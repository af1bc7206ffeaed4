#include "ui/files/held_file_records.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "core/settings/named_file.h"
#include "ui/files/descriptor_io.h"

namespace file_commands {
namespace {

namespace fs = std::filesystem;

constexpr const char* record_extension = ".held";

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A lock and its record; the record goes first.
class RecordedLock : public HeldLock {
public:
    RecordedLock(std::unique_ptr<HeldLock> lock, fs::path record, int fd)
        : lock_(std::move(lock)), record_(std::move(record)), fd_(fd) {}
    RecordedLock(const RecordedLock&) = delete;
    RecordedLock& operator=(const RecordedLock&) = delete;
    ~RecordedLock() override {
        ::unlink(record_.c_str());
        ::close(fd_);
    }
    const fs::path& project_file() const override { return lock_->project_file(); }

private:
    std::unique_ptr<HeldLock> lock_;
    fs::path record_;
    int fd_;
};

// The records folder, made if missing and locked (flock) while this lives.
class LockedFolder {
public:
    explicit LockedFolder(const fs::path& folder) {
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int locked = 0;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    ~LockedFolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A record's content: the holder's three lines as in a lock file, then the
// file's path (which may itself hold line breaks) and a line break.
std::string record_content(const LockHolder& holder, const fs::path& file) {
    return lock_file_content(holder) + file.string() + "\n";
}

struct Record {
    LockHolder holder;
    fs::path file;
};

// Who the lock file just taken names: the holder as every lock file names it.
LockHolder named_in(const fs::path& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const LockHolder holder = parse_lock_file_content(read_all(fd));
    ::close(fd);
    return holder;
}

std::optional<Record> read_record(int fd) {
    const std::string content = read_all(fd);
    size_t path_start = 0;
    for (int line = 0; line < 3; ++line) {
        path_start = content.find('\n', path_start);
        if (path_start == std::string::npos) return std::nullopt;
        ++path_start;
    }
    if (content.size() <= path_start + 1 || content.back() != '\n') return std::nullopt;
    return Record{parse_lock_file_content(content), content.substr(path_start, content.size() - path_start - 1)};
}

// Who holds a live record of the file that is file now; records nobody holds
// any more are removed on the way.
std::optional<LockHolder> live_holder_of(const fs::path& folder, const struct stat& file) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path record = it->path();
        if (record.extension() != record_extension) continue;
        const int fd = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        std::optional<LockHolder> holder;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (still_at(fd, record)) ::unlink(record.c_str());
        } else if (const std::optional<Record> read = read_record(fd)) {
            // The file as it is now: a save that renamed a new file over it
            // gave it another inode since the record was made.
            struct stat now {};
            if (::stat(read->file.c_str(), &now) == 0 && same_file(now, file)) holder = read->holder;
        }
        ::close(fd);
        if (holder) return holder;
    }
    return std::nullopt;
}

// A new record in folder, written and locked; -1 when it cannot be made.
int create_record(const fs::path& folder, const std::string& content, fs::path& record) {
    std::string name = (folder / ("XXXXXX" + std::string(record_extension))).string();
    const int fd = ::mkostemps(name.data(), static_cast<int>(std::string(record_extension).size()), O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !write_all(fd, content)) {
        ::close(fd);
        ::unlink(name.c_str());
        return -1;
    }
    record = name;
    return fd;
}

}  // namespace

LockAttempt guard_other_names(LockAttempt taken, const fs::path& project_file, const fs::path& records_folder) {
    if (records_folder.empty()) return taken;
    struct stat named {};
    if (::stat(project_file.c_str(), &named) != 0 || named.st_nlink < 2) return taken;
    const LockedFolder folder(records_folder);
    if (!folder.locked()) return taken;
    if (std::optional<LockHolder> other = live_holder_of(records_folder, named)) {
        LockAttempt refused;
        refused.outcome = LockAttempt::Outcome::HeldElsewhere;
        refused.holder = std::move(*other);
        return refused;
    }
    fs::path record;
    const std::string content =
        record_content(named_in(lock_file_path(project_file)), settings_io::resolved_file(project_file));
    const int fd = create_record(records_folder, content, record);
    if (fd >= 0) taken.lock = std::make_unique<RecordedLock>(std::move(taken.lock), std::move(record), fd);
    return taken;
}

}  // namespace file_commands
