#include "shell/qt/app_setup.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QStyleFactory>
#include <QTranslator>

namespace rotab {

void PrepareApplicationEnvironment() {
  // The layout is in fixed pixels, like the grids' cell sizes.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_SCALE_FACTOR", "1");
}

bool LoadToolkitTranslation() {
  // Japanese whatever the desktop's language: the window speaks nothing else.
  // Millimetres in the page set-up, Japanese names of paper sizes.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  static QTranslator translator;
  if (!translator.isEmpty()) return true;
  const QString name = QStringLiteral("qtbase_ja");
  // The package carries the file beside the program; a build run in place
  // finds the system's.
  const QStringList folders = {
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
      QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  for (const QString& folder : folders) {
    if (translator.load(name, folder)) return QCoreApplication::installTranslator(&translator);
  }
  return false;
}

void ConfigureApplication() {
  LoadToolkitTranslation();
  QApplication::setApplicationName(QStringLiteral("rotab"));
  // No display name: Qt would append it to every window title, the message
  // boxes' included, which must read exactly as captioned.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(style);

  // The window names its faces as a Windows desktop has them; elsewhere they
  // fall back to an installed Japanese face (Debian: fonts-ipafont-gothic).
  const QStringList proportional = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                    QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")};
  const QStringList fixed = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                             QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")};
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"), proportional);
  QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), proportional);
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"), fixed);
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), proportional);
  QFont::insertSubstitutions(QStringLiteral("Georgia"),
                             QStringList{QStringLiteral("IPAPMincho")} + proportional);
}

}  // namespace rotab
