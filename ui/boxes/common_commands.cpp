/*
 * Builds the common tail of a box's context menu and implements the commands behind it.
 * add_common_items adds one item per command, and each item holds its own copy of the
 * BoxCommandContext. When chosen, a command here resolves its node through c.node() and returns if
 * the object is gone; it resolves it again after any modal dialog, whose loop may remove it. Model
 * changes are recorded as undo states on the project GCC::RP, after which the main window is asked
 * to rebuild the tree, the page, or just the changed objects. conditional_update and show_changed
 * are the shared endings for edits made in a box's own dialog.
 */
#include "ui/boxes/common_commands.h"

#include <QDialog>
#include <QMenu>
#include <algorithm>

#include "core/constants/gcc.h"
#include "core/model/deletion_dry_run.h"
#include "core/model/deletion_record.h"
#include "core/model/project.h"
#include "ui/boxes/box_commands.h"
#include "ui/boxes/box_menu.h"
#include "ui/boxes/delete_warning.h"
#include "ui/boxes/object_box.h"
#include "ui/boxes/reference_commands.h"
#include "ui/dialogs/dialog_seam.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/dialogs/input_text_box_dialog.h"
#include "ui/glue/screen_placement.h"
#include "ui/glue/text_conversion.h"
#include "ui/glue/text_measure.h"
#include "ui/main_window/main_window_services.h"
#include "ui/theme/captions.h"
#include "ui/theme/fonts.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/message_box.h"

