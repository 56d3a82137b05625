// Application-wide settings the window relies on: one widget style on every
// desktop, the toolkit's own dialogs in Japanese, and Japanese fallbacks for
// the window's font faces, which are Windows faces that Linux desktops
// seldom have.
#pragma once

namespace rotab {

// Before the QApplication exists: fixed pixels, no scaling by screen density.
void PrepareApplicationEnvironment();

// After the QApplication exists.
void ConfigureApplication();

// The toolkit's own dialogs (print, preview, page set-up, file) in
// Japanese: false when no translation file was found, and they stay in
// English. Part of ConfigureApplication.
bool LoadToolkitTranslation();

}  // namespace rotab
