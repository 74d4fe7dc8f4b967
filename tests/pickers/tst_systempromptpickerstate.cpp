// The system prompt picker's previews, caption and commits.
#include "pickers/state/systempromptpickerstate.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestSystemPromptPickerState : public QObject
{
    Q_OBJECT

private slots:
    void promptPreview_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("preview");

        // Both sides of the limit: exactly 64 characters come back whole, while 65 are cut to 61
        // plus three dots, so a cut preview is 64 long again.
        const QString sixtyFour = QString(64, u'a');
        QTest::newRow("one line") << u"Be brief."_s << u"Be brief."_s;
        QTest::newRow("blank line between")
                << u"First line.\n\nSecond line."_s << u"First line. Second line."_s;
        // The "\r\n" after a becomes one space, not two, and the break at the very end leaves no
        // space behind.
        QTest::newRow("every line break")
                << u"a\r\nb\rc\vd\fe\u0085f\u2028g\u2029h\n"_s << u"a b c d e f g h"_s;
        // Blanks are neither trimmed nor folded: space, line break, space between the tab and b
        // come out as three spaces.
        QTest::newRow("spaces and tabs stay") << u"  a\t \n b  "_s << u"  a\t   b  "_s;
        QTest::newRow("only line breaks") << u"\n\r\n\n"_s << QString();
        QTest::newRow("64 characters whole") << sixtyFour << sixtyFour;
        QTest::newRow("65 characters cut") << sixtyFour + u'b' << QString(61, u'a') + u"..."_s;
        // Lines are joined before the length is measured: 40 + 1 + 40 makes 81, so the cut keeps
        // 40 x, the space and 20 y, which is 61.
        QTest::newRow("joined past 64") << QString(40, u'x') + u'\n' + QString(40, u'y')
                                        << QString(40, u'x') + u' ' + QString(20, u'y') + u"..."_s;
        // Characters as a person counts them: an emoji with a modifier, a letter with a
        // combining accent, a character outside the basic plane.
        const QString wave = u"\U0001F44B\U0001F3FD"_s;
        // 60 letters, the wave, the accented e, the clef and two z make 65 clusters; the first 61
        // end with the whole wave.
        QTest::newRow("clusters count once") << QString(60, u'a') + wave + u"e\u0301\U0001D11Ezz"_s
                                             << QString(60, u'a') + wave + u"..."_s;
        // 62 + 1 + 1 is 64 clusters but 68 UTF-16 units, so a limit measured with QString::size()
        // would cut this text.
        QTest::newRow("64 clusters whole") << QString(62, u'a') + wave + u"e\u0301"_s
                                           << QString(62, u'a') + wave + u"e\u0301"_s;
    }

    void promptPreview()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, preview);
        QCOMPARE(SystemPromptPickerState::promptPreview(prompt), preview);
    }

    void caption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");

        const QString tail = u" · Save or load reusable prompts from the dropdown."_s;
        QTest::newRow("empty") << QString()
                               << u"Write a system prompt here, or load one from the dropdown."_s;
        QTest::newRow("one") << u"a"_s << u"1 character"_s + tail;
        QTest::newRow("two") << u"ab"_s << u"2 characters"_s + tail;
        // A blank text still counts here and does not get the empty hint, although committedPrompt
        // refuses to commit it.
        QTest::newRow("only a blank counts") << u" "_s << u"1 character"_s + tail;
        QTest::newRow("a cluster is one") << u"e\u0301"_s << u"1 character"_s + tail;
        QTest::newRow("crlf is one") << u"a\r\nb"_s << u"3 characters"_s + tail;
        // The text looks like QString::arg place markers, yet it has to be counted as four plain
        // characters.
        QTest::newRow("percent signs") << u"%1%2"_s << u"4 characters"_s + tail;
    }

    void caption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(SystemPromptPickerState::caption(text), caption);
    }

    void commits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("committed");

        QTest::newRow("trimmed") << u"  Be brief.\n"_s << std::optional(u"Be brief."_s);
        QTest::newRow("inner lines stay") << u"\na\n\nb\n"_s << std::optional(u"a\n\nb"_s);
        // Nothing left after trimming gives no value at all, which is different from an empty
        // string.
        QTest::newRow("blank") << u" \n\t\r\n"_s << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
    }

    void commits()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, committed);
        QCOMPARE(SystemPromptPickerState::committedPrompt(typed), committed);
        // The save button's rule must agree with the commit on each row: saving is possible
        // exactly when there is something to commit.
        QCOMPARE(SystemPromptPickerState::canSave(typed), committed.has_value());
    }

    void header()
    {
        QCOMPARE(SystemPromptPickerState::savedHeader(0), u"Saved prompts (0)"_s);
        QCOMPARE(SystemPromptPickerState::savedHeader(12), u"Saved prompts (12)"_s);
    }
};

QTEST_GUILESS_MAIN(TestSystemPromptPickerState)
#include "tst_systempromptpickerstate.moc"
