/*
 * Imports comments from a project file into the open project, matching each element to an object
 * by its uid. The fixture builds a project with one story that already holds Bob's comment
 * "known", then records a state, so each test starts from a single known comment.
 * add_comments_from_file copies only comments: other texts in the file, such as a verb, are
 * ignored, and a comment whose uid names no object is dropped. It reports how many comments it
 * added, and an import that adds any records one undo state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/user_story.h"
#include "tests/core/io/io_test.h"

namespace {

class CommentImport : public io_testing::IoTest {
protected:
    CommentImport() {
        project = new Project("MyProject", "ProjectDescription");
        story = project->add_user_story("open", "remotely", "gate", "", false);
        story->add_comment("Bob", "known");
        project->add_uid_state(story);
    }
    // Builds one comment element; an empty author or content still writes its tags.
    static std::string comment(const std::string& author, const std::string& content) {
        return "<comment><author>" + author + "</author><content>" + content + "</content></comment>";
    }
    Project* project;
    UserStory* story;
};

TEST_F(CommentImport, AddsNewCommentsOnceAndOneUndoState) {
    // Bob's "known" already exists and OPT_missing names no object, so 4 of the 6 comments come
    // in: Ann's, both copies of Cy's, and the one without an author.
    put_file("comments.xml",
             project_file("<PRJ><uid>" + project->get_uid() + "</uid><comments>" + comment("Ann", "on the project") +
                          "</comments></PRJ><USY><uid>" + story->get_uid() + "</uid><verb>ignored</verb><comments>" +
                          comment("Bob", "known") + comment("Cy", "twice") + comment("Cy", "twice") +
                          "<comment><content>no author</content></comment></comments></USY>"
                          "<OPT><uid>OPT_missing</uid><comments>" + comment("Di", "lost") + "</comments></OPT>"));
    // Taken before the import, so the check below proves a single state for the whole import.
    const size_t states = project->get_state_count();
    EXPECT_EQ(project->add_comments_from_file(documents(), "comments.xml"),
              "4 Comments have been added from the file.");
    EXPECT_EQ(project->get_comments(), std::vector<std::string>{"on the project"});
    EXPECT_EQ(story->get_comments(), (std::vector<std::string>{"known", "twice", "twice", "no author"}));
    EXPECT_EQ(story->get_authors(), (std::vector<std::string>{"Bob", "Cy", "Cy", "Test User"}));
    EXPECT_EQ(story->get_verb_cap()->get_verb(), "open");
    EXPECT_EQ(project->get_state_count(), states + 1);

    // Now every comment in the file matches one on its object, including both copies of Cy's, so
    // nothing is added and no state is recorded.
    EXPECT_EQ(project->add_comments_from_file(documents(), "comments.xml"),
              "0 Comments have been added from the file.");
    EXPECT_EQ(story->get_comments_size(), 4u);
    EXPECT_EQ(project->get_state_count(), states + 1);

    // Undoing that one state removes the project's comment again.
    project->goto_previous_state();
    EXPECT_EQ(GCC::RP->get_comments_size(), 0u);
}

// Authors and contents of blanks or line breaks come in as written and are
// known on the next import; a list of comments that holds only a line break
// holds no comment.
TEST_F(CommentImport, BlankAuthorsAndContentsComeInAsWritten) {
    // Comments pile up on the story across rounds, so the checks look only at its last two.
    for (const std::string blank : {" ", "\n", "  \t "}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        // The project's comment list holds only a line break, so it brings no comment and the
        // project's count stays 0.
        const std::string on_project = "<PRJ><uid>" + project->get_uid() + "</uid><comments>\n</comments></PRJ>";
        const std::string on_story = "<USY><uid>" + story->get_uid() + "</uid><comments>" + comment(blank, blank) +
                                     comment("Ann", blank) + "</comments></USY>";
        put_file("comments.xml", project_file(on_project + on_story));
        EXPECT_EQ(project->add_comments_from_file(documents(), "comments.xml"),
                  "2 Comments have been added from the file.");
        const size_t added = story->get_comments_size();
        EXPECT_EQ(std::vector<std::string>(story->get_authors().end() - 2, story->get_authors().end()),
                  (std::vector<std::string>{blank, "Ann"}));
        EXPECT_EQ(std::vector<std::string>(story->get_comments().end() - 2, story->get_comments().end()),
                  (std::vector<std::string>{blank, blank}));
        EXPECT_EQ(project->add_comments_from_file(documents(), "comments.xml"),
                  "0 Comments have been added from the file.");
        EXPECT_EQ(story->get_comments_size(), added);
        EXPECT_EQ(project->get_comments_size(), 0u);
    }
}

TEST_F(CommentImport, UnreadableFileChangesNothing) {
    // Cut-off XML fails to parse, and the import reports it without a message box.
    put_file("broken.xml", "<ROOT><USY>");
    EXPECT_EQ(project->add_comments_from_file(documents(), "broken.xml"),
              "Parse error when reading file: " + path_of("broken.xml"));
    EXPECT_EQ(story->get_comments_size(), 1u);
    EXPECT_EQ(project->get_filename(), "Morvanta_project.xml");
    EXPECT_TRUE(fake().messages.empty());
}

}  // namespace
