#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace recovery {

// Writes recovery copies on a thread of its own, so that the window only pays
// for the project text. Jobs run in the order given; a copy waiting to be
// written is dropped when a newer one arrives, as only the latest work
// matters. The writer keeps one copy: the first is claimed in the first
// folder that takes it (recovery::write_new_copy), later ones replace it
// atomically (a temporary file flushed to the disk, then renamed), so a crash
// at any moment leaves the previous copy or the new one whole. A folder that
// took the copy but cannot take a later one (it ran out of space) passes it
// on to the other folders; the earlier copy goes only once a newer one is
// written elsewhere.
class RecoveryWriter {
public:
    // Writes text to the file at path; "" when all of it is there, otherwise
    // the reason.
    using FileWriter = std::function<std::string(const std::string& path, const std::string& text)>;
    // On the writer's thread: `named` with every file that holds the work or
    // may come to hold it (none: no copy), whenever that changes: a new
    // copy's file before it is claimed, beside an earlier copy that holds the
    // work until the new one does; a file goes from the list only once it is
    // gone. `refused`, when no folder took a copy, with a line for each
    // folder tried, in that order, naming the file and the reason (as
    // recovery::NewCopy's refusals).
    RecoveryWriter(std::function<void(const std::vector<std::string>& copies)> named,
                   std::function<void(const std::vector<std::string>& refusals)> refused,
                   FileWriter write_file = replace_file);
    // Finishes the jobs given so far.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // The work in text, as the copy named name in the first of folders that
    // takes it, or in the copy already written.
    void write(std::vector<std::filesystem::path> folders, std::string name, std::string text);
    // The copy goes.
    void remove();
    // Returns once every job given so far has run.
    void wait_idle();
    // The same, waiting at most so long; false when jobs are left.
    bool wait_idle_for(std::chrono::milliseconds longest);

    // The program's way of writing a copy: settings_io::replace_file.
    static std::string replace_file(const std::string& path, const std::string& text);

private:
    struct Job {
        bool write;
        std::vector<std::filesystem::path> folders;
        std::string name;
        std::string text;
    };
    void run();
    void write_copy(const Job& job);
    void remove_copy();

    std::function<void(const std::vector<std::string>&)> named_;
    std::function<void(const std::vector<std::string>&)> refused_;
    FileWriter write_file_;
    // The copy that holds the work, on the writer's thread only ("" for none).
    std::string copy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace recovery
