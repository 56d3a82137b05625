// Qt's key events as Windows virtual-key codes, which the window model's key
// table reads.
#pragma once

class QKeyEvent;

namespace rotab {

// The key's place, not the character that Shift gives it. 0xFF for a key
// the table does not hold.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace rotab
