#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A file with several names is written over in place (replace_file.h). From
// just before its first byte changes until it is whole again, the file itself
// names the copy of the whole new content kept beside it: a trailer, an XML
// comment past the end of what it holds, written before the file is marked
// and cut off only once the file is whole and flushed. For as long as the
// file holds part of the write, its first byte is the mark, which no XML
// reader takes for the start of a document. So the file tells a write that
// did not end (a kill, a power cut, a full disk midway) from a whole file,
// where to find what that write was writing, and a write stopped just before
// or after the file changed by a whole file that still names the copy.
//
// The trailer's text stands past the end of both the previous and the new
// content and never moves while the content before it changes: whatever a
// write is stopped by, the file ends with it whole. Its opening follows the
// content the file holds, with blanks up to the text (a marked file's may be
// moving); the text names the copy, by its absolute path, and the mark. Only
// a trailer a save could have written counts, and it is looked for only in
// the last bytes of a file that can hold it.
namespace settings_io {

// The mark where nothing else is chosen (the first byte of a file that begins
// with a NUL is another one: see mark_between).
inline constexpr char unfinished_mark = '\0';

// A mark for a write in place from content whose first byte is old_first
// (nothing when it cannot be told, or the file is empty) to content whose
// first byte is new_first: a byte neither has there, so that the mark tells
// the file apart from both, a NUL where it can.
char mark_between(std::optional<char> old_first, char new_first);

// The trailer of a write in place that keeps its whole new content in copy
// and marks the file with mark, its text standing at text_at.
class UnfinishedTrailer {
public:
    // The shortest opening: the comment's start and one blank.
    static constexpr size_t shortest_opening = 5;

    UnfinishedTrailer(const std::filesystem::path& copy, char mark, size_t text_at);

    // The trailer after content that ends at end (end + shortest_opening <= text_at).
    std::string after(size_t end) const { return opening_after(end) + text_; }
    // Only its opening, for content that ends at end, where its text already stands.
    std::string opening_after(size_t end) const;
    // Where a file that ends with it ends.
    size_t end() const { return text_at_ + text_.size(); }

private:
    std::string text_;
    size_t text_at_;
};

// The trailer straight after a file's content, as a file holds it while a
// write in place that keeps copy has not ended.
std::string unfinished_trailer(const std::filesystem::path& copy, char mark = unfinished_mark);

struct UnfinishedWrite {
    enum class State {
        // Nothing tells of a write in place that did not end.
        None,
        // Marked and naming the copy: it holds part of a write.
        Unfinished,
        // Beginning with a NUL but naming no copy: damaged (a power cut can
        // leave NULs), or left so by an earlier version; or a whole file
        // whose encoding begins with a NUL.
        Torn,
        // Not marked, naming the copy: whole, as it was just before a write
        // changed it or just after the write made it whole.
        Named,
    };
    State state = State::None;
    // The copy the file names (Unfinished, Named).
    std::filesystem::path copy;
    // Where the whole content a Named file's trailer follows ends (which is
    // all an XML reader needs to read); where the start of a trailer begins
    // that a power cut cut short before the file was marked (the previous
    // content is whole before it); the file's size otherwise.
    size_t content_end = 0;
};

// What a file's content tells of a write in place that did not end.
UnfinishedWrite unfinished_write(std::string_view content);

}  // namespace settings_io
