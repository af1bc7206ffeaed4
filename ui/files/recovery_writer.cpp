#include "ui/files/recovery_writer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/io/recovery_copy.h"
#include "core/settings/replace_file.h"

namespace recovery {

namespace fs = std::filesystem;

RecoveryWriter::RecoveryWriter(std::function<void(const std::vector<std::string>&)> named,
                               std::function<void(const std::vector<std::string>&)> refused, FileWriter write_file)
    : named_(std::move(named)),
      refused_(std::move(refused)),
      write_file_(std::move(write_file)),
      thread_([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::string RecoveryWriter::replace_file(const std::string& path, const std::string& text) {
    return settings_io::replace_file(path, text);
}

void RecoveryWriter::write(std::vector<fs::path> folders, std::string name, std::string text) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [](const Job& job) { return job.write; });
        jobs_.push_back({true, std::move(folders), std::move(name), std::move(text)});
    }
    wake_.notify_one();
}

void RecoveryWriter::remove() {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({false, {}, {}, {}});
    }
    wake_.notify_one();
}

void RecoveryWriter::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool RecoveryWriter::wait_idle_for(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, longest, [this] { return jobs_.empty() && !busy_; });
}

void RecoveryWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything given has run
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job.write)
            write_copy(job);
        else
            remove_copy();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void RecoveryWriter::write_copy(const Job& job) {
    std::vector<fs::path> folders = job.folders;
    std::vector<std::string> refusals;
    // The earlier copy holds the work until a new one does.
    std::vector<std::string> holding;
    if (!copy_.empty()) {
        std::string refusal = write_file_(copy_, job.text);
        if (refusal.empty()) return;
        refusals.push_back(std::move(refusal));
        holding.push_back(copy_);
        // The copy's folder took it once but not now (no space left, a quota,
        // an I/O error): another folder may.
        const fs::path refusing = fs::path(copy_).parent_path();
        std::erase_if(folders, [&](const fs::path& folder) {
            std::error_code ignored;
            return fs::equivalent(folder, refusing, ignored);
        });
    }
    const NewCopy written = write_new_copy(
        folders, job.name, [&](const std::string& path) { return write_file_(path, job.text); },
        [&](const std::string& path) {
            // Named before its file is made: a crash right after the claim
            // leaves a file that is named (an empty one is removed at start).
            std::vector<std::string> named = holding;
            named.push_back(path);
            named_(named);
        });
    if (written.path.empty()) {
        named_(holding);
        refusals.insert(refusals.end(), written.refusals.begin(), written.refusals.end());
        refused_(refusals);
        return;
    }
    if (!holding.empty()) {
        std::error_code ignored;
        fs::remove(copy_, ignored);
        named_({written.path});
    }
    copy_ = written.path;
}

void RecoveryWriter::remove_copy() {
    if (copy_.empty()) return;
    // Unnamed once gone: a crash in between leaves a name without a file,
    // which is passed over at start, never a file without a name.
    std::error_code ignored;
    fs::remove(copy_, ignored);
    named_({});
    copy_.clear();
}

}  // namespace recovery
