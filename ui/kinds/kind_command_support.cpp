/*
 * Gives the first-layer box commands three shared helpers: a menu item that calls a plain function
 * with a copy of the box context, the refresh after an object's own text changed, and
 * ReferenceRows, which appends reference rows to an edit dialog's lists and later writes the
 * answers back. ReferenceRows keeps only the reference id and the index of its first row.
 * write_back looks the reference up again in the project's table and does nothing unless the
 * object still has that single reference.
 */
#include "ui/kinds/kind_command_support.h"

#include <QMenu>

#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "ui/boxes/box_commands.h"
#include "ui/boxes/box_menu.h"
#include "ui/boxes/common_commands.h"
#include "ui/boxes/reference_commands.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/main_window/main_window_services.h"

namespace kinds {
namespace {

// The id of the object's one reference the project's table holds, if it has exactly one.
std::optional<uint64_t> only_reference_id(const Node& node) {
    const std::vector<size_t> positions = boxes::references_of(node);
    // Zero references or several give no id, so a ReferenceRows built on such an object stays
    // inert.
    if (positions.size() != 1) return std::nullopt;
    return node.get_ref_ids()[positions.front()];
}

}  // namespace

void add_command(QMenu& menu, const gcm::Caption& caption, const BoxCommandContext& context, BoxCommand command) {
    // The context is captured by value, so the item still holds it after the caller's context is
    // gone.
    boxes::add_item(menu, caption, [context, command] { command(context); });
}

void refresh_own_text(const BoxCommandContext& context) {
    MainWindowServices* window = main_window();
    if (!window) return;
    window->request_tree_rebuild();
    window->set_saved(false);
    if (Node* node = context.node()) boxes::show_changed({node});
}

ReferenceRows::ReferenceRows(const Node& node, std::vector<std::string>& prompts, std::vector<std::string>& defaults,
                             std::vector<std::vector<std::string>>& choices) {
    // Taken before the rows are appended, so the rows start at the old list size; after two
    // prompts they are rows 2 to 5.
    const int first = static_cast<int>(prompts.size());
    // When no rows were added, id_ stays empty and write_back does nothing.
    if (!boxes::add_reference_inputs(node, prompts, defaults, choices)) return;
    id_ = only_reference_id(node);
    first_row_ = first;
}

void ReferenceRows::write_back(Node& node, const dialogs::InputDialog& dialog) const {
    // Also skipped with no project open, or when the object's single reference is no longer the
    // one named here.
    if (!id_ || !GCC::RP || only_reference_id(node) != id_) return;
    boxes::fill_reference_inputs(node, GCC::RP->get_reference(*id_), dialog.result_std_string(first_row_),
                                 dialog.result_std_string(first_row_ + 1), dialog.result_std_string(first_row_ + 2),
                                 dialog.result_std_string(first_row_ + 3));
}

}  // namespace kinds
