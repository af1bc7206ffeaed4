#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/argument.h"
#include "core/model/design_problem.h"
#include "core/model/evidence.h"
#include "core/model/mandate.h"
#include "core/model/option.h"
#include "core/model/process_state.h"
#include "core/model/project.h"
#include "core/model/requirement.h"
#include "core/model/user_story.h"
#include "tests/core/io/io_test.h"
#include "tests/support/core/built_without_states.h"

namespace {

using testing_support::read_file;

// A text of blanks or line breaks given to every free text of a project, and
// what each reads back from the saved file (line ends are saved as "\n").
struct Blank {
    std::string text;
    std::string read;
};
const std::vector<Blank> blanks{{" ", " "}, {"\n", "\n"}, {"  \t ", "  \t "}, {"\r\n", "\n"}, {"", ""}};

struct Uids {
    std::string story, mandate, requirement, option, evidence;
    uint64_t reference;
};

constexpr uint32_t length = 2;  // the standard quantity type

// One free text of the project file (names, unit symbols and target phrases
// of quantity types are never blank); an empty one is not written, and some
// read back as something else then.
struct Field {
    std::string name;
    std::function<std::string()> read;
    std::string when_empty = "";
};

class BlankTexts : public io_testing::IoTest {
protected:
    // A new current project whose every free text is text.
    static Uids build(const std::string& text) {
        reset_process_state();
        auto* project = new Project("MyProject", "ProjectDescription");
        project->set_name(text);
        project->set_description(text);
        UserStory* story = project->add_user_story(text, text, text, text, false);
        story->set_tooltip_txt(text);
        story->add_comment(text, text);
        const uint64_t reference = story->add_reference_to_node(text, text, text, "Report");
        Mandate* mandate = story->add_mandate(text, 1, false);
        Requirement* requirement = mandate->add_q_requirement(text, text, length, 2.0, 0, 3, 100);
        Option* option = requirement->add_designproblem()->add_child_option(text, false);
        Evidence* evidence =
            option->add_child_argument(requirement, true)->add_child_evidence(5, text, text, length, 2.0, 0, 3, text);
        evidence->set_subject(text, true);
        return {story->get_uid(),  mandate->get_uid(),  requirement->get_uid(),
                option->get_uid(), evidence->get_uid(), reference};
    }

    std::vector<Field> fields(const Uids& uids) {
        const auto story = [this, uids] { return object<UserStory>(uids.story); };
        const auto requirement = [this, uids] { return object<Requirement>(uids.requirement); };
        const auto evidence = [this, uids] { return object<Evidence>(uids.evidence); };
        const auto reference = [uids] { return GCC::RP->get_reference(uids.reference); };
        return {
            // Replaced only by a name that is not empty; a project keeps a name.
            {"project name", [] { return GCC::RP->get_name(); }, "Own name"},
            {"project description", [] { return GCC::RP->get_description(); }},
            {"story subject", [=] { return story()->get_subject(); }},
            {"story verb", [=] { return story()->get_verb_cap()->get_verb(); }},
            {"story capability", [=] { return story()->get_verb_cap()->get_capability(); }},
            {"story description", [=] { return story()->get_description(); }},
            {"tooltip", [=] { return story()->get_tooltip_txt(); }},
            // A comment made without author has the current user's name.
            {"comment author", [=] { return story()->get_authors().at(0); }, "Test User"},
            {"comment content", [=] { return story()->get_comments().at(0); }},
            {"mandate remark", [this, uids] { return object<Mandate>(uids.mandate)->get_remark(); }},
            {"requirement verb", [=] { return requirement()->get_verb_cap()->get_verb(); }},
            {"requirement capability", [=] { return requirement()->get_verb_cap()->get_capability(); }},
            {"option subject", [this, uids] { return object(uids.option)->get_subject(); }},
            {"evidence verb", [=] { return evidence()->get_verb_cap()->get_verb(); }},
            {"evidence capability", [=] { return evidence()->get_verb_cap()->get_capability(); }},
            {"evidence subject", [=] { return evidence()->get_subject(); }},
            {"evidence tooltip", [=] { return evidence()->get_tooltip_txt(); }},
            {"reference name", [=] { return reference()->name(); }},
            {"reference description", [=] { return reference()->description(); }},
            {"reference link", [=] { return reference()->link(); }},
        };
    }

    // Opens the file into a new project and checks every text; saved again,
    // the project gives the file back byte for byte, but for the name that an
    // empty one left to the opening project.
    void expect_kept(const std::string& file, const Blank& blank, const Uids& uids) {
        delete GCC::RP;
        auto* reopened = new Project("Own name", "Own description");
        ASSERT_EQ(reopened->add_from_file(documents(), file), "");
        for (const Field& field : fields(uids))
            EXPECT_EQ(field.read(), blank.text.empty() ? field.when_empty : blank.read) << field.name;
        std::string expected = read_file(path_of(file));
        if (blank.text.empty()) {
            // An emptied description leaves its element, empty.
            const size_t description = expected.find("\t\t<description />\n");
            ASSERT_NE(description, std::string::npos);
            expected.insert(description, "\t\t<name>Own name</name>\n");
        }
        ASSERT_EQ(reopened->write(documents(), "again.xml"), "");
        EXPECT_EQ(read_file(path_of("again.xml")), expected);
    }
};

TEST_F(BlankTexts, SaveOpenAndSaveAgainKeepEveryText) {
    testing_support::BuiltWithoutStates built_without_states;
    for (const Blank& blank : blanks) {
        SCOPED_TRACE(testing::PrintToString(blank.text));
        const Uids uids = build(blank.text);
        ASSERT_EQ(GCC::RP->write(documents(), "saved.xml"), "");
        expect_kept("saved.xml", blank, uids);
    }
}

TEST_F(BlankTexts, TheCrashHandlersCopyKeepsEveryText) {
    testing_support::BuiltWithoutStates built_without_states;
    for (const Blank& blank : blanks) {
        SCOPED_TRACE(testing::PrintToString(blank.text));
        const Uids uids = build(blank.text);
        GCC::RP->add_full_state();
        // The box names the copy: "...has been saved in:\n<folder>/<name>\n\n".
        const std::string told = GCC::RP->save_recovery_file();
        const std::string folder = documents() + "/";
        const size_t start = told.find("saved in:\n" + folder);
        ASSERT_NE(start, std::string::npos) << told;
        const size_t name = start + std::string("saved in:\n").size() + folder.size();
        expect_kept(told.substr(name, told.find('\n', name) - name), blank, uids);
    }
}

}  // namespace
