/*
 * Checks how ShellQuote::escape turns a text into one single-quoted shell word, first against the
 * expected spelling and then by letting /bin/sh print the word back, with both tests fed from the
 * same rows.
 */
#include "jobs/shellquote.h"

#include <QProcess>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestShellQuote : public QObject
{
    Q_OBJECT

private slots:
    void escape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << QString() << u"''"_s;
        QTest::newRow("plain path") << u"/usr/bin/python3"_s << u"'/usr/bin/python3'"_s;
        // A single quote cannot stand inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        QTest::newRow("single quote") << u"/home/me/it's/pkg"_s << u"'/home/me/it'\\''s/pkg'"_s;
        QTest::newRow("shell characters untouched")
                << u"$HOME `id` \"x\" ;&|\\"_s << u"'$HOME `id` \"x\" ;&|\\'"_s;
        QTest::newRow("line break untouched") << u"a\nb"_s << u"'a\nb'"_s;
    }

    void escape()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ShellQuote::escape(text), expected);
    }

    // The quoted word must reach a real shell as exactly the original text.
    void roundTripsThroughShell_data() { escape_data(); }
    void roundTripsThroughShell()
    {
        QFETCH(QString, text);
        QProcess shell;
        // The fixed %s format keeps percent signs and backslashes in the text from being
        // interpreted, and adds no line feed that would spoil the comparison.
        shell.start(u"/bin/sh"_s, {u"-c"_s, u"printf '%s' "_s + ShellQuote::escape(text)});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), text);
    }
};

QTEST_GUILESS_MAIN(TestShellQuote)
#include "tst_shellquote.moc"
