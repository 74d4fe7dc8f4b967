#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Puts the interface into the user's language for the whole run: made once at start-up, before
// the first window, since the widgets take their texts as they are built.
namespace tessarine::InterfaceTranslations {

// The language the interface is to be read in: the Settings choice when it names one of the
// available languages, else the first of the system's preferences that one serves, else
// English (InterfaceLanguage::resolve on QLocale::system().uiLanguages()).
QString startupLanguage(const std::optional<QString> &choice);

// Installs on the application the translations of `code` (an InterfaceLanguage code): the
// interface's own, built into the program, and Qt's (the standard buttons and dialogs) from Qt's
// translations folder where the system has them; the default QLocale becomes the language's
// (InterfaceLanguage::locale), so numbers, dates and sizes read as in that language. English
// installs none. Returns the files that could not be loaded (Qt's own are optional and never
// listed). Needs a QCoreApplication.
QStringList install(const QString &code);

// The language last installed: "en" until install() is called.
QString installedLanguage();

// The resource path of the interface's translation for `code`: ":/translations/tessarine_de.qm".
QString resourcePath(const QString &code);

} // namespace tessarine::InterfaceTranslations
