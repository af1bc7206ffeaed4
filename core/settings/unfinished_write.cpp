#include "core/settings/unfinished_write.h"

#include <algorithm>
#include <charconv>

namespace settings_io {
namespace {

// The trailer's opening; our files hold no comments, nor can their texts
// hold "<!--" (a "<" in a text is escaped).
constexpr std::string_view opening = "<!--";
// Its text: the mark as %XX, then the copy's path. The path is escaped so
// that it holds no "-": the last " - " of a file is its trailer's.
constexpr std::string_view text_start =
    "Morvanta: a write in place of this file has not ended while it begins with the byte %";
constexpr std::string_view text_after_mark = " - its whole new content is in: ";
constexpr std::string_view text_end = " -->\n";
// The trailer as the previous version wrote it, the mark a NUL.
constexpr std::string_view previous_start =
    "<!-- Morvanta: a write in place of this file did not end; its whole new content is in: ";
// The trailer as earlier versions wrote it: between NULs, past a hole.
constexpr char earlier_start_text[] = "\0Morvanta: a write in place did not end; its whole content is in: ";
constexpr std::string_view earlier_start(earlier_start_text, sizeof earlier_start_text - 1);
// A path is at most a few thousand bytes, three each when escaped: a
// trailer's text is looked for only in the file's last bytes that can hold
// it, however large the file.
constexpr size_t longest_escaped_path = 3 * 4096;
constexpr size_t longest_text = text_start.size() + 2 + text_after_mark.size() + longest_escaped_path + text_end.size();
constexpr size_t longest_previous_trailer = previous_start.size() + longest_escaped_path + text_end.size();
constexpr size_t longest_earlier_trailer = 16 << 10;
// A save chooses its mark among the first bytes, skipping those the two
// contents begin with (mark_between): no file a save wrote begins with any
// other, and a file whose trailer names another mark was not left by a save.
constexpr char last_mark = '\x02';

// A comment may not hold "--", nor every byte a path may: those are written
// as %XX, and so is "%" itself.
bool escaped(unsigned char byte) { return byte == '%' || byte == '-' || byte < 0x20 || byte >= 0x7f; }

// The byte as two hexadecimal digits.
std::string hex_digits(unsigned char byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    return {hex[byte >> 4], hex[byte & 0xf]};
}

std::string escape(const std::string& path) {
    std::string text;
    for (const unsigned char byte : path) text += escaped(byte) ? "%" + hex_digits(byte) : std::string(1, byte);
    return text;
}

// The byte %XX at the start of text stands for; nothing when it is none.
std::optional<char> unescaped_byte(std::string_view text) {
    unsigned byte = 0;
    if (text.size() < 3 || text[0] != '%' ||
        std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr != text.data() + 3)
        return std::nullopt;
    return static_cast<char>(byte);
}

// The path back from its escaped form; "" when it is not one.
std::string unescape(std::string_view text) {
    std::string path;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        const std::optional<char> byte = unescaped_byte(text.substr(i));
        if (!byte) return {};
        path += *byte;
        i += 2;
    }
    return path;
}

// What a trailer tells: the copy, the mark, where the content before it ends
// (nowhere when its opening is not there, as while a write moves it).
struct Trailer {
    std::string copy;
    char mark = unfinished_mark;
    size_t content_end = std::string_view::npos;
};

// Only a trailer a save could have written counts: a project file comes from
// anywhere, and one that names a mark no save chooses, or a copy by a path
// that depends on where the reader runs, must not point its user anywhere.
std::optional<Trailer> from_a_save(Trailer trailer) {
    if (!trailer.copy.starts_with('/') || static_cast<unsigned char>(trailer.mark) > last_mark) return std::nullopt;
    return trailer;
}

// Where the last what of content starts, looked for only among its last
// within bytes; npos when it is not there.
size_t last_within(std::string_view content, std::string_view what, size_t within) {
    const size_t from = content.size() - std::min(content.size(), within);
    const size_t at = content.substr(from).rfind(what);
    return at == std::string_view::npos ? at : from + at;
}

// Where the opening before the text at text_at starts, blanks between.
size_t opening_before(std::string_view content, size_t text_at) {
    const size_t last = content.find_last_not_of(' ', text_at - 1);
    if (last == text_at - 1 || last == std::string_view::npos || last + 1 < opening.size())
        return std::string_view::npos;
    const size_t start = last + 1 - opening.size();
    return content.substr(start, opening.size()) == opening ? start : std::string_view::npos;
}

// The copy named from path_at up to the end of the trailer that ends content.
std::string copy_named_from(std::string_view content, size_t path_at) {
    return unescape(content.substr(path_at, content.size() - text_end.size() - path_at));
}

// The trailer that ends content, as this version writes it.
std::optional<Trailer> read_trailer(std::string_view content) {
    if (!content.ends_with(text_end)) return std::nullopt;
    const size_t after_mark = last_within(content, text_after_mark, longest_text);
    if (after_mark == std::string_view::npos || after_mark < text_start.size() + 2) return std::nullopt;
    const size_t text_at = after_mark - 2 - text_start.size();
    const std::optional<char> mark = unescaped_byte(content.substr(after_mark - 3, 3));
    if (!mark || content.substr(text_at, text_start.size()) != text_start) return std::nullopt;
    return from_a_save(
        {copy_named_from(content, after_mark + text_after_mark.size()), *mark, opening_before(content, text_at)});
}

// The trailer the previous version wrote, its opening and text together.
std::optional<Trailer> read_previous_trailer(std::string_view content) {
    if (!content.ends_with(text_end)) return std::nullopt;
    const size_t start = last_within(content, previous_start, longest_previous_trailer);
    if (start == std::string_view::npos) return std::nullopt;
    return from_a_save({copy_named_from(content, start + previous_start.size()), unfinished_mark, start});
}

// The trailer earlier versions wrote, which names the copy between NULs.
std::optional<Trailer> read_earlier_trailer(std::string_view content) {
    if (!content.ends_with('\0')) return std::nullopt;
    const size_t start = last_within(content, earlier_start, longest_earlier_trailer);
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view rest = content.substr(start + earlier_start.size());
    return from_a_save({std::string(rest.substr(0, rest.find('\0'))), unfinished_mark, start});
}

// How text goes on where a part of a trailer's text is expected.
enum class Part {
    Differs,  // it holds something else
    Ends,     // it ends within the part
    Follows,  // the whole part is there (and taken from text)
};
Part take(std::string_view& text, std::string_view part) {
    const size_t length = std::min(text.size(), part.size());
    if (text.substr(0, length) != part.substr(0, length)) return Part::Differs;
    text.remove_prefix(length);
    return length == part.size() ? Part::Follows : Part::Ends;
}

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Whether text is an escaped path, perhaps cut short.
bool escaped_path_start(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (escaped(byte)) return false;
            continue;
        }
        for (size_t digit = i + 1; digit < std::min(text.size(), i + 3); ++digit)
            if (!hex_digit(text[digit])) return false;
        i += 2;
    }
    return true;
}

