#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace recovery {

// A running instance's mark in a folder of the user's own: a file named after
// its process that names the files that hold, or may come to hold, the
// instance's unsaved work: its recovery copy, and while a new copy's file is
// being claimed, that one too.
// The instance keeps the file locked (flock) while it runs; the system drops
// that lock however the process ends, a kill included, so a marker that no
// one holds belongs to a session that ended without removing it: a crash.
// Where the file system has no flock, the marker is kept all the same,
// unlocked, and judged by the process and host it records.
// Each instance has a file of its own, so instances never share a marker.
class SessionMarker {
public:
    // In the first of folders where the folder (made when missing) and the
    // file can be made; null when none can.
    static std::unique_ptr<SessionMarker> create(const std::vector<std::filesystem::path>& folders);
    // The session ended normally: the marker goes.
    ~SessionMarker();
    SessionMarker(const SessionMarker&) = delete;
    SessionMarker& operator=(const SessionMarker&) = delete;

    // The files that hold the work now or are being claimed for it (none: no
    // copy).
    void name_copies(const std::vector<std::string>& copies);
    // The marker goes now (the user has already been told about the copy).
    void remove();

    const std::filesystem::path& path() const { return path_; }

private:
    SessionMarker(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::filesystem::path path_;
};

// Takes over the markers in every one of folders that no running instance
// holds (or, where there is no flock, whose process of this host has ended,
// and the empty ones past their making) and returns the recovery copies they name that still exist, removing
// those markers (and every copy that was claimed but never written, which is
// empty, and the temporary files a killed write of a copy left beside it).
// Two instances starting together never both take one marker.
std::vector<std::string> take_crashed_sessions(const std::vector<std::filesystem::path>& folders);

}  // namespace recovery
