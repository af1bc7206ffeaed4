#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A file with several names is written over in place (replace_file.h). From
// just before its first byte changes until it is whole again, the file itself
// names the copy of the whole new content kept beside it: a trailer, an XML
// comment past the end of what it holds, written before the file is marked
// and cut off only once the file is whole and flushed. For as long as the
// file holds part of the write, its first byte is the mark, a NUL, which no
// XML reader takes for the start of a document. So the file tells a write
// that did not end (a kill, a power cut, a full disk midway) from a whole
// file, where to find what that write was writing, and a write stopped just
// before or after the file changed by a whole file that still names the copy.
namespace settings_io {

// The first byte of a file while a write in place has not ended.
inline constexpr char unfinished_mark = '\0';

// The trailer naming the copy, as the file holds it meanwhile: a comment, so
// that a whole file it stands after stays well-formed XML for every reader.
std::string unfinished_trailer(const std::filesystem::path& copy);

struct UnfinishedWrite {
    enum class State {
        // Nothing tells of a write in place that did not end.
        None,
        // Marked and naming the copy: it holds part of a write.
        Unfinished,
        // Marked but naming no copy: damaged (a power cut can leave NULs),
        // or left so by an earlier version; or a whole file whose encoding
        // begins with a NUL.
        Torn,
        // Not marked, naming the copy: whole, as it was just before a write
        // changed it or just after the write made it whole.
        Named,
    };
    State state = State::None;
    // The copy the file names (Unfinished, Named).
    std::filesystem::path copy;
};

// What a file's content tells of a write in place that did not end.
UnfinishedWrite unfinished_write(std::string_view content);

}  // namespace settings_io
