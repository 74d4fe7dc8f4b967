/*
 * Checks how LoginShell::choose picks a shell from the passwd entry and the SHELL value, with a
 * table of rows feeding one comparison. A usable passwd shell wins, SHELL is used where the passwd
 * entry is empty, and /bin/bash is the last resort.
 */
#include "python/loginshell.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestLoginShell : public QObject
{
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<QString>("passwdShell");
        QTest::addColumn<QString>("environmentShell");
        QTest::addColumn<QString>("expected");

        QTest::newRow("bash from passwd") << u"/bin/bash"_s << u"/bin/sh"_s << u"/bin/bash"_s;
        QTest::newRow("sh from passwd") << u"/bin/sh"_s << QString() << u"/bin/sh"_s;
        // SHELL holds /bin/sh here, yet bash is expected: a passwd shell that is refused does not
        // hand the choice over to SHELL.
        QTest::newRow("fish falls back to bash")
                << u"/usr/bin/fish"_s << u"/bin/sh"_s << u"/bin/bash"_s;
        QTest::newRow("nologin falls back to bash")
                << u"/usr/sbin/nologin"_s << QString() << u"/bin/bash"_s;
        QTest::newRow("missing zsh falls back to bash")
                << u"/nonexistent/zsh"_s << QString() << u"/bin/bash"_s;
        // The bare name is not accepted as it stands; the answer is the full path of the fallback.
        QTest::newRow("relative path refused") << u"bash"_s << QString() << u"/bin/bash"_s;
        QTest::newRow("no passwd entry uses SHELL") << QString() << u"/bin/sh"_s << u"/bin/sh"_s;
        QTest::newRow("nothing at all") << QString() << QString() << u"/bin/bash"_s;
    }

    void choose()
    {
        QFETCH(QString, passwdShell);
        QFETCH(QString, environmentShell);
        QFETCH(QString, expected);
        QCOMPARE(LoginShell::choose(passwdShell, environmentShell), expected);
    }
};

QTEST_GUILESS_MAIN(TestLoginShell)
#include "tst_loginshell.moc"
