#include "shell/qt/text_bridge.h"

#include "platform/cp932.h"

namespace rotab {

QString ToQString(const std::string& cp932) {
  return QString::fromStdString(platform::Cp932ToUtf8(cp932));
}

std::string ToCp932(const QString& text) { return platform::Utf8ToCp932(text.toStdString()); }

QString PathToQString(const std::string& path) { return QString::fromLocal8Bit(path); }

}  // namespace rotab
