/*
 * Connects the canvas to page painting. install makes the canvas bring kept boxes up to date
 * before drawing, marks the boxes of changed objects stale, and gives the window a page updater
 * that paints each page into the PageScene kept on its scene. paint_page lays the page out from
 * the first selected object, writes the V-diagram's shown choices into the project, narrows the
 * tree selection to what the layout names, and shows the result. current_validation_tabpage_option
 * runs the same kind of query for the Validation page alone.
 */
#include "ui/pages/page_painter.h"

#include <QGraphicsScene>

#include "core/constants/gcc.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "ui/boxes/box_commands.h"
#include "ui/geometry/pages.h"
#include "ui/main_window/canvas_view.h"
#include "ui/main_window/main_window.h"
#include "ui/pages/canvas_font.h"
#include "ui/pages/page_scene.h"

namespace pages {
namespace {

page_geometry::TabPage geometry_page(TabPage page) {
    using G = page_geometry::TabPage;
    switch (page) {
        case TabPage::Project: return G::Project;
        case TabPage::Problems: return G::Problems;
        case TabPage::Options: return G::Options;
        case TabPage::Validation: return G::Validation;
        case TabPage::Requirements: return G::Requirements;
        case TabPage::VDiagram: return G::VDiagram;
    }
    // Reached only for a value outside the listed enumerators.
    return G::Project;
}

Node* first_selected(const MainWindowServices& window) { return boxes::resolve(window.first_selected_uid()); }

// The tree selects only the object, unless it does already (a selection that
// changes would otherwise be announced on every rebuild).
void select_only(MainWindowServices& window, const std::string& uid) {
    // Example: with {a, b} selected and uid a, the vectors differ and the selection narrows to
    // {a}; with {a} already selected nothing is called, so no selectionChanged and no redraw
    // follow.
    if (window.selected_uids() != std::vector<std::string>{uid}) window.select_uid(uid);
}

// The page's items, kept with the scene that shows them (each page of the
// canvas has a scene of its own) and forgotten with it.
class KeptPage : public QObject {
public:
    // Parenting to the scene makes Qt delete this object, and its PageScene, together with the
    // scene.
    explicit KeptPage(QGraphicsScene& scene) : QObject(&scene), items(scene) {}
    PageScene items;
};

PageScene& page_scene_of(QGraphicsScene& scene) {
    // The first call for a scene makes a KeptPage; later calls find it among the scene's children
    // and return the same PageScene, so items survive from one rebuild to the next.
    for (QObject* child : scene.children())
        if (auto* kept = dynamic_cast<KeptPage*>(child)) return kept->items;
    return (new KeptPage(scene))->items;
}

}  // namespace

void install(MainWindow& window) {
    CanvasView* canvas = window.canvas();
    // Before any part of the canvas is drawn, the kept boxes in that part read their objects
    // again.
    canvas->set_before_drawing(bring_boxes_up_to_date);
    // The hidden pages read everything again when they are shown.
    QObject::connect(&window, &MainWindow::objectsChanged, canvas, [canvas](const std::vector<std::string>& uids) {
        // Only the scene now on the canvas is marked; its boxes show the new content when next
        // drawn.
        page_scene_of(*canvas->scene()).mark_stale(uids);
    });
    window.install_page_updater(
        [](TabPage page, QGraphicsScene& scene) { return paint_page(page, page_scene_of(scene)); });
}

QPointF paint_page(TabPage page, PageScene& scene) {
    MainWindowServices* window = main_window();
    // Without a project or a window, the page's items are released and its extent is the origin.
    if (!GCC::RP || !window) {
        scene.clear();
        return {};
    }
    const page_geometry::PageGeometry geometry =
        page_geometry::layout_page(geometry_page(page), first_selected(*window), canvas_font());
    if (page == TabPage::VDiagram) page_geometry::record_shown_choices(*GCC::RP, geometry);
    // select_only leaves the selection alone when it is already that object, so repainting does
    // not keep announcing a change.
    if (geometry.tree_selection) select_only(*window, *geometry.tree_selection);
    scene.show(geometry);
    // The far corner is the page's extent: a corner at (800, 600) returns QPointF(800, 600).
    const page_geometry::Point corner = geometry.far_corner();
    return QPointF(corner.x, corner.y);
}

std::string current_validation_tabpage_option() {
    MainWindowServices* window = main_window();
    // Empty when there is no project, no window, or another page is active.
    if (!GCC::RP || !window || window->active_page() != TabPage::Validation) return {};
    const page_geometry::ValidationOption shown = page_geometry::validation_page_option(first_selected(*window));
    if (shown.tree_selection) select_only(*window, *shown.tree_selection);
    // Empty when the layout shows no option.
    return shown.option ? shown.option->get_uid() : std::string();
}

}  // namespace pages
