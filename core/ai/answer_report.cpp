/*
 * Turns the problems met while using an AI answer into messages for the user, and builds quoted
 * labels for records. problem_lines puts each collected problem on its own "- " line, and both
 * messages end with those lines. show_nothing_added always shows an information message with the
 * given reason. show_if_any shows a warning only when at least one problem was collected.
 */
#include "core/ai/answer_report.h"

#include "core/platform/platform.h"

namespace MyAI {

std::string AnswerReport::problem_lines() const {
    std::string lines;
    for (const std::string& problem : problems) lines += "\n- " + problem;
    return lines;
}

void AnswerReport::show_nothing_added(const std::string& reason) const {
    platform::services().show_message(platform::MessageKind::Information, "Information",
                                      "Nothing was added from the AI answer: " + reason + problem_lines());
}

void AnswerReport::show_if_any() const {
    if (problems.empty()) return;
    platform::services().show_message(platform::MessageKind::Warning, "Warning",
                                      "Parts of the AI answer could not be used as they stood:" + problem_lines() +
                                          "\n\nCtrl+Z removes what the paste added.");
}

// For kind "Requirement", verb "lift" and capability "box" this gives "Requirement 'lift box'";
// when either word is empty the space is dropped, so an empty verb gives "Requirement 'box'".
std::string record_label(const std::string& kind, const std::string& verb, const std::string& capability) {
    std::string words = verb;
    if (!verb.empty() && !capability.empty()) words += " ";
    return kind + " '" + words + capability + "'";
}

}  // namespace MyAI
