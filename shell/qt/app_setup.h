// Application-wide settings the window relies on: one widget style on every
// desktop, and Japanese fallbacks for the window's font faces, which are
// Windows faces that Linux desktops seldom have.
#pragma once

namespace rotab {

// Before the QApplication exists: fixed pixels, no scaling by screen density.
void PrepareApplicationEnvironment();

// After the QApplication exists.
void ConfigureApplication();

}  // namespace rotab
