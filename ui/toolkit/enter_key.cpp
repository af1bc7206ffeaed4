/*
 * Decides whether a key event is an unmodified Return or Enter, ignoring only the keypad flag.
 */
#include "ui/toolkit/enter_key.h"

#include <QKeyEvent>

namespace toolkit {

bool is_plain_enter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace toolkit
