#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/files/recovery_cadence.h"
#include "ui/files/recovery_writer.h"
#include "ui/files/session_marker.h"

class MainWindow;

// Keeps a recovery copy of unsaved work before any crash, for the crashes no
// handler survives (a segmentation fault, an abort, a kill): shortly after
// the work changes, the current state is written beside the project under the
// crash handler's recovery name (in the Documents folder, else the program's
// configuration folder, when the project's folder cannot take it or has no
// room left; the user is told once, with each folder's reason, when no folder
// can), and the session's marker names it. Saving,
// replacing or closing the project removes the copy, as does a normal end.
// At the next start, the copies of sessions that ended without that are
// named to the user.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // session_folders hold the running instances' markers: this instance's
    // goes to the first that can hold it, crashed sessions are taken from
    // all. write_file writes each copy (tests make it fail).
    RecoveryKeeper(MainWindow& window, const std::vector<std::filesystem::path>& session_folders,
                   recovery::RecoveryWriter::FileWriter write_file = recovery::RecoveryWriter::replace_file);
    ~RecoveryKeeper() override;

    // Error boxes naming the copies of earlier sessions that crashed.
    void tell_about_crashed_sessions();
    // The crash handler told the user of its own copy: this session's copy
    // and marker have nothing more to tell.
    void forget_session();

private:
    void saved_state_shown(bool saved);
    void schedule();
    void take_copy();
    void tell_no_copy(const std::vector<std::string>& refusals);
    void discard_copy();

    recovery::RecoveryCadence cadence_;
    QTimer timer_;
    std::vector<std::string> crashed_copies_;
    std::unique_ptr<recovery::SessionMarker> marker_;
    recovery::RecoveryWriter writer_;
    // The recovery name beside the project that the current work's copy is
    // kept for (the writer puts it there or in another folder, under that
    // name or with a number). Its time prefix is that of its first copy.
    std::string named_;
    std::string time_prefix_;
    bool told_no_copy_ = false;
};

namespace recovery {

// The folders of the session markers, in order: the program's own
// configuration folder's, then a hidden folder in the Documents folder (where
// recovery copies fall back to as well), for when the configuration folder
// cannot hold them: a file stands in its place, or the user may not write there.
std::vector<std::filesystem::path> session_folders();

// Starts keeping recovery copies for the program's window and, once the
// event loop runs, tells the user about crashed sessions.
std::unique_ptr<RecoveryKeeper> keep_recovery_copies(MainWindow& window);

}  // namespace recovery
