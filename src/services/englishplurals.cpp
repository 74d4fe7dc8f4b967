// The interface's texts with a count are written "%n run(s)" for the translators' plural forms;
// English takes its two forms from a translation of its own, which every program that links the
// core installs as its application is made, before any text is taken: the application, its job
// watcher, the tests.
#include "model/coreguard.h"
#include "services/interfacetranslations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

void installEnglishPlurals()
{
    auto *plurals = new QTranslator(QCoreApplication::instance());
    if (plurals->load(tessarine::InterfaceTranslations::resourcePath(QStringLiteral("en"))))
        QCoreApplication::installTranslator(plurals);
    else
        delete plurals;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishPlurals)
