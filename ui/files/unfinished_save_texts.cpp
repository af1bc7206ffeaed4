/*
 * Builds the texts the error boxes show when a file holds the trace of a save that did not end: a
 * file with only part of a save, a torn file that names no copy, a whole file a stopped save left,
 * and a file another instance is saving right now. Every path goes through shown, and
 * possible_copies adds the copies found beside the file, in the order kept.found gives them, each
 * with its local write time.
 */
#include "ui/files/unfinished_save_texts.h"

#include "core/text/number_format.h"

namespace file_commands::texts {
namespace {

std::string two_digits(int value) { return MyStrF::_intToStringWithLength(value, 2); }

// Local time, as "2026-12-13 10:05:07".
std::string local_time(std::time_t time) {
    std::tm local{};
    // localtime_r returns null when the time cannot be converted, and the text then says "an
    // unknown time" rather than printing garbage fields.
    if (!::localtime_r(&time, &local)) return "an unknown time";
    // tm_year counts from 1900 and tm_mon from 0, hence the additions; for example tm_mon 0 is
    // printed as month "01".
    return MyStrF::_intToStringWithLength(local.tm_year + 1900, 4) + "-" + two_digits(local.tm_mon + 1) + "-" +
           two_digits(local.tm_mday) + " " + two_digits(local.tm_hour) + ":" + two_digits(local.tm_min) + ":" +
           two_digits(local.tm_sec);
}

// A path as a box shows it: a byte that is no text (a line break, a tab) as
// \xHH, so that a name, which a file from anywhere may give, cannot break
// the box's lines or pass for its words.
std::string shown(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        // Only control bytes and DEL are escaped: a line break, byte 0x0A, has high nibble 0 and
        // low nibble A and becomes \x0A. Bytes from 0x80 up pass unchanged, so UTF-8 names stay
        // readable.
        if (byte < 0x20 || byte == 0x7f)
            text += std::string("\\x") + hex[byte >> 4] + hex[byte & 0xf];
        else
            text += c;
    }
    return text;
}

// What stands where a file names its copy, when it is none.
const std::string not_a_copy =
    "\nbut what stands there is no copy (it is not a regular file of its own: a pipe, a device, a folder, a link or "
    "this file itself), and it was left alone.";

const std::string where_copies_go =
    "Where a save of a file did not end, the whole project it was writing was kept beside the name it was saved by, "
    "as that name with \" (saved)\" added (e.g. \"plan (saved).xml\").";

std::string possible_copies(const settings_io::KeptCopies& kept) {
    // With no copies found the part is empty, so the callers append nothing.
    if (kept.found.empty()) return {};
    std::string text =
        "\n\nThese files lie beside this file under names such copies get, the newest first. Each may be a copy an "
        "earlier save of this file kept, or a file of someone's own: nothing tells whether one holds the work of the "
        "save that did not end.";
    for (const settings_io::FoundCopy& copy : kept.found)
        text += "\n" + shown(copy.path) + " (last written " + local_time(copy.written) + ")";
    return text + "\nOpen them to see what they hold before you save one under this file's name.";
}

}  // namespace

std::string unfinished_save(const std::filesystem::path& file, const std::filesystem::path& named,
                            const settings_io::KeptCopies& kept) {
    const std::string note = "A save of this file did not end:\n" + shown(file) +
                             "\nholds only part of that save, so it was not opened.\n\n";
    // When the named copy is kept, the user is pointed straight at it and no other copies are
    // listed.
    if (kept.at_named == settings_io::NamedCopy::Kept)
        return note + "The whole project that save was writing is in:\n" + shown(named) +
               "\nOpen it and save it under this file's name.";
    // NotACopy picks not_a_copy. Every other value that is not Kept reads as the copy having gone.
    const std::string gone = kept.at_named == settings_io::NamedCopy::NotACopy
                                 ? not_a_copy
                                 : "\nwhich is no longer there: it may have been moved or removed.";
    return note + "The whole project that save was writing was kept as:\n" + shown(named) + gone +
           possible_copies(kept);
}

std::string torn_file(const std::filesystem::path& file, const settings_io::KeptCopies& kept) {
    const std::string note = "This file cannot be read:\n" + shown(file) +
                             "\nbegins as a file a save did not finish, but names no copy of that save. It may be "
                             "damaged (a power failure can leave a file of NUL bytes), so it was not opened.";
    // With no copies found, it explains where such copies would lie instead of listing them.
    return note + (kept.found.empty() ? "\n\n" + where_copies_go : possible_copies(kept));
}

std::string stopped_save(const std::filesystem::path& file, const std::filesystem::path& named,
                         settings_io::NamedCopy at_named) {
    const std::string note = "A save of this file was stopped just before it changed the file, or just after it had "
                             "written it whole:\n" +
                             shown(file) + "\nholds a whole project, which was opened.\n\n";
    // Here only Gone reads as the copy having gone, and any other value that is not Kept picks
    // not_a_copy. This is the reverse of unfinished_save's default.
    if (at_named != settings_io::NamedCopy::Kept)
        return note + "The whole project that save was writing was kept as:\n" + shown(named) +
               (at_named == settings_io::NamedCopy::Gone ? "\nwhich is no longer there." : not_a_copy);
    return note + "The whole project that save was writing is in:\n" + shown(named) +
           "\nIf the project opened is not that one, open the copy and save it under this file's name.";
}

std::string being_saved(const std::filesystem::path& file) {
    // No copies are named, as the save is still running and the file itself will be whole once it
    // ends.
    return "This file is being saved by the Morvanta that holds it:\n" + shown(file) +
           "\nholds only part of that save at this moment, so it was not opened. Open it again once that save has "
           "ended.";
}

}  // namespace file_commands::texts
