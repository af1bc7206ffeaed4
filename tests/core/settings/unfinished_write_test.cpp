// What a file tells of a write in place of it that did not end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings/unfinished_write.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;
using settings_io::UnfinishedTrailer;
using settings_io::UnfinishedWrite;
using State = UnfinishedWrite::State;

class UnfinishedWriteTest : public testing_support::PlatformTest {
protected:
    // Whether xmllint takes content for a well-formed document.
    bool well_formed(const std::string& content) {
        const fs::path file = fs::path(fake().documents) / "checked.xml";
        std::ofstream(file, std::ios::binary) << content;
        return std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str()) == 0;
    }
};

// The trailer names any path a copy may have, a comment's own "--" and
// bytes that are no text included, and a whole file it stands after stays a
// well-formed document for every XML reader; marked, the file is unfinished.
TEST_F(UnfinishedWriteTest, TheTrailerNamesAnyCopyAndLeavesAWholeFileWellFormed) {
    const std::string whole = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n\t<PRJ/>\n</ROOT>\n";
    for (const std::string copy : {"/home/ann/plan (saved).xml", "/home/ann/my--plans-/plan (saved 2).xml",
                                   "/tmp/100% -> done/plan (saved).xml", "/tmp/line\nbreak\x01/\xc3\xa9t\xe9/p.xml"}) {
        SCOPED_TRACE(copy);
        const std::string named = whole + settings_io::unfinished_trailer(copy);
        const UnfinishedWrite read = settings_io::unfinished_write(named);
        EXPECT_EQ(read.state, State::Named);
        EXPECT_EQ(read.copy, copy);
        EXPECT_TRUE(well_formed(named));
        const UnfinishedWrite marked = settings_io::unfinished_write(settings_io::unfinished_mark + named.substr(1));
        EXPECT_EQ(marked.state, State::Unfinished);
        EXPECT_EQ(marked.copy, copy);
    }
}

// Only a file that names its copy counts as a write's: a file that begins
// with the mark but names none is torn (or in an encoding that begins with a
// NUL); a whole file's content ends where its trailer's opening begins, so
// that a file in UTF-16, whose first byte is a NUL and whose mark is another
// byte, reads whole; the trailers earlier versions wrote are still read.
TEST_F(UnfinishedWriteTest, OnlyAFileThatNamesItsCopyIsAWritesOwn) {
    const std::string earlier =
        std::string(1, '\0') +
        "Morvanta: a write in place did not end; its whole content is in: /home/ann/p (saved).xml" +
        std::string(1, '\0');
    const std::string previous =
        "<!-- Morvanta: a write in place of this file did not end; its whole new content is in: /home/ann/p "
        "(saved).xml -->\n";
    const std::string utf16(std::string("\0<\0R\0/\0>", 8));
    const std::string utf16_trailer =
        settings_io::unfinished_trailer("/home/ann/p (saved).xml", settings_io::mark_between('\0', '<'));
    const struct {
        const char* name;
        std::string content;
        State state;
        const char* copy;
        size_t content_end;  // npos: the whole content
    } cases[] = {
        {"a whole file", "<ROOT/>\n", State::None, "", std::string::npos},
        {"empty", "", State::None, "", std::string::npos},
        {"NUL bytes", std::string(64, '\0'), State::Torn, "", std::string::npos},
        {"UTF-16, big-endian", utf16, State::Torn, "", std::string::npos},
        {"UTF-16, big-endian, naming its copy", utf16 + utf16_trailer, State::Named, "/home/ann/p (saved).xml", 8},
        {"UTF-16, big-endian, marked", "\x01" + utf16.substr(1) + utf16_trailer, State::Unfinished,
         "/home/ann/p (saved).xml", std::string::npos},
        {"a comment left open that is no trailer", "<ROOT/>\n<!-- a note", State::None, "", std::string::npos},
        {"marked, as the previous version left it", std::string(1, '\0') + "ROOT/>\n" + previous, State::Unfinished,
         "/home/ann/p (saved).xml", std::string::npos},
        {"whole, as the previous version left it", "<ROOT/>\n" + previous, State::Named, "/home/ann/p (saved).xml", 8},
        {"marked, as an earlier version left it", std::string(1, '\0') + "ROOT/>\n" + earlier, State::Unfinished,
         "/home/ann/p (saved).xml", std::string::npos},
        {"whole, as an earlier version left it", "<ROOT/>\n" + std::string(8, '\0') + earlier, State::Named,
         "/home/ann/p (saved).xml", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UnfinishedWrite read = settings_io::unfinished_write(c.content);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.copy, fs::path(c.copy));
        EXPECT_EQ(read.content_end, c.content_end == std::string::npos ? c.content.size() : c.content_end);
    }
}

// A power cut before a file is marked can leave its trailer's write cut
// short anywhere, what did not land missing or NULs where the file had grown:
// the file is read up to where that trailer begins, which is where its whole
// previous content ends.
TEST_F(UnfinishedWriteTest, ATrailerCutShortIsNotRead) {
    const std::string whole = "<?xml version=\"1.0\"?>\n<ROOT/>\n";
    const UnfinishedTrailer trailer("/home/ann/my plans/p (saved).xml", settings_io::unfinished_mark, 600);
    const std::string written = trailer.after(whole.size());
    const std::string utf16(std::string("\0<\0R\0/\0>", 8));
    const std::string nuls(300, '\0');
    for (size_t landed = 1; landed < written.size(); ++landed) {
        SCOPED_TRACE(written.substr(0, landed));
        for (const std::string& rest : {std::string(), nuls}) {
            const UnfinishedWrite read = settings_io::unfinished_write(whole + written.substr(0, landed) + rest);
            EXPECT_EQ(read.state, State::None);
            EXPECT_EQ(read.content_end, whole.size());
        }
        const UnfinishedWrite in_utf16 = settings_io::unfinished_write(utf16 + written.substr(0, landed));
        EXPECT_EQ(in_utf16.state, State::Torn);
        EXPECT_EQ(in_utf16.content_end, utf16.size());
    }
}

// A project file comes from anywhere: only a trailer a save could have
// written counts. A mark no save chooses (a well-formed project's own first
// byte), a copy named by a relative path, or a trailer's text farther from
// the file's end than any trailer's reaches, names no copy.
TEST_F(UnfinishedWriteTest, OnlyATrailerASaveWritesCounts) {
    const std::string whole = "<ROOT/>\n";
    const std::string marked = std::string(1, '\0') + "ROOT/>\n";
    const struct {
        const char* name;
        std::string content;
        State state;
    } cases[] = {
        {"a mark that is the file's own first byte", whole + settings_io::unfinished_trailer("/etc/passwd", '<'),
         State::None},
        {"a mark that is a letter", "a" + whole + settings_io::unfinished_trailer("/etc/passwd", 'a'), State::None},
        {"a relative path, whole", whole + settings_io::unfinished_trailer("plan (saved).xml"), State::None},
        {"a relative path, marked", marked + settings_io::unfinished_trailer("plan (saved).xml"), State::Torn},
        {"a relative path, as the previous version wrote it",
         whole + "<!-- Morvanta: a write in place of this file did not end; its whole new content is in: p.xml -->\n",
         State::None},
        {"a path longer than any", whole + settings_io::unfinished_trailer("/" + std::string(20000, 'a')), State::None},
        {"a path longer than any, marked", marked + settings_io::unfinished_trailer("/" + std::string(20000, 'a')),
         State::Torn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UnfinishedWrite read = settings_io::unfinished_write(c.content);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.copy, fs::path());
        EXPECT_EQ(read.content_end, c.content.size());
    }
}

}  // namespace
