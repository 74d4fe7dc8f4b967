/*
 * Exercises the form controls one behaviour at a time, from parsing a number to painting an icon.
 * Qt Test runs the private slots as tests, and a slot whose name ends in _data fills a table that
 * the slot of the same name without the ending runs through, row by row. The tests build their own
 * controls; what outlasts a test is application-wide: the theme applied before the first one, and
 * the URL handler, which the test that sets it takes down again. Many expected sizes come from a
 * reference measured in the same run, such as a fresh label or an icon filled by hand, so the
 * checks hold with other fonts.
 */
#include "controls/fittedlabel.h"
#include "controls/folderopening.h"
#include "controls/glasscard.h"
#include "controls/infopill.h"
#include "controls/infopillrow.h"
#include "controls/numberentry.h"
#include "controls/numberfield.h"
#include "controls/stattile.h"
#include "controls/storedtext.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"
#include "support/fileopener.h"
#include "support/urlcatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

using OptInt = std::optional<qint64>;
using OptDouble = std::optional<double>;

class TestFormControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, so every control below is built with the
    // theme already on the application.
    void initTestCase() { Theme::apply(*qApp); }

    // A card that reports clicks is reached by Tab, not by a click, and reports Space and Return
    // as a click; a card without clicks is no Tab stop.
    void cardsTakeTheKeyboard()
    {
        // The second argument alone makes a card report clicks. Left out, the card takes no focus
        // at all, so Tab passes over it.
        GlassCard plain(12);
        QCOMPARE(plain.focusPolicy(), Qt::NoFocus);
        GlassCard card(12, true);
        // TabFocus rather than StrongFocus: a click on the card leaves the focus where it was, for
        // example in a field being typed in.
        QCOMPARE(card.focusPolicy(), Qt::TabFocus);
        QSignalSpy clicked(&card, &GlassCard::clicked);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
            QTest::keyClick(&card, key);
        // Enter on the number pad is a key code of its own and arrives with KeypadModifier, so a
        // card that accepted only presses without modifiers would miss it. With Space and Return
        // before it, this makes three clicks.
        QTest::keyClick(&card, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicked.size(), 3);
        // Neither of the next two presses may count: Return with Control held is a shortcut rather
        // than a press, and a letter means nothing to a card.
        QTest::keyClick(&card, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(&card, Qt::Key_A);
        // A held key presses once.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s, true);
        // QTest::keyClick cannot mark a press as repeated, so the event is built by hand, its last
        // argument saying that it comes from a held key. The count has to stay at three.
        QApplication::sendEvent(&card, &repeated);
        QCOMPARE(clicked.size(), 3);

        // A pill is one only while it opens a folder.
        InfoPill pill(u"Text"_s, u"folder"_s, std::nullopt);
        QCOMPARE(pill.focusPolicy(), Qt::NoFocus);
        // The path can be set after construction, and the focus policy has to change with it; a
        // pill that settled the policy only in its constructor would stay out of Tab's reach.
        pill.setOpenPath(u"/tmp"_s);
        QCOMPARE(pill.focusPolicy(), Qt::TabFocus);
    }

    // An empty optional stands for text that is refused, which keeps it apart from text that reads
    // as 0.
    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptInt>("value");
        QTest::newRow("plain") << u"42"_s << OptInt(42);
        QTest::newRow("negative") << u"-7"_s << OptInt(-7);
        QTest::newRow("blanks around") << u"  12 "_s << OptInt(12);
        QTest::newRow("letters") << u"12ab"_s << OptInt();
        QTest::newRow("empty") << u""_s << OptInt();
        // A decimal is refused as a whole, not cut to 1.
        QTest::newRow("decimal") << u"1.5"_s << OptInt();
        // The two ends of the range check: 9223372036854775807 is the largest qint64 and is read,
        // while one more is refused instead of wrapping round to a negative number or stopping at
        // the largest.
        QTest::newRow("largest") << u"9223372036854775807"_s
                                 << OptInt(std::numeric_limits<qint64>::max());
        QTest::newRow("one beyond the largest") << u"9223372036854775808"_s << OptInt();
        // About 1e23, too large even for an unsigned 64-bit number, so reading into a wider
        // integer type first would not be enough to notice it.
        QTest::newRow("far beyond") << u"99999999999999999999999"_s << OptInt();
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(OptInt, value);
        QCOMPARE(NumberEntry::parseInteger(text), value);
    }

    // As for whole numbers, an empty optional means refused. Only finite values pass.
    void parseDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptDouble>("value");
        QTest::newRow("plain") << u"0.5"_s << OptDouble(0.5);
        QTest::newRow("exponent") << u"1e-5"_s << OptDouble(1e-5);
        QTest::newRow("whole") << u"-2"_s << OptDouble(-2);
        QTest::newRow("letters") << u"abc"_s << OptDouble();
        QTest::newRow("nan") << u"nan"_s << OptDouble();
        QTest::newRow("infinity") << u"inf"_s << OptDouble();
        // A double ends at about 1.8e308, so 1e400 has no finite value and is refused rather than
        // turned into infinity.
        QTest::newRow("overflow") << u"1e400"_s << OptDouble();
        // The text is one blank, which has to count as no number, not as 0.
        QTest::newRow("empty") << u" "_s << OptDouble();
    }
    void parseDecimal()
    {
        QFETCH(QString, text);
        QFETCH(OptDouble, value);
        QCOMPARE(NumberEntry::parseDecimal(text), value);
    }

    // Typing reports each text that reads as a number; other text changes nothing, and when
    // editing ends the field shows the last value again.
    void numberFieldWritesOnlyNumbers()
    {
        // The field starts from 5, the value it has to fall back to after the letters typed below.
        NumberField field(u"Iterations"_s, 5);
        QSignalSpy edited(&field, &NumberField::valueEdited);
        QCOMPARE(field.entry()->text(), u"5"_s);
        QCOMPARE(field.entry()->placeholderText(), u"Iterations"_s);
        field.show();
        field.entry()->setFocus();
        field.entry()->selectAll();
        // With everything selected, the first key replaces the 5. The entry then reads "ab" while
        // value() still gives 5: text and value may differ as long as the editing lasts.
        QTest::keyClicks(field.entry(), u"ab"_s);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(field.value(), 5);
        // The signal is emitted directly instead of moving the focus away, so this step does not
        // depend on the window being active.
        emit field.entry()->editingFinished();
        QCOMPARE(field.entry()->text(), u"5"_s);

        field.entry()->selectAll();
        // The keys arrive one by one, so the entry passes through "-", "-1" and "-12" on its way
        // to "-120". The lone minus is no number and the shorter ones are, which is why the last
        // report is looked at and not the number of reports.
        QTest::keyClicks(field.entry(), u"-120"_s);
        QCOMPARE(edited.last().at(0).toLongLong(), -120);
        QCOMPARE(field.value(), -120);
        // The store answers with the same value: what the user typed stays as typed.
        field.entry()->setText(u"0012"_s);
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to make the
        // text count as typed. The field now holds 12 under the text "0012".
        emit field.entry()->textEdited(u"0012"_s);
        // Equal to the value already held, so the text must not be written again: formatting 12
        // afresh would take the leading zeros away from under the cursor.
        field.setValue(12);
        QCOMPARE(field.entry()->text(), u"0012"_s);
        // A value from elsewhere replaces the text.
        field.setValue(99);
        QCOMPARE(field.entry()->text(), u"99"_s);
        QCOMPARE(edited.last().at(0).toLongLong(), 12); // setValue does not report
    }

    void storedTextWaitsForTheTyping()
    {
        // Two fields in one window, so that the focus has somewhere to go when the first one is
        // left.
        QWidget window;
        auto *field = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        window.show();
        // A widget has the focus only in an active window, and the outcome below depends on
        // hasFocus(), so the test cannot go on before this.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        StoredText::show(field, u"/home/ada/a/very/long/folder/name/that/runs/on"_s);
        // QLineEdit::setText leaves the cursor at the end, which would scroll a long path to its
        // tail. With the cursor at 0 the start of the path is in view.
        QCOMPARE(field->cursorPosition(), 0);
        QVERIFY(!field->isModified());

        // Another field's edit refreshes the form while this one is typed in: the typing stays.
        field->setFocus();
        // Typed keys, unlike setText, set the line edit's modified mark, so the field is now both
        // focused and modified.
        QTest::keyClicks(field, u"/x"_s);
        const QString typed = field->text();
        StoredText::show(field, u"/stored"_s);
        QCOMPARE(field->text(), typed);

        // Once the field is left, the store's value shows again.
        other->setFocus();
        // What changes between the refused call above and the accepted one below is the focus, so
        // the test waits until it is really gone.
        QTRY_VERIFY(!field->hasFocus());
        StoredText::show(field, u"/stored"_s);
        QCOMPARE(field->text(), u"/stored"_s);
        // The stored text counts as unedited again, so the next refresh finds the field in the
        // same state as after the first one.
        QVERIFY(!field->isModified());
    }

    // FloatingField follows the same rules as NumberField, with decimals: report what parses, keep
    // the last value otherwise.
    void floatingField()
    {
        FloatingField field(u"Learning rate"_s, 1e-5);
        QSignalSpy edited(&field, &FloatingField::valueEdited);
        // The exponent is written with at least two digits, so 1e-5 reads "1e-05" here;
        // parseDecimal reads either form.
        QCOMPARE(field.entry()->text(), u"1e-05"_s);
        field.entry()->setText(u"0.25"_s);
        emit field.entry()->textEdited(u"0.25"_s);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(field.value(), 0.25);
        // "inf" would pass a plain conversion to double, but the field takes finite numbers only:
        // no second report, and 0.25 stays.
        emit field.entry()->textEdited(u"inf"_s);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(field.value(), 0.25);
    }

    // A caption too long for its field first gets a smaller font, down to 80 percent, and is cut
    // with an ellipsis only if that is still not enough.
    void fieldCaptionShrinksThenCuts()
    {
        NumberField field(u"Maximum number of tokens in one training sequence"_s, 1);
        field.resize(88, field.sizeHint().height());
        field.show();
        QVERIFY(field.width() >= 88);
        // The long caption must not widen the field: its minimum stays at 88 pixels however much
        // text there is, which is what makes the shrinking necessary.
        QCOMPARE(field.minimumWidth(), 88);
        const int full = Theme::pixelSize(Theme::TextStyle::caption);
        // The limit is rounded up to whole pixels: a full size of 12 would give 9.6 and so 10.
        // Rounding down would go below the 80 percent.
        QCOMPARE(field.caption()->shownPixelSize(), int(std::ceil(full * 0.8)));
        QVERIFY(field.caption()->isElided());

        // The opposite case: with room to spare the caption keeps its full size, so shrinking is
        // tied to the width and not done to every caption.
        NumberField shortOne(u"Seed"_s, 1);
        shortOne.resize(200, 50);
        shortOne.show();
        QCOMPARE(shortOne.caption()->shownPixelSize(), full);
        QVERIFY(!shortOne.caption()->isElided());
    }

    // A tile's value shrinks to three quarters of its size before it is cut off.
    void statTileValue()
    {
        // Three texts of growing length in a tile of fixed width: one that fits, one that fits
        // once shrunk, and one that is too long even at the smallest size.
        StatTile tile(u"Tokens/sec"_s, u"1234"_s);
        tile.resize(140, tile.sizeHint().height());
        tile.show();
        const int full = Theme::pixelSize(Theme::TextStyle::headline);
        QCOMPARE(tile.valueLabel()->shownPixelSize(), full);
        tile.setValue(u"12345678901234"_s);
        const int shrunk = tile.valueLabel()->shownPixelSize();
        QVERIFY(shrunk < full);
        // Where between the two limits the size lands depends on the font's widths, so only the
        // range is checked. With a full size of 17 the lower limit would be 12.75, rounded up to
        // 13.
        QVERIFY(shrunk >= int(std::ceil(full * 0.75)));
        tile.setValue(u"1.23e+04 tokens per second and more"_s);
        // At the lower limit the size stops falling and the ellipsis takes over; both have to hold
        // together.
        QCOMPARE(tile.valueLabel()->shownPixelSize(), int(std::ceil(full * 0.75)));
        QVERIFY(tile.valueLabel()->isElided());
    }

    void toggleRow()
    {
        ToggleRow row(u"Notify when done"_s, false);
        QSignalSpy toggled(&row, &ToggleRow::toggled);
        row.resize(300, 30);
        row.show();
        // Clicks the switch itself, a child of the row; the row has to pass the change on through
        // its own signal, once.
        QTest::mouseClick(row.toggleSwitch(), Qt::LeftButton);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.last().at(0).toBool(), true);
        QVERIFY(row.isOn());
        // A click on the title flips it too.
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(10, 15));
        // The point lies at the left end of a row 300 pixels wide, away from the switch. One click
        // must give one report: were both row and switch to flip, the state would end where it
        // began.
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(toggled.last().at(0).toBool(), false);
        // Setting the state from code changes what isOn() gives but reports nothing, so a form
        // that writes stored values into its rows does not take them for the user's edits.
        row.setOn(true);
        QVERIFY(row.isOn());
        QCOMPARE(toggled.count(), 2);
    }

    // Labels keep what they measured; a new text or font is measured afresh, as a label made with
    // it from the start measures it.
    void measuresFollowTextAndFont()
    {
        const QFont large = Theme::font(Theme::TextStyle::largeTitle);
        const QString longer = u"Gradient checkpointing for the longest runs of all"_s;

        FittedLabel fitted(u"Loss"_s);
        // Asking for the size here also makes the label measure the short text. Without that there
        // would be no earlier measure for setText to make stale, and the checks below would prove
        // less.
        QCOMPARE(fitted.sizeHint(), FittedLabel(u"Loss"_s).sizeHint());
        fitted.setText(longer);
        QCOMPARE(fitted.sizeHint(), FittedLabel(longer).sizeHint());
        QCOMPARE(fitted.minimumSizeHint(), FittedLabel(longer).minimumSizeHint());
        fitted.setFont(large);
        FittedLabel largeFitted(longer);
        largeFitted.setFont(large);
        QCOMPARE(fitted.sizeHint(), largeFitted.sizeHint());
        // Guards the comparison above: if both labels ignored the font, their hints would still
        // agree. The larger font has to give a wider hint.
        QVERIFY(fitted.sizeHint().width() > FittedLabel(longer).sizeHint().width());

        // The same sequence for the wrapping label, whose height depends on its text and font as
        // well.
        WrappedLabel wrapped(u"Loss"_s);
        QCOMPARE(wrapped.sizeHint(), WrappedLabel(u"Loss"_s).sizeHint());
        wrapped.setText(longer);
        QCOMPARE(wrapped.sizeHint(), WrappedLabel(longer).sizeHint());
        wrapped.setFont(large);
        WrappedLabel largeWrapped(longer);
        largeWrapped.setFont(large);
        QCOMPARE(wrapped.sizeHint(), largeWrapped.sizeHint());
        QCOMPARE(wrapped.minimumSizeHint(), largeWrapped.minimumSizeHint());

        ToggleRow row(longer, false);
        // The title is looked up by its object name and compared with a plain QLabel given the
        // same text, font and wrapping, whose heights are the reference.
        auto *title = row.findChild<QLabel *>(u"toggle.title"_s);
        QLabel plain(longer);
        plain.setWordWrap(true);
        plain.setFont(title->font());
        // The width 80 comes back after 160, so a height remembered for one width must not be
        // handed out for another, whichever was asked for last.
        for (const int width : {80, 160, 80})
            QCOMPARE(title->heightForWidth(width), plain.heightForWidth(width));
        title->setFont(large);
        plain.setFont(large);
        QCOMPARE(title->heightForWidth(80), plain.heightForWidth(80));
        // Margins change the height for a width though text and font stay the same, so a
        // remembered height has to be dropped for them too.
        title->setContentsMargins(0, 10, 0, 10);
        plain.setContentsMargins(0, 10, 0, 10);
        QCOMPARE(title->heightForWidth(80), plain.heightForWidth(80));
        // A row's title can follow a setting.
        title->setText(u"Loss"_s);
        plain.setText(u"Loss"_s);
        QCOMPARE(title->heightForWidth(80), plain.heightForWidth(80));
    }

    // The layouts of the forms rest on these defaults, so a change to one of them shows up here
    // first.
    void glassDefaults()
    {
        GlassCard card;
        QCOMPARE(card.cornerRadius(), 16.0);
        QVERIFY(!card.isInteractive());
        FormBlock block;
        QCOMPARE(block.cornerRadius(), 12.0);
        QVERIFY(!block.isInteractive());
        QCOMPARE(block.contentLayout()->contentsMargins(), QMargins(16, 16, 16, 16));
        InfoPill pill(u"SFT"_s, u"tag"_s);
        // A pill is interactive even without a path, while it becomes a Tab stop only with one, as
        // cardsTakeTheKeyboard checks. Neither can be worked out from the other.
        QVERIFY(pill.isInteractive());
    }

    // The folder to open for a path is the path itself if it is a folder, otherwise the nearest
    // folder above it that exists.
    void folderTarget_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("target");
        // Paths below the temporary folder, written as "<tmp>/...", and "~" for its "home".
        QTest::newRow("an existing folder is itself") << u"<tmp>/runs"_s << u"<tmp>/runs"_s;
        QTest::newRow("a file gives its folder") << u"<tmp>/runs/metrics.json"_s << u"<tmp>/runs"_s;
        QTest::newRow("a missing folder gives its parent")
                << u"<tmp>/runs/missing"_s << u"<tmp>/runs"_s;
        // None of a, b and c exists, so the search climbs three levels from c before it meets
        // runs.
        QTest::newRow("several missing levels give the nearest existing parent")
                << u"<tmp>/runs/a/b/c"_s << u"<tmp>/runs"_s;
        QTest::newRow("tilde is the home folder") << u"~/runs/missing"_s << u"<tmp>/runs"_s;
        QTest::newRow("bare tilde") << u"~"_s << u"<tmp>"_s;
        QTest::newRow("trailing slash") << u"<tmp>/runs/"_s << u"<tmp>/runs"_s;
        // Nothing to climb from: the result stays empty and does not become the current folder or
        // the root.
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void folderTarget()
    {
        QFETCH(QString, path);
        QFETCH(QString, target);
        QTemporaryDir tmp;
        // Only runs and the file in it are created; the other names in the table have to be
        // missing for their rows to mean anything.
        QVERIFY(QDir(tmp.path()).mkpath(u"runs"_s));
        QFile file(tmp.filePath(u"runs/metrics.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The temporary folder may be reached through a symbolic link. Starting from its canonical
        // path gives the same spelling on both sides, whether or not links are resolved on the
        // way.
        const QString root = QDir(tmp.path()).canonicalPath();
        path.replace(u"<tmp>"_s, root);
        target.replace(u"<tmp>"_s, root);
        // The home folder is passed in, so the rows with a tilde do not depend on who runs the
        // test.
        QCOMPARE(FolderOpening::target(path, root), target);
    }

    void infoPillOpensTheFolder()
    {
        // Has to live as long as the clicks below: with no xdg-open to run, opening goes through
        // QDesktopServices, where the handler set next can catch it.
        FileOpener withoutXdgOpen(std::nullopt);
        QTemporaryDir tmp;
        UrlCatcher catcher;
        // Sends each "file" URL to the catcher's slot named "open" instead of to the desktop, so
        // the test sees what would have been opened.
        QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");

        InfoPill plain(u"SFT"_s, u"tag"_s);
        QVERIFY(plain.toolTip().isEmpty());
        plain.resize(plain.sizeHint());
        plain.show();
        QTest::mouseClick(&plain, Qt::LeftButton);
        // A pill without a path has nothing to open, so a click must not reach the handler, not
        // even with an empty URL.
        QVERIFY(catcher.urls.isEmpty());

        // This folder is never created. The pill therefore opens its parent, the temporary folder
        // itself, which is the URL expected below.
        const QString missing = tmp.path() + u"/not-yet"_s;
        InfoPill pill(u"Root"_s, u"externaldrive"_s, missing);
        QCOMPARE(pill.toolTip(), u"Open in File Manager"_s);
        pill.resize(pill.sizeHint());
        pill.show();
        QSignalSpy opened(&pill, &InfoPill::folderOpened);
        QTest::mouseClick(&pill, Qt::LeftButton);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(tmp.path())});
        QCOMPARE(opened.count(), 1);
        // Removing the handler restores the application-wide state and also prepares the second
        // half: the same click now finds nothing that can open the folder.
        QDesktopServices::unsetUrlHandler(u"file"_s);

        // No file manager to start (the offscreen platform has none): a message says so and
        // names the folder, and nothing claims it was opened.
        QTest::mouseClick(&pill, Qt::LeftButton);
        QCOMPARE(opened.count(), 1);
        auto *failed = pill.findChild<QMessageBox *>(u"folderOpening.failed"_s);
        // Looked up without waiting: on this way through QDesktopServices the failure is known,
        // and the message made, before the click returns.
        QVERIFY(failed);
        QVERIFY2(failed->text().contains(QDir::toNativeSeparators(tmp.path()))
                         || failed->text().contains(QFileInfo(tmp.path()).fileName()),
                 qPrintable(failed->text()));
        QTest::keyClick(failed, Qt::Key_Escape);
        // The message may be deleted only once the event loop runs, so its disappearance is waited
        // for.
        QTRY_VERIFY(!pill.findChild<QMessageBox *>(u"folderOpening.failed"_s));
    }

    void pillRowSharesOutRoom_data()
    {
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("given");
        QTest::newRow("all fit") << QList{100, 300} << 500 << QList{100, 300};
        // An even split of 300 is 150 each. The first pill wants only 100 and keeps it, and the
        // 200 left over go to the second.
        QTest::newRow("the short one keeps its text") << QList{100, 300} << 300 << QList{100, 200};
        QTest::newRow("order does not matter") << QList{300, 100} << 300 << QList{200, 100};
        // Both want more than the even 150, so neither leaves anything over and both are cut to
        // it.
        QTest::newRow("both long split evenly") << QList{400, 300} << 300 << QList{150, 150};
        // An even split is 100 each. 50 and 60 lie below it and are given in full, and the long
        // one gets the rest, 300 - 50 - 60 = 190.
        QTest::newRow("three, two short") << QList{50, 500, 60} << 300 << QList{50, 190, 60};
        // Spacing can use up more than the row has, which makes the room negative. The shares stop
        // at 0, since a width below that makes no sense.
        QTest::newRow("no room") << QList{100, 300} << -20 << QList{0, 0};
        // A row without pills must give an empty list, without dividing the room by a count of
        // zero.
        QTest::newRow("none") << QList<int>{} << 300 << QList<int>{};
    }
    void pillRowSharesOutRoom()
    {
        QFETCH(QList<int>, wanted);
        QFETCH(int, available);
        QFETCH(QList<int>, given);
        // The sharing works on plain numbers, so it is checked here without widgets or fonts.
        QCOMPARE(InfoPillRow::shares(wanted, available), given);
    }

    // A path is cut before its last folder, which names the run and stays whole with the label
    // in front; a name too long for that, or a text without a path, is cut in its middle.
    void pathsKeepTheirLastFolder()
    {
        const QFontMetrics metrics(QApplication::font());
        const QString text = u"Last upload: /tmp/tessarine-runs/outputs/2026-12-15-090631"_s;
        // The room is measured from the very text the cut should give, plus two pixels of slack,
        // so the test asks for the same cut whatever the font.
        const int width = metrics.horizontalAdvance(u"Last upload: /tm…/2026-12-15-090631"_s) + 2;
        const QString cut = FittedLabel::elidedKeepingLastPathComponent(metrics, text, width);
        QVERIFY2(cut.startsWith(u"Last upload: /"_s), qPrintable(cut));
        QVERIFY2(cut.endsWith(u"…/2026-12-15-090631"_s), qPrintable(cut));
        QVERIFY(metrics.horizontalAdvance(cut) <= width);
        // With more room than the text needs it comes back unchanged, without an ellipsis.
        QCOMPARE(FittedLabel::elidedKeepingLastPathComponent(metrics, text, 10000), text);
        // The narrowest width at which it reads keeps the label and the last folder.
        InfoPill pill(text, u"folder"_s);
        auto *label = pill.findChild<FittedLabel *>(u"pill.text"_s);
        // Measured with the label's own font, which need not be the application's used above. The
        // whole path in front of the last folder may go, but not the label before it; one pixel is
        // added on top of the text's width.
        QCOMPARE(label->readableWidth(),
                 label->fontMetrics().horizontalAdvance(u"Last upload: …/2026-12-15-090631"_s) + 1);
        QVERIFY(pill.readableWidth() < pill.sizeHint().width());

        // Narrower than the last folder's name alone, so there is no way to keep that name whole
        // and the result has to equal Qt's own cut in the middle.
        const int narrow = metrics.horizontalAdvance(u"2026-12-15"_s);
        const QString squeezed = FittedLabel::elidedKeepingLastPathComponent(metrics, text, narrow);
        QCOMPARE(squeezed, metrics.elidedText(text, Qt::ElideMiddle, narrow));
        // No slash anywhere, so there is no last folder to protect and the ordinary cut in the
        // middle applies.
        const QString plain = u"synthetic-sft-a-very-long-dataset-name-<start time>"_s;
        QCOMPARE(FittedLabel::elidedKeepingLastPathComponent(metrics, plain, 120),
                 metrics.elidedText(plain, Qt::ElideMiddle, 120));
    }

    // A row that stacks when squeezed goes one pill below the other where sharing the room would
    // leave a pill less than it needs to read: a sentence whole, a path its label and last folder.
    void pillRowStacks_data()
    {
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<QList<int>>("readable");
        QTest::addColumn<int>("available");
        QTest::addColumn<bool>("stacks");
        QTest::newRow("all fit") << QList<int>{100, 200} << QList<int>{100, 200} << 400 << false;
        // Both want more than half of 455, so each would get about 227. The sentence needs 275 to
        // read, hence the row stacks.
        QTest::newRow("the sentence would be cut")
                << QList<int>{275, 480} << QList<int>{275, 330} << 455 << true;
        // The first keeps its 150 and leaves 305 for the path, which reads from 250 on, so they
        // stay side by side.
        QTest::newRow("only the middle of the path is cut")
                << QList<int>{150, 480} << QList<int>{150, 250} << 455 << false;
        // Here the sentence fits: half of 600 is 300 and it wants 275. That leaves 325 for the
        // path, just short of the 330 it needs, and one pill below its need is enough to stack.
        QTest::newRow("the path's label would be cut")
                << QList<int>{275, 480} << QList<int>{275, 330} << 600 << true;
        // Its 100 pixels are far below the 500 it needs, but a single pill has no other to go
        // below.
        QTest::newRow("one pill") << QList<int>{500} << QList<int>{500} << 100 << false;
        // The two short ones take 200 of the 500, and the remaining 300 are more than the 200 the
        // path needs.
        QTest::newRow("three, the path cut where it may")
                << QList<int>{100, 100, 600} << QList<int>{100, 100, 200} << 500 << false;
    }

    void pillRowStacks()
    {
        QFETCH(QList<int>, wanted);
        QFETCH(QList<int>, readable);
        QFETCH(int, available);
        QFETCH(bool, stacks);
        QCOMPARE(InfoPillRow::stacks(wanted, readable, available), stacks);
    }

    // Squeezed, a row of pills stays inside its width: the long pill cuts its text in the middle
    // and still reports the whole text; the short one is whole.
    void pillRowCutsTheLongPill()
    {
        const QString path = u"Root: /home/someone/a/very/long/path/to/the/runs"_s;
        auto *name = new InfoPill(u"run-1"_s, u"folder"_s);
        auto *root = new InfoPill(path, u"externaldrive"_s);
        InfoPillRow row({name, root});
        row.resize(260, row.sizeHint().height());
        row.show();
        // The row must allow itself to become much narrower than its texts; a minimum taken from
        // the full path would keep the window from shrinking.
        QVERIFY(row.minimumSizeHint().width() < 200);
        QCOMPARE(name->width(), name->sizeHint().width());
        // QRect::right() is the last pixel inside, left + width - 1, so being less than the row's
        // width means that the pill ends within the row.
        QVERIFY(root->geometry().right() < row.width());
        QVERIFY(root->findChild<FittedLabel *>(u"pill.text"_s)->isElided());
        QCOMPARE(root->text(), path);
        root->setText(u"Root: /runs"_s);
        // The shorter text has to reach the layout, which settles in the event loop, so the new
        // width is waited for. The pill then gets its full size hint, with nothing left of the
        // squeeze.
        QTRY_COMPARE(root->width(), root->sizeHint().width());
    }

    void wrappedLabelLimitsLines()
    {
        WrappedLabel label(u"one two three four five six seven eight nine ten eleven twelve"_s);
        label.setFont(Theme::font(Theme::TextStyle::caption));
        label.resize(80, 200);
        // Makes sure the text wraps to more than two lines at this width; otherwise the limit set
        // below would have nothing to take away.
        QVERIFY(label.shownLineCount() > 2);
        const int unlimited = label.heightForWidth(80);
        label.setMaximumLines(2);
        QCOMPARE(label.shownLineCount(), 2);
        QVERIFY(label.heightForWidth(80) < unlimited);
        label.setText(u"short"_s);
        // The limit is a ceiling, not a fixed height: a short text under it still counts as one
        // line.
        QCOMPARE(label.shownLineCount(), 1);
    }

    void symbols()
    {
        // Every symbol name the screens use has its own icon.
        const QStringList used{u"arrow.clockwise"_s,
                               u"arrow.down.circle"_s,
                               u"arrow.triangle.2.circlepath"_s,
                               u"arrow.triangle.branch"_s,
                               u"arrow.up.circle"_s,
                               u"arrow.up.right.square"_s,
                               u"bolt.fill"_s,
                               u"book"_s,
                               u"bookmark"_s,
                               u"chart.line.uptrend.xyaxis"_s,
                               u"chart.xyaxis.line"_s,
                               u"checkmark.circle.fill"_s,
                               u"checkmark.seal.fill"_s,
                               u"chevron.down"_s,
                               u"chevron.up"_s,
                               u"circle"_s,
                               u"cpu"_s,
                               u"cpu.fill"_s,
                               u"doc.badge.plus"_s,
                               u"eraser"_s,
                               u"exclamationmark.triangle"_s,
                               u"exclamationmark.triangle.fill"_s,
                               u"externaldrive"_s,
                               u"folder"_s,
                               u"folder.badge.plus"_s,
                               u"function"_s,
                               u"gearshape"_s,
                               u"info.circle"_s,
                               u"key"_s,
                               u"key.fill"_s,
                               u"lightbulb"_s,
                               u"link.circle.fill"_s,
                               u"lock.shield"_s,
                               u"memorychip"_s,
                               u"network"_s,
                               u"pause.fill"_s,
                               u"person.2"_s,
                               u"play.circle"_s,
                               u"play.fill"_s,
                               u"plus.circle"_s,
                               u"rectangle.lefthalf.inset.filled.arrow.left"_s,
                               u"rectangle.righthalf.inset.filled.arrow.right"_s,
                               u"scales"_s,
                               u"sidebar.left"_s,
                               u"sparkles"_s,
                               u"square.stack.3d.up"_s,
                               u"stop.fill"_s,
                               u"tag"_s,
                               u"text.quote"_s,
                               u"trash"_s,
                               u"tray"_s,
                               u"tray.and.arrow.up.fill"_s,
                               u"xmark"_s,
                               u"xmark.circle.fill"_s,
                               u"xmark.octagon.fill"_s};
        for (const QString &name : used)
            QVERIFY2(Symbols::isKnown(name), qPrintable(name));
        // Needed beside the loop above, which would also pass if isKnown() said yes to everything.
        QVERIFY(!Symbols::isKnown(u"no.such.symbol"_s));
        // "cpu" is a known name, but a path that leads to it is not: a name with slashes or dots
        // leading elsewhere must not be looked up as a file.
        QVERIFY(!Symbols::isKnown(u"../symbols/cpu"_s));

        // Drawn in the colour asked for; an unknown name draws the placeholder.
        for (const QString &name : {u"cpu"_s, u"no.such.symbol"_s}) {
            const QImage image = Symbols::pixmap(name, QColor(10, 200, 30), 16, 1.0).toImage();
            // 16 at a ratio of 1.0 is 16 device pixels, the bounds the loops below rely on.
            QCOMPARE(image.size(), QSize(16, 16));
            int inked = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Edges are smoothed, and a nearly transparent pixel keeps its colour only
                    // roughly once stored premultiplied, so only pixels close to opaque are
                    // compared.
                    if (c.alpha() > 200) {
                        ++inked;
                        QCOMPARE(c.rgb(), QColor(10, 200, 30).rgb());
                    }
                }
            }
            // Without this a blank image would pass, since it has no pixel whose colour could be
            // wrong. The placeholder has to leave ink as well.
            QVERIFY2(inked > 10, qPrintable(name));
        }
    }

    // One icon asked for in several colours and sizes, one after another and back: each keeps
    // the icon's shape and takes only its own colour, whatever was drawn before it.
    void symbolColoursStayApart()
    {
        const QColor red(220, 30, 30), blue(30, 60, 220);
        // Gives the alpha of each pixel, row by row, as the icon's shape without its colour. An
        // empty list means that a fully opaque pixel had another colour than the one asked for.
        const auto inked = [](const QImage &image, const QColor &colour) {
            QList<int> alphas;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    alphas.append(c.alpha());
                    if (c.alpha() == 255 && c.rgb() != colour.rgb())
                        return QList<int>();
                }
            }
            return alphas;
        };
        const QList<int> first = inked(Symbols::pixmap(u"tray"_s, red, 20).toImage(), red);
        const QList<int> second = inked(Symbols::pixmap(u"tray"_s, blue, 20).toImage(), blue);
        // If both colours had come out wrong, both lists would be empty and the comparison below
        // would pass.
        QVERIFY(!first.isEmpty());
        QCOMPARE(second, first);
        // The result is dropped on purpose: another icon is drawn in between, so whatever is kept
        // from the last drawing no longer belongs to the tray.
        Symbols::pixmap(u"key"_s, red, 20);
        // Size 10 at a ratio of 2.0 gives 20 by 20 device pixels, as many as before, so the alphas
        // can be compared one to one with the first list.
        QCOMPARE(inked(Symbols::pixmap(u"tray"_s, QColor(30, 160, 30), 10, 2.0).toImage(),
                       QColor(30, 160, 30)),
                 first);

        // Enabled and disabled, in the colours given; the same request gives the same icon.
        const QIcon icon = Symbols::icon(u"trash"_s, red, blue);
        QVERIFY(!inked(icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage(), red).isEmpty());
        QVERIFY(!inked(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage(), blue).isEmpty());
        // Equal cache keys mean that the second request shares the first icon's data and did not
        // build an equal one.
        QCOMPARE(Symbols::icon(u"trash"_s, red, blue).cacheKey(), icon.cacheKey());
        // The same two colours the other way round: which one is for the disabled icon has to
        // count when a kept icon is looked up, or this would return the one above.
        const QIcon other = Symbols::icon(u"trash"_s, blue, red);
        QVERIFY(!inked(other.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage(), blue).isEmpty());
    }

    // A symbol's icon draws its pixmaps when asked, yet every request gets what an icon filled
    // with the symbol at its ten sizes beforehand gives: the same offered size picked (between
    // sizes, across ratios, for odd shapes), scaled and shaded alike, in every mode and state,
    // whether asked for a pixmap or painted, with or without a colour of its own when disabled.
    void symbolIconsMatchFilledIcons()
    {
        // As many device pixels at another ratio: each keeps its own ratio, whichever came first.
        const QColor plain(40, 40, 40);
        // 12 at a ratio of 2.0 and 24 at 1.0 both come to 24 device pixels. A pixmap kept by its
        // pixel count alone would carry the first ratio into the second request.
        QCOMPARE(Symbols::pixmap(u"folder.badge.plus"_s, plain, 12, 2.0).devicePixelRatio(), 2.0);
        const QPixmap wide = Symbols::pixmap(u"folder.badge.plus"_s, plain, 24, 1.0);
        QCOMPARE(wide.devicePixelRatio(), 1.0);
        QCOMPARE(wide.size(), QSize(24, 24));

        // Builds the reference: five sizes at two ratios make the ten pixmaps, handed to a plain
        // QIcon. Without a valid disabled colour none are added for that mode, and Qt derives the
        // disabled look from the normal ones.
        const auto filled = [](const QString &name, const QColor &color, const QColor &disabled) {
            QIcon icon;
            for (const int size : {12, 16, 20, 24, 32}) {
                for (const double ratio : {1.0, 2.0}) {
                    icon.addPixmap(Symbols::pixmap(name, color, size, ratio), QIcon::Normal);
                    if (disabled.isValid())
                        icon.addPixmap(Symbols::pixmap(name, disabled, size, ratio),
                                       QIcon::Disabled);
                }
            }
            return icon;
        };
        // Compares size and ratio before the pixels, and brings both images to one format first,
        // so a difference in storage alone does not count as a difference in looks.
        const auto same = [](const QPixmap &got, const QPixmap &expected) {
            return got.size() == expected.size()
                   && got.devicePixelRatio() == expected.devicePixelRatio()
                   && got.toImage().convertToFormat(QImage::Format_ARGB32)
                              == expected.toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QColor ink(220, 120, 40), faint(90, 90, 90, 120);
        // Chosen around the offered sizes: below the smallest, on them, between them, above the
        // largest even at double ratio, and two that are not square.
        const QList<QSize> sizes{{1, 1},   {8, 8},   {12, 12}, {13, 13}, {16, 16}, {18, 18},
                                 {20, 20}, {22, 22}, {24, 24}, {30, 30}, {32, 32}, {33, 33},
                                 {48, 48}, {70, 70}, {16, 24}, {40, 14}};
        // The second, invalid colour stands for a symbol without a disabled colour of its own.
        for (const QColor &disabled : {faint, QColor()}) {
            const QIcon icon = Symbols::icon(u"folder.badge.plus"_s, ink, disabled);
            const QIcon expected = filled(u"folder.badge.plus"_s, ink, disabled);
            // Neither icon is given pixmaps for Active and Selected, so these modes check that the
            // symbol's icon falls back and shades as QIcon does.
            for (const QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QString where = u"mode %1, own disabled colour %2"_s.arg(int(mode)).arg(
                        disabled.isValid());
                QCOMPARE(icon.availableSizes(mode), expected.availableSizes(mode));
                for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                    for (const QSize &size : sizes) {
                        QCOMPARE(icon.actualSize(size, mode, state),
                                 expected.actualSize(size, mode, state));
                        // Only 1.0 and 2.0 have pixmaps of their own; for 1.25, 1.5 and 3.0 one of
                        // the others has to be picked and scaled, which is where two ways of
                        // choosing would drift apart.
                        for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
                            QVERIFY2(same(icon.pixmap(size, ratio, mode, state),
                                          expected.pixmap(size, ratio, mode, state)),
                                     qPrintable(where
                                                + u", %1x%2 at %3"_s.arg(size.width())
                                                          .arg(size.height())
                                                          .arg(ratio)));
                        }
                    }
                }
                for (const double ratio : {1.0, 2.0}) {
                    QImage painted(64, 64, QImage::Format_ARGB32_Premultiplied);
                    // At a ratio of 2.0 the 64 device pixels are 32 units across, and the lower of
                    // the two rectangles painted below ends at 27, so both fit at either ratio.
                    painted.setDevicePixelRatio(ratio);
                    QImage reference = painted;
                    for (QImage *image : {&painted, &reference}) {
                        // A new QImage holds arbitrary memory; without the fill the two images
                        // could differ where nothing was painted.
                        image->fill(Qt::transparent);
                        QPainter painter(image);
                        const QIcon &drawn = image == &painted ? icon : expected;
                        drawn.paint(&painter, QRect(1, 2, 18, 18), Qt::AlignCenter, mode);
                        // A flat rectangle, 9 by 5, aligned left: the square icon is limited by
                        // the height and has room to its right, so a wrong alignment would show.
                        drawn.paint(&painter, QRect(4, 22, 9, 5), Qt::AlignLeft, mode);
                    }
                    QVERIFY2(painted == reference, qPrintable(where + u", painted"_s));
                }
            }
        }
    }

    // A wrapped label measures again when what it shows changes: text, font, line limit.
    void wrappedLabelMeasuresChanges()
    {
        WrappedLabel label(u"one two three four five six seven eight"_s);
        label.setFont(Theme::font(Theme::TextStyle::caption));
        // The heights are compared with each other and not with fixed numbers, which would depend
        // on the font. This is the first measure that the later changes have to replace.
        const int small = label.heightForWidth(60);
        QCOMPARE(label.heightForWidth(60), small);
        // The other width must be measured for itself; at 400 the text needs fewer lines than at
        // 60.
        QVERIFY(label.heightForWidth(400) < small);
        label.setFont(Theme::font(Theme::TextStyle::largeTitle));
        const int large = label.heightForWidth(60);
        QVERIFY(large > small);
        label.setText(u"one"_s);
        QVERIFY(label.heightForWidth(60) < large);
        label.setText(u"one two three four five six seven eight"_s);
        // Back to the text and font of an earlier measure, so the height has to be the same again,
        // with nothing left over from the short text between.
        QCOMPARE(label.heightForWidth(60), large);
        label.setMaximumLines(1);
        // The line limit changes neither text nor font, yet the height has to follow it at once.
        QVERIFY(label.heightForWidth(60) < large);
    }
};

// QTEST_MAIN supplies main() with the QApplication that the widgets need. The class is declared in
// a source file, so moc's output for it is included below; without that its slots could not be
// found or linked.
QTEST_MAIN(TestFormControls)
#include "tst_formcontrols.moc"
