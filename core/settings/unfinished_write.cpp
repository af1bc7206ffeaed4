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
// A path is at most a few thousand bytes, three each when escaped.
constexpr size_t longest_earlier_trailer = 16 << 10;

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
    const size_t after_mark = content.rfind(text_after_mark);
    if (after_mark == std::string_view::npos || after_mark < text_start.size() + 2) return std::nullopt;
    const size_t text_at = after_mark - 2 - text_start.size();
    const std::optional<char> mark = unescaped_byte(content.substr(after_mark - 3, 3));
    if (!mark || content.substr(text_at, text_start.size()) != text_start) return std::nullopt;
    Trailer trailer{copy_named_from(content, after_mark + text_after_mark.size()), *mark,
                    opening_before(content, text_at)};
    if (trailer.copy.empty()) return std::nullopt;
    return trailer;
}

// The trailer the previous version wrote, its opening and text together.
std::optional<Trailer> read_previous_trailer(std::string_view content) {
    if (!content.ends_with(text_end)) return std::nullopt;
    const size_t start = content.rfind(previous_start);
    if (start == std::string_view::npos) return std::nullopt;
    Trailer trailer{copy_named_from(content, start + previous_start.size()), unfinished_mark, start};
    if (trailer.copy.empty()) return std::nullopt;
    return trailer;
}

// The trailer earlier versions wrote, which names the copy between NULs.
std::optional<Trailer> read_earlier_trailer(std::string_view content) {
    if (!content.ends_with('\0')) return std::nullopt;
    const size_t from = content.size() - std::min(content.size(), longest_earlier_trailer);
    const size_t start = content.rfind(earlier_start);
    if (start == std::string_view::npos || start < from) return std::nullopt;
    const std::string_view rest = content.substr(start + earlier_start.size());
    const std::string_view copy = rest.substr(0, rest.find('\0'));
    if (copy.empty()) return std::nullopt;
    return Trailer{std::string(copy), unfinished_mark, start};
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
        return found;
    }
    found.copy = trailer->copy;
    found.state = marked ? State::Unfinished : State::Named;
    if (!marked) found.content_end = trailer->content_end;
    return found;
}

}  // namespace settings_io
