#pragma once

class QKeyEvent;

namespace toolkit {

// Return, or the keypad's Enter, without a modifier the user holds: the key
// that confirms. The keypad's keys carry Qt::KeypadModifier, which is none.
bool is_plain_enter(const QKeyEvent& event);

}  // namespace toolkit