namespace boxes {
namespace {

namespace caption = gcm::box;

bool contains(const std::vector<std::string>& uids, const std::string& uid) {
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

void copy_object(const BoxCommandContext& c) {
    if (Node* node = c.node()) node->copy_uid();
}

void paste_object(const BoxCommandContext& c) {
    Node* node = c.node();
    MainWindowServices* window = main_window();
    // The model records the undo state of what it pasted.
    if (!node || !node->paste_uid()) return;
    // Nothing is rebuilt when paste_uid reports that nothing was pasted.
    window->request_tree_rebuild();
    window->request_page_rebuild(true);
}

// Selecting through a box is an undoable step of the project (the tree's own
// clicks are not). Selecting what is selected, or deselecting what is not,
// changes nothing and records nothing.
void change_selection(const BoxCommandContext& c, bool select) {
    Node* node = c.node();
    MainWindowServices* window = main_window();
    // The test reads the window's selection: selecting a uid already in it, or deselecting one not
    // in it, makes the comparison true and returns.
    if (!node || contains(window->selected_uids(), c.uid()) == select) return;
    // A copy of the project's selection set is changed and written back before add_uid_state
    // records the project node, so the recorded step holds the new selection.
    auto chosen = GCC::RP->get_sel_uids();
    if (select) {
        window->add_to_selection(c.uid());
        chosen.insert(c.uid());
    } else {
        window->deselect_uid(c.uid());
        chosen.erase(c.uid());
    }
    GCC::RP->set_sel_uid_set(std::move(chosen));
    GCC::RP->add_uid_state(GCC::RP);
    window->update_undo_redo_buttons();
    window->request_page_rebuild(true);
}

void select_in_tree(const BoxCommandContext& c) { change_selection(c, true); }
void deselect_in_tree(const BoxCommandContext& c) { change_selection(c, false); }

void delete_object(const BoxCommandContext& c) {
    Node* node = c.node();
    if (!node) return;
    if (node->is_prj()) {
        toolkit::show_error(QStringLiteral("Never delete a Project Node."));
        return;
    }
    // Asked whenever the deletion takes anything along.
    const std::string warning = delete_warning_text(dry_run_deletion(*node));
    // The deletion goes ahead only when there is no warning text or the user answers Ok.
    if (!warning.empty() && toolkit::show_warning(glue::to_ui(warning)) != toolkit::Answer::Ok) return;
    // The warning's dialog loop may have removed the object, so it is resolved again.
    node = c.node();
    if (!node) return;

    MainWindowServices* window = main_window();
    Project& project = *GCC::RP;
    // A copy, so deselect_uid can change the window's selection while this list is walked.
    const std::vector<std::string> selected = window->selected_uids();
    // Created before the delete and handed to add_deletion_state after it, so it spans the
    // deletion.
    DeletionRecord record;
    delete node;
    // The box no longer has an object to show; a context without a box skips this.
    if (c.box) c.box->setVisible(false);
    // The selection keeps what survived.
    for (const std::string& uid : selected)
        if (!project._get_pointer_to_node_with_uid(uid)) window->deselect_uid(uid);
    auto chosen = project.get_sel_uids();
    // The project's own selection set is trimmed the same way, dropping every uid that no longer
    // resolves to a node.
    std::erase_if(chosen, [&](const std::string& uid) { return !project._get_pointer_to_node_with_uid(uid); });
    project.set_sel_uid_set(std::move(chosen));
    project.add_deletion_state(record);
    window->request_tree_rebuild();
    window->request_page_rebuild(true);
}

void edit_tooltip(const BoxCommandContext& c) {
    Node* node = c.node();
    if (!node) return;
    const QString label = QStringLiteral("Modify the text that appears when hovering the mouse over the object:");
    QString measured = label;
    const int f = gcm::app_font_height();
    // Wide enough for the label or for 30% of the screen width, whichever is more, plus four font
    // heights; with font height 16, label width 500 and a 1920 px screen, that is max(500, 576) +
    // 64 = 640, and the box is 15 × 16 = 240 high.
    const int width = std::max(glue::text_width(measured, gcm::app_font(), 0), glue::screen_size(0.3, 0.0).width()) + 4 * f;
    dialogs::InputTextBoxDialog dialog(QStringLiteral("Modify ToolTip Text").toStdString(), glue::to_model(label),
                                       node->get_tooltip_txt(), c.dialog_position, false, width, 15 * f);
    if (dialogs::run_modal(dialog) != QDialog::Accepted) return;
    // Resolved again after the modal loop, which may have removed the object.
    node = c.node();
    if (!node) return;
    // An empty text brings back the default tooltip.
    std::string text = dialog.result_text();
    // Carriage returns are dropped, so "a\r\nb" compares with the stored text as "a\nb".
    std::erase(text, '\r');
    if (text.empty()) text = GCC::default_ttt;
    // An unchanged text records no undo state and marks nothing unsaved.
    if (text == node->get_tooltip_txt()) return;
    node->set_tooltip_txt(text);
    GCC::RP->add_uid_state(node);
    MainWindowServices* window = main_window();
    window->set_saved(false);
    window->update_undo_redo_buttons();
    show_changed({node});
}

void show_related_objects(const BoxCommandContext& c) {
    if (c.node()) main_window()->show_related_objects(c.uid(), c.dialog_position);
}

// The alternatives of a stacked box that still exist, in the stack's order.
std::vector<Node*> live_alternatives(const BoxCommandContext& c) {
    std::vector<Node*> alternatives;
    for (const std::string& uid : c.description.alternatives)
        if (Node* n = resolve(uid)) alternatives.push_back(n);
    return alternatives;
}

// The option shown on a stack is chosen among the stack's options; the one
// on top (entry 0) is preset, and choosing it changes nothing.
void choose_shown_option(const BoxCommandContext& c, const std::vector<Node*>& options) {
    std::vector<std::string> texts;
    std::vector<std::string> uids;
    for (const Node* o : options) {
        texts.push_back(o->get_short_txt(0));
        uids.push_back(o->get_uid());
    }
    // The top comes from the description, not from the live options; when it is gone, the preset
    // falls back to entry 0. The caller passes at least two options, so texts.front() exists.
    const std::string& top = c.description.alternatives.front();
    const auto preset = std::find(uids.begin(), uids.end(), top);
    const auto dialog = dialogs::InputDialog::one_choice_row(c.dialog_position, "Select Shown Option",
                                                             "Select which Option must be shown:", texts.front(), texts);
    dialog->combo_box(0)->set_selected_index(preset == uids.end() ? 0 : static_cast<int>(preset - uids.begin()));
    if (dialogs::run_modal(*dialog) != QDialog::Accepted) return;
    const int chosen = dialog->result_combo_index(0);
    // A cancelled or out-of-range index, or choosing the top itself, leaves everything as it is.
    if (chosen < 0 || chosen >= static_cast<int>(uids.size()) || uids[static_cast<size_t>(chosen)] == top) return;
    // Both the box's object and the chosen option must still exist after the dialog.
    if (!c.node() || !resolve(uids[static_cast<size_t>(chosen)])) return;
    auto& shown = GCC::RP->get_shown_uids();
    // Every option of the stack leaves the shown set before the chosen one is added, so exactly
    // one of them is marked shown.
    for (const std::string& uid : uids) shown.erase(uid);
    shown.insert(uids[static_cast<size_t>(chosen)]);
    GCC::RP->add_uid_state(GCC::RP);
    main_window()->request_tree_rebuild();
    main_window()->request_page_rebuild(true);
}

void hide_or_show(const BoxCommandContext& c) {
    if (!c.node() || c.description.alternatives.empty()) return;
    const std::vector<Node*> alternatives = live_alternatives(c);
    // With fewer than two surviving alternatives there is nothing to choose between.
    if (alternatives.size() < 2) return;
    // Option stacks choose in place; any other kind hands the surviving uids to the main window's
    // hide/show dialog.
    if (c.description.kind == page_geometry::NodeKind::Option) {
        choose_shown_option(c, alternatives);
        return;
    }
    std::vector<std::string> uids;
    for (const Node* n : alternatives) uids.push_back(n->get_uid());
    main_window()->show_hide_nodes(uids, c.dialog_position);
}

}  // namespace

void add_common_items(QMenu& menu, const BoxCommandContext& context, Node& node) {
    // Each item keeps a copy of the context, so it stays valid after this builder returns.
    const auto item = [&menu, &context](const gcm::Caption& text, void (*command)(const BoxCommandContext&)) {
        add_item(menu, text, [context, command] { command(context); });
    };
    add_separator(menu);
    // Linking is offered only when the project already has references to link to.
    if (GCC::RP && !GCC::RP->get_references().empty()) item(caption::link_reference, link_reference);
    item(caption::add_reference, add_reference);
    // Opening, editing and removing references appear only when this node has some.
    if (!references_of(node).empty()) {
        item(caption::open_reference, open_reference);
        item(caption::edit_references, edit_references);
        item(caption::remove_reference, remove_reference);
    }
    add_separator(menu);
    item(caption::copy_uid, copy_object);
    item(caption::paste_uid, paste_object);
    item(caption::select_obj, select_in_tree);
    item(caption::deselect_obj, deselect_in_tree);
    // The project node is left out here, and delete_object refuses it as well.
    if (!node.is_prj()) item(caption::delete_obj, delete_object);
    item(caption::modify_tooltip, edit_tooltip);
    item(caption::show_related, show_related_objects);
    if (context.description.hide_show_command) {
        add_separator(menu);
        item(caption::hide_show_nodes, hide_or_show);
    }
}

void conditional_update(const BoxCommandContext& context, bool changed, bool structural, const NodeList& nodes) {
    // Nothing is recorded or redrawn when the object is gone or neither flag is set.
    if (!context.node() || (!changed && !structural)) return;
    GCC::RP->add_uids_state(nodes);
    main_window()->request_tree_rebuild();
    // A structural change redraws the whole page; otherwise only the given nodes are redrawn in
    // place.
    if (structural)
        main_window()->request_page_rebuild(true);
    else
        show_changed(nodes);
}

void show_changed(const NodeList& nodes) {
    MainWindowServices* window = main_window();
    // Without a main window there are no views to update.
    if (!window) return;
    std::vector<std::string> uids;
    for (const Node* node : nodes) uids.push_back(node->get_uid());
    window->show_changed_objects(uids);
}

}  // namespace boxes
