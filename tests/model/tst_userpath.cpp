/*
 * Checks how user-typed paths are turned into full paths and shortened again for display. Three
 * table-driven tests each feed rows of input and expected text to one UserPath function, passing
 * the home folder as an argument so that the made-up /home/me works on any machine. The paths need
 * not exist, because only the resulting text is compared.
 */
#include "model/userpath.h"

#include <QDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestUserPath : public QObject
{
    Q_OBJECT

private slots:
    void expandTilde_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alone") << u"~"_s << u"/home/me"_s;
        QTest::newRow("home folder") << u"~/runs"_s << u"/home/me/runs"_s;
        // The home passed in plays no part here: ~root names another account, so this row needs a
        // system where root's home is /root.
        QTest::newRow("named user") << u"~root/x"_s << u"/root/x"_s;
        QTest::newRow("unknown user stays") << u"~no-such-user-xyz/x"_s << u"~no-such-user-xyz/x"_s;
        QTest::newRow("tilde later stays") << u"/a/~/b"_s << u"/a/~/b"_s;
        QTest::newRow("plain path") << u"/tmp/x"_s << u"/tmp/x"_s;
    }

    // The home folder is the one given, whatever the process's own is.
    void expandTilde()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(UserPath::expandTilde(path, u"/home/me"_s), expected);
    }

    void absolute_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The tilde becomes /home/me, then runs/.. cancels out and the trailing slash is dropped,
        // leaving /home/me/out.
        QTest::newRow("under home") << u"~/runs/../out/"_s << u"/home/me/out"_s;
        QTest::newRow("absolute, folded") << u"/data//x/./y"_s << u"/data/x/y"_s;
        // Built at run time, because the result depends on where the test is started.
        QTest::newRow("relative to the current folder")
                << u"runs"_s << QDir::current().absoluteFilePath(u"runs"_s);
    }

    void absolute()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(UserPath::absolute(typed, u"/home/me"_s), expected);
    }

    void abbreviated_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the default output folder")
                << u"/home/me/.tessarine/runs"_s << u"/home/me"_s << u"~/.tessarine/runs"_s;
        QTest::newRow("home itself") << u"/home/me"_s << u"/home/me"_s << u"~"_s;
        QTest::newRow("a home given with a slash")
                << u"/home/me/runs"_s << u"/home/me/"_s << u"~/runs"_s;
        // /home/meg starts with the text /home/me but is not inside it, so a match must end at a
        // folder boundary.
        QTest::newRow("a neighbour sharing the prefix")
                << u"/home/meg/runs"_s << u"/home/me"_s << u"/home/meg/runs"_s;
        QTest::newRow("outside home") << u"/data/runs"_s << u"/home/me"_s << u"/data/runs"_s;
        QTest::newRow("already short") << u"~/runs"_s << u"/home/me"_s << u"~/runs"_s;
        // Everything lies under /, so shortening here would turn each absolute path into a tilde
        // path; it stays whole.
        QTest::newRow("root as home") << u"/data"_s << u"/"_s << u"/data"_s;
        QTest::newRow("no home") << u"/data"_s << QString() << u"/data"_s;
    }

    void abbreviated()
    {
        QFETCH(QString, path);
        QFETCH(QString, home);
        QFETCH(QString, shown);
        QCOMPARE(UserPath::abbreviated(path, home), shown);
    }
};

QTEST_GUILESS_MAIN(TestUserPath)
#include "tst_userpath.moc"
