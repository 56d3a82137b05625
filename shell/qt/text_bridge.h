// The window's one crossing between the roster's CP932 text and Qt's Unicode
// strings. Everything the window shows from the grids goes through here.
#pragma once

#include <QString>
#include <string>

namespace rotab {

QString ToQString(const std::string& cp932);
std::string ToCp932(const QString& text);

// A path as the platform layer spells it (UTF-8 bytes on this platform).
QString PathToQString(const std::string& path);

}  // namespace rotab
