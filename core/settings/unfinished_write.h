#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A file with several names is written over in place (replace_file.h). For
// the whole of that write its first byte is a NUL, which no XML reader
// accepts, and past the end of both its old and its new content stands a
// trailer naming the copy of the whole new content kept beside it; the rest
// is written and flushed first, the trailer cut off, and the first byte
// written last. So the file itself tells a write that did not end (a kill, a
// power cut, a full disk midway) from a whole file, and where to find what
// that write was writing.
namespace settings_io {

// The first byte of a file while a write in place has not ended.
inline constexpr char unfinished_mark = '\0';

// The trailer naming the copy, as the file holds it meanwhile.
std::string unfinished_trailer(const std::filesystem::path& copy);

struct UnfinishedWrite {
    bool unfinished = false;
    // The copy the trailer names; empty when the file holds no trailer (it was
    // cut off just before the first byte was written).
    std::filesystem::path copy;
};

// What a file's content tells of a write in place that did not end.
UnfinishedWrite unfinished_write(std::string_view content);

}  // namespace settings_io
