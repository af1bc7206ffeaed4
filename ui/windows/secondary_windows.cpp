/*
 * Fills a MainWindow::SecondaryWindows set of callbacks and hands it to the main window. The
 * callbacks open the comment popup, the related-objects window, the hide/show chooser and the
 * modal viewers. It also registers commands for the two reviews, the object explanation and the
 * two information texts. Lambdas that capture the main window keep a raw pointer to it, so that
 * window must outlive them. Each viewer is connected to the main window's signals before it is
 * shown.
 */
#include "ui/windows/secondary_windows.h"

#include "core/constants/gcc.h"
#include "core/model/mandate.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "ui/dialogs/dialog_seam.h"
#include "ui/glue/screen_placement.h"
#include "ui/main_window/main_window.h"
#include "ui/theme/texts.h"
#include "ui/toolkit/message_box.h"
#include "ui/windows/box_view.h"
#include "ui/windows/comment_popup.h"
#include "ui/windows/hide_show_dialog.h"
#include "ui/windows/information_window.h"
#include "ui/windows/object_explain_window.h"
#include "ui/windows/origin_tree_window.h"
#include "ui/windows/related_objects_window.h"
#include "ui/windows/review_windows.h"
#include "ui/windows/search_results_window.h"

namespace windows {
namespace {

// While it is open, a viewer draws itself again after every rebuild of the
// main window's page, and its boxes read again the objects whose boxes alone
// changed.
template <typename Viewer>
void follow_main_window(MainWindow& main, Viewer& viewer) {
    // pageRebuilt drives the viewer's refresh slot, while objectsChanged goes to each BoxView
    // child found at connection time; BoxViews created later are not connected.
    QObject::connect(&main, &MainWindow::pageRebuilt, &viewer, &Viewer::refresh);
    // The `template` keyword is needed because findChildren is a member template called on a
    // dependent type.
    for (BoxView* view : viewer.template findChildren<BoxView*>())
        QObject::connect(&main, &MainWindow::objectsChanged, view, &BoxView::refill);
}

// Connects before the modal run so rebuilds during it reach the viewer, and returns the result of
// dialogs::run_modal.
template <typename Viewer>
int run_viewer(MainWindow& main, Viewer& viewer) {
    follow_main_window(main, viewer);
    return dialogs::run_modal(viewer);
}

void review_int_reqs(MainWindow& main) {
    // Without GCC::RP there is nothing to review, so the helper returns silently.
    if (!GCC::RP) return;
    std::vector<std::string> uids;
    for (const Option* option : GCC::RP->get_options_that_need_int_req()) uids.push_back(option->get_uid());
    // An empty list shows a message instead of opening an empty review.
    if (uids.empty())
        toolkit::show_info(QStringLiteral("There are no Options that\nlack an Integration Requirement."));
    else
        main.show_int_req_review(uids, glue::screen_pos(0.1, 0.1));
}

void review_evidence(MainWindow& main) {
    if (!GCC::RP) return;
    // The review is keyed by the mandate's uid; with no mandate an error message is shown instead.
    if (const Mandate* mandate = GCC::RP->get_mandate())
        main.show_evidence_review(mandate->get_uid(), glue::screen_pos(0.1, 0.1));
    else
        toolkit::show_error(QStringLiteral("No Mandate can be found in the Project."));
}

}  // namespace

void install(MainWindow& window) {
    MainWindow* main = &window;
    MainWindow::SecondaryWindows secondary;
    secondary.comment_popup = [](const std::string& uid, const QPoint& at) { CommentPopup::open(uid, at); };
    secondary.related_objects = [main](const std::string& uid, const QPoint& at) {
        // A uid that resolves to no node opens nothing. This window is heap-allocated, parented to
        // main and shown non-modally, unlike the stack-held viewers below.
        if (!GCC::RP || !GCC::RP->_get_pointer_to_node_with_uid(uid)) return;
        auto* related = new RelatedObjectsWindow(uid, at, main);
        follow_main_window(*main, *related);
        related->show();
    };
    secondary.hide_show = [](const std::vector<std::string>& uids, const QPoint& at) {
        choose_shown_candidates(uids, at);
    };
    secondary.search_results = [main](const std::string& text, const std::vector<std::string>& uids,
                                      const std::vector<size_t>& types, const QPoint& at) {
        // The viewer lives on the stack only for the modal run; the callback returns true only
        // when Select accepted it.
        SearchResultsWindow viewer(text, uids, types, at, main);
        return run_viewer(*main, viewer) == QDialog::Accepted;
    };
    secondary.int_req_review = [main](const std::vector<std::string>& uids, const QPoint& at) {
        IntReqReviewWindow viewer(uids, at, main);
        // The run result of the review and origin-tree viewers is not used.
        run_viewer(*main, viewer);
    };
    secondary.evidence_review = [main](const std::string& uid, const QPoint& at) {
        EvidenceReviewWindow viewer(uid, at, main);
        run_viewer(*main, viewer);
    };
    secondary.origin_tree = [main](const std::string& uid, const QPoint& at) {
        OriginTreeWindow viewer(uid, at, main);
        run_viewer(*main, viewer);
    };
    window.install_secondary_windows(std::move(secondary));
    // Each command lambda captures main and calls into the helpers above when the command fires.
    window.install_command(Command::ReviewIntReqs, [main] { review_int_reqs(*main); });
    window.install_command(Command::ReviewEvidence, [main] { review_evidence(*main); });
    window.install_command(Command::Explain, [main] { show_object_explanation(main); });
    window.install_command(Command::About, [main] {
        show_information(QStringLiteral("About Morvanta"), gcm::about_text(), main);
    });
    window.install_command(Command::Privacy, [main] {
        show_information(QStringLiteral("Morvanta Privacy Policy"), gcm::privacy_policy_text(), main);
    });
}

}  // namespace windows
