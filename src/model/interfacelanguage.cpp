/*
 * Picks one of three interface languages and a matching locale. resolve takes an available choice
 * first, then walks the preferences through served, which reduces a locale name to a code or to
 * nothing. locale uses served again to decide whether the system's regional formats fit the
 * language. A new language needs its code in available, served, nativeName and name alike.
 */
#include "model/interfacelanguage.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::InterfaceLanguage {

namespace {

// Which available code serves a preference such as "de-CH", "zh_CN.UTF-8" or "zh-Hans"; empty
// when none does.
QString served(QString preference)
{
    preference.replace(u'-', u'_');
    // Cuts off codeset and modifier before QLocale parses the name: "de_DE.UTF-8@euro" becomes
    // "de_DE".
    preference = preference.section(u'.', 0, 0).section(u'@', 0, 0);
    if (preference.isEmpty() || preference == u"C"_s || preference == u"POSIX"_s)
        return {};
    const QLocale locale(preference);
    switch (locale.language()) {
    case QLocale::English:
        return u"en"_s;
    case QLocale::German:
        return u"de"_s;
    case QLocale::Chinese: {
        // "zh" alone is read as China's; a script or territory of traditional writing is not.
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript
                                 || preference.contains(u"Hant"_s, Qt::CaseInsensitive)
                                 || preference.contains(u"_TW"_s) || preference.contains(u"_HK"_s)
                                 || preference.contains(u"_MO"_s);
        return traditional ? QString() : u"zh_CN"_s;
    }
    default:
        return {};
    }
}

} // namespace

QStringList available()
{
    return {u"en"_s, u"de"_s, u"zh_CN"_s};
}

QString nativeName(const QString &code)
{
    if (code == u"en"_s)
        return u"English"_s;
    if (code == u"de"_s)
        return u"Deutsch"_s;
    if (code == u"zh_CN"_s)
        return u"简体中文"_s;
    return code;
}

QString name(const QString &code)
{
    if (code == u"en"_s)
        return QCoreApplication::translate("InterfaceLanguage", "English", "a language");
    if (code == u"de"_s)
        return QCoreApplication::translate("InterfaceLanguage", "German", "a language");
    if (code == u"zh_CN"_s)
        return QCoreApplication::translate("InterfaceLanguage", "Simplified Chinese", "a language");
    return code;
}

QString resolve(const QString &choice, const QStringList &uiLanguages)
{
    if (available().contains(choice))
        return choice;
    for (const QString &preference : uiLanguages) {
        const QString code = served(preference);
        // An unserved preference passes the turn to the next: "zh-TW" followed by "de-AT" gives
        // "de".
        if (!code.isEmpty())
            return code;
    }
    return u"en"_s;
}

QLocale locale(const QString &code, const QLocale &system)
{
    const QLocale usual(code == u"en"_s ? u"en_US"_s : code);
    // Equal languages are not enough: a zh_TW system is Chinese too, but served gives nothing for
    // it, so "zh_CN" gets its usual locale, while "de" keeps a system's de_AT.
    return system.language() == usual.language() && served(system.name()) == code ? system : usual;
}

} // namespace tessarine::InterfaceLanguage