// Whether text is a trailer's text cut short: what a power cut can leave of
// its write.
bool cut_text(std::string_view text) {
    Part part = take(text, text_start);
    if (part != Part::Follows) return part == Part::Ends;
    for (int digit = 0; digit < 2; ++digit, text.remove_prefix(1)) {
        if (text.empty()) return true;
        if (!hex_digit(text.front())) return false;
    }
    part = take(text, text_after_mark);
    if (part != Part::Follows) return part == Part::Ends;
    // An escaped path holds no "-": the first one begins the text's end.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return escaped_path_start(text);
    if (dash == 0 || text[dash - 1] != ' ' || !escaped_path_start(text.substr(0, dash - 1))) return false;
    text.remove_prefix(dash - 1);
    return take(text, text_end) == Part::Ends;
}

// Where a trailer begins whose write a power cut cut short, when a file ends
// in one: its opening (perhaps only the start of it), then blanks and the
// start of its text, cut anywhere; then, where the file had grown to hold
// what did not land, NULs. npos when the file ends otherwise.
size_t cut_trailer_at(std::string_view content) {
    const size_t last = content.find_last_not_of('\0');
    const std::string_view landed = content.substr(0, last == std::string_view::npos ? 0 : last + 1);
    // Only a whole text ends in a line break, as every file a save wrote does.
    if (landed.ends_with('\n')) return std::string_view::npos;
    // The start of its text, where any landed, follows a blank.
    size_t blanks_end = landed.size();
    for (size_t at = landed.size() - std::min(landed.size(), longest_text); at < landed.size(); ++at) {
        if (at > 0 && landed[at - 1] == ' ' && landed[at] == text_start.front() && cut_text(landed.substr(at))) {
            blanks_end = at;
            break;
        }
    }
    const size_t before_blanks = landed.find_last_not_of(' ', blanks_end == 0 ? 0 : blanks_end - 1);
    const size_t opening_end = before_blanks == std::string_view::npos ? 0 : before_blanks + 1;
    if (opening_end < blanks_end || blanks_end < landed.size()) {
        // Blanks or text landed: so did the whole opening before them.
        return landed.substr(0, opening_end).ends_with(opening) ? opening_end - opening.size() : std::string_view::npos;
    }
    for (size_t length = opening.size(); length > 0; --length)
        if (landed.ends_with(opening.substr(0, length))) return landed.size() - length;
    return std::string_view::npos;
}

}  // namespace

char mark_between(std::optional<char> old_first, char new_first) {
    char mark = unfinished_mark;
    while (mark == new_first || (old_first && mark == *old_first)) ++mark;
    return mark;
}

UnfinishedTrailer::UnfinishedTrailer(const std::filesystem::path& copy, char mark, size_t text_at)
    : text_(std::string(text_start) + hex_digits(static_cast<unsigned char>(mark)) + std::string(text_after_mark) +
            escape(copy.string()) + std::string(text_end)),
      text_at_(text_at) {}

std::string UnfinishedTrailer::opening_after(size_t end) const {
    return std::string(opening) + std::string(text_at_ - end - opening.size(), ' ');
}

std::string unfinished_trailer(const std::filesystem::path& copy, char mark) {
    return UnfinishedTrailer(copy, mark, UnfinishedTrailer::shortest_opening).after(0);
}

UnfinishedWrite unfinished_write(std::string_view content) {
    UnfinishedWrite found;
    found.content_end = content.size();
    std::optional<Trailer> trailer = read_trailer(content);
    if (!trailer) trailer = read_previous_trailer(content);
    if (!trailer) trailer = read_earlier_trailer(content);
    using State = UnfinishedWrite::State;
    const bool marked = trailer && content.front() == trailer->mark;
    // A whole file's trailer has its opening: it follows the content.
    if (!marked && trailer && trailer->content_end == std::string_view::npos) trailer.reset();
    if (!trailer) {
        found.state = !content.empty() && content.front() == '\0' ? State::Torn : State::None;
        // Cut short before the file was marked: the content before it is whole.
        if (const size_t cut = cut_trailer_at(content); cut != std::string_view::npos) found.content_end = cut;
        return found;
    }
    found.copy = trailer->copy;
    found.state = marked ? State::Unfinished : State::Named;
    if (!marked) found.content_end = trailer->content_end;
    return found;
}

}  // namespace settings_io
