#include "services/interfacetranslations.h"

#include "model/coreguard.h"
#include "model/interfacelanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace tessarine::InterfaceTranslations {

namespace {

// One interface language a process: the widgets take their texts as they are made.
QString &installed()
{
    static QString code = u"en"_s;
    return code;
}

} // namespace

QString installedLanguage()
{
    return installed();
}

QString startupLanguage(const std::optional<QString> &choice)
{
    return InterfaceLanguage::resolve(choice.value_or(QString()), QLocale::system().uiLanguages());
}

QString resourcePath(const QString &code)
{
    return u":/translations/tessarine_"_s + code + u".qm"_s;
}

QStringList install(const QString &code)
{
    QLocale::setDefault(InterfaceLanguage::locale(code, QLocale::system()));
    if (!InterfaceLanguage::available().contains(code))
        return {};
    installed() = code;
    // English's plural forms are installed with the application (englishplurals.cpp).
    if (code == u"en"_s)
        return {};
    QStringList failed;
    auto *own = new QTranslator(QCoreApplication::instance());
    if (own->load(resourcePath(code)))
        QCoreApplication::installTranslator(own);
    else
        failed.append(resourcePath(code));
    // Debian's qt6-translations-l10n; without it the standard buttons stay English.
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale(code), u"qtbase"_s, u"_"_s,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return failed;
}

} // namespace tessarine::InterfaceTranslations
