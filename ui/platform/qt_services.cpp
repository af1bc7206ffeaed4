/*
 * Provides the platform services on Qt: messages through the application's message box, clipboard
 * text, opening links on the desktop, and the writable standard folders. url_of decides whether a
 * target is a link or a local path, and folder turns a standard location into a cleaned path.
 * install_qt_services hands one instance to platform::install.
 */
#include "ui/platform/qt_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

#include "ui/glue/text_conversion.h"
#include "ui/toolkit/message_box.h"

namespace ui_platform {
namespace {

// A web or mail link as it stands; anything else is a file path or a file URL.
QUrl url_of(const std::string& target) {
    const QString text = glue::to_ui(target);
    // Strict parsing makes malformed text an invalid URL instead of repairing it, so such text is
    // taken as a file path.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only these four schemes count as links; "C:/data/a.txt" parses with scheme "c" and so
    // becomes a local file URL.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                          scheme == QLatin1String("mailto") || scheme == QLatin1String("file")))
        return url;
    return QUrl::fromLocalFile(text);
}

std::string folder(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    // "" when Qt knows no writable location of this kind.
    if (path.isEmpty()) return {};
    return QDir::cleanPath(path).toStdString();
}

}  // namespace

void QtServices::show_message(platform::MessageKind kind, const std::string& caption, const std::string& text) {
    using Kind = toolkit::AppMessageBox::Kind;
    // Every kind other than Error and Warning shows as Information.
    const Kind box = kind == platform::MessageKind::Error     ? Kind::Error
                     : kind == platform::MessageKind::Warning ? Kind::WarningNotice
                                                              : Kind::Information;
    toolkit::show_message_box(box, glue::to_ui(text), glue::to_ui(caption));
}

void QtServices::set_clipboard_text(const std::string& utf8) {
    QGuiApplication::clipboard()->setText(glue::to_ui(utf8));
}

std::string QtServices::clipboard_text() { return QGuiApplication::clipboard()->text().toStdString(); }

std::string QtServices::open_link(const std::string& target) {
    const QUrl url = url_of(target);
    // Returns the reason as text on failure, and an empty string when the desktop accepted the
    // link.
    if (!url.isValid()) return "the link is not a valid address.";
    if (!QDesktopServices::openUrl(url)) return "the desktop could not open the link.";
    return {};
}

std::string QtServices::documents_folder() { return folder(QStandardPaths::DocumentsLocation); }

std::string QtServices::config_folder() { return folder(QStandardPaths::GenericConfigLocation); }

void install_qt_services() { platform::install(std::make_unique<QtServices>()); }

}  // namespace ui_platform
