#include "core/settings/unfinished_write.h"

#include <algorithm>
#include <charconv>

namespace settings_io {
namespace {

// Our files hold no comments, nor can their texts hold "<!--" (a "<" in a
// text is escaped), so the trailer cannot be met by chance.
constexpr std::string_view trailer_start =
    "<!-- Morvanta: a write in place of this file did not end; its whole new content is in: ";
constexpr std::string_view trailer_end = " -->\n";
// The trailer as earlier versions wrote it: between NULs, past a hole.
constexpr char earlier_start_text[] = "\0Morvanta: a write in place did not end; its whole content is in: ";
constexpr std::string_view earlier_start(earlier_start_text, sizeof earlier_start_text - 1);
// The trailer ends the file; a path is at most a few thousand bytes, three
// each when escaped.
constexpr size_t longest_trailer = 16 << 10;

// A comment may not hold "--", nor every byte a path may: those are written
// as %XX, and so is "%" itself.
bool escaped(unsigned char byte) { return byte == '%' || byte == '-' || byte < 0x20 || byte >= 0x7f; }

std::string escape(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : path) {
        if (!escaped(byte)) {
            text += static_cast<char>(byte);
            continue;
        }
        text += '%';
        text += hex[byte >> 4];
        text += hex[byte & 0xf];
    }
    return text;
}

// The path back from its escaped form; "" when it is not one.
std::string unescape(std::string_view text) {
    std::string path;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        unsigned byte = 0;
        if (i + 2 >= text.size() ||
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr != text.data() + i + 3)
            return {};
        path += static_cast<char>(byte);
        i += 2;
    }
    return path;
}

// The copy a trailer at the end of content names; "" when there is none.
std::filesystem::path named_copy(std::string_view content) {
    const std::string_view tail = content.substr(content.size() - std::min(content.size(), longest_trailer));
    if (tail.ends_with(trailer_end)) {
        const size_t start = tail.rfind(trailer_start);
        if (start != std::string_view::npos) {
            const size_t from = start + trailer_start.size();
            return unescape(tail.substr(from, tail.size() - trailer_end.size() - from));
        }
    }
    if (tail.ends_with('\0')) {
        const size_t start = tail.rfind(earlier_start);
        if (start != std::string_view::npos) {
            const std::string_view rest = tail.substr(start + earlier_start.size());
            return std::string(rest.substr(0, rest.find('\0')));
        }
    }
    return {};
}

}  // namespace

std::string unfinished_trailer(const std::filesystem::path& copy) {
    return std::string(trailer_start) + escape(copy.string()) + std::string(trailer_end);
}

UnfinishedWrite unfinished_write(std::string_view content) {
    UnfinishedWrite found;
    found.copy = named_copy(content);
    const bool marked = !content.empty() && content.front() == unfinished_mark;
    using State = UnfinishedWrite::State;
    found.state = marked ? (found.copy.empty() ? State::Torn : State::Unfinished)
                         : (found.copy.empty() ? State::None : State::Named);
    return found;
}

}  // namespace settings_io
