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
        {"a trailer cut short", "<ROOT/>\n" + settings_io::unfinished_trailer("/p (saved).xml").substr(0, 60),
         State::None, "", std::string::npos},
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

}  // namespace
