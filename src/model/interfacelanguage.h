#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Which language the interface is read in, and the locale its numbers, dates and sizes follow.
// The setting holds a language's code, or nothing to follow the system (LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG, as QLocale::system().uiLanguages() gives them in order of preference).
namespace tessarine::InterfaceLanguage {

// The languages the interface has, as their codes: "en" (the texts of the sources), "de" and
// "zh_CN". A translation's file is tessarine_<code>.qm.
QStringList available();

// The language's own name, as the Settings choice shows it whatever the interface language:
// "English", "Deutsch", "简体中文". The code itself for another.
QString nativeName(const QString &code);

// The language's name in the interface's language, for a sentence that names it: "English",
// "Englisch", "英语". The code itself for another.
QString name(const QString &code);

// The language to show: `choice` when it is an available code, else the first of `uiLanguages`
// (BCP 47 or POSIX forms: "de-AT", "zh_CN", "zh-Hans-CN") that one of them serves, else English.
// Chinese other than Simplified (Taiwan, Hong Kong, Macao, "zh-Hant") is not served by zh_CN.
QString resolve(const QString &choice, const QStringList &uiLanguages);

// The locale the user reads numbers, dates and sizes in: the system's own where it is of the
// interface's language (so a German in Austria keeps de_AT), else the language's usual one.
QLocale locale(const QString &code, const QLocale &system);

} // namespace tessarine::InterfaceLanguage
