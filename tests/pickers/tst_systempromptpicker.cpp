// The system prompt picker against a real catalog: its caption, its menu of saved prompts and
// what loading, saving, adding and removing hand to the catalog and the editor.
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "pickers/systempromptpicker.h"
#include "store/memorysettingsstore.h"
#include "store/modelcatalog.h"
#include "store/storekeys.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Drives a SystemPromptPicker as a user would, through key presses, menu actions and a sheet, on a
// ModelCatalog that writes to a settings store in memory. Text goes from the editor or the sheet
// into the catalog, the menu follows the catalog, and a load action brings a prompt back into the
// editor. The helpers find menu entries by object name, and the tests call them again after a
// change to the catalog instead of relying on actions found earlier.
QList<QAction *> named(QMenu *menu, const QString &name)
{
    QList<QAction *> result;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            result.append(action);
    }
    return result;
}

// Gives the raw action texts, so an ampersand shows up doubled in the expected values.
QStringList texts(QMenu *menu, const QString &name)
{
    QStringList result;
    for (const QAction *action : named(menu, name))
        result.append(action->text());
    return result;
}

// Section headers are QLabel children of the menu, so they are searched for as widgets and not
// among the named actions.
QStringList headers(QMenu *menu)
{
    QStringList result;
    for (const QLabel *label : menu->findChildren<QLabel *>(u"menu.header"_s))
        result.append(label->text());
    return result;
}

} // namespace

class TestSystemPromptPicker : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so each picker is built with the theme already
    // in place.
    void initTestCase() { Theme::apply(*qApp); }

    void captionAndPlaceholder()
    {
        MemorySettingsStore settings;
        // Declared before the picker that uses it, so it is destroyed after it.
        ModelCatalog catalog(settings, {});
        SystemPromptPicker picker(catalog, u"System prompt text or file"_s);
        auto *editor = picker.findChild<QPlainTextEdit *>(u"prompt.editor"_s);
        auto *caption = picker.findChild<QLabel *>(u"prompt.caption"_s);
        QCOMPARE(editor->placeholderText(), u"System prompt text or file"_s);
        QCOMPARE(caption->text(), u"Write a system prompt here, or load one from the dropdown."_s);
        QSignalSpy edited(&picker, &SystemPromptPicker::textEdited);
        QTest::keyClicks(editor, u"a"_s);
        // One character takes the singular form; the next key press checks the plural.
        QCOMPARE(caption->text(),
                 u"1 character · Save or load reusable prompts from the dropdown."_s);
        QTest::keyClicks(editor, u"b"_s);
        QVERIFY(caption->text().startsWith(u"2 characters · "_s));
        QCOMPARE(edited.size(), 2);
        // The signal carries the whole text, "ab", and not just the character typed last.
        QCOMPARE(edited.last().at(0).toString(), u"ab"_s);
        // The host's own text is no edit.
        picker.setText(u"<b>From the host</b>"_s);
        QCOMPARE(edited.size(), 2);
        // The tags come back as typed characters, so the text was not read as HTML.
        QCOMPARE(editor->toPlainText(), u"<b>From the host</b>"_s);
        // The tags count too: 3 for the opening one, 13 for the words and 4 for the closing one
        // make 20.
        QVERIFY(caption->text().startsWith(u"20 characters"_s));
    }

    void saveLoadAndRemove()
    {
        MemorySettingsStore settings;
        ModelCatalog catalog(settings, {});
        SystemPromptPicker picker(catalog, {});
        // The same menu pointer serves the whole test, so the entries must be updated in place
        // while prompts come and go.
        QMenu *menu = picker.pickMenu();
        QCOMPARE(headers(menu), QStringList{u"Saved prompts (0)"_s});
        QCOMPARE(texts(menu, u"menu.note"_s), QStringList{u"No saved prompts yet"_s});
        QCOMPARE(texts(menu, u"prompt.add"_s), QStringList{u"Add custom prompt..."_s});
        QAction *save = named(menu, u"prompt.save"_s).value(0);
        QVERIFY(!save->isEnabled());
        picker.setText(u" \n\t"_s);
        // White space alone is nothing to save, so the action stays disabled.
        QVERIFY(!save->isEnabled());

        // Saved trimmed, the editor unchanged; a second save stores nothing new.
        picker.setText(u"  R&D lead.\n\nAnswer\tbriefly.  \n"_s);
        QVERIFY(save->isEnabled());
        save->trigger();
        // The action is looked up again because the first save changed the catalog and the menu
        // with it.
        named(menu, u"prompt.save"_s).value(0)->trigger();
        // Only the ends are trimmed; the blank line and the tab inside belong to the prompt and
        // are stored.
        QCOMPARE(catalog.customSystemPrompts(), QStringList{u"R&D lead.\n\nAnswer\tbriefly."_s});
        QCOMPARE(picker.text(), u"  R&D lead.\n\nAnswer\tbriefly.  \n"_s);
        QCOMPARE(headers(menu), (QStringList{u"Saved prompts (1)"_s, u"Remove saved prompt"_s}));
        // The menu label is a one-line form of the prompt: each run of white space becomes one
        // space and the ampersand is doubled. The stored text keeps its own shape.
        QCOMPARE(texts(menu, u"prompt.load"_s), QStringList{u"R&&D lead. Answer briefly."_s});
        QCOMPARE(texts(menu, u"prompt.remove"_s), QStringList{u"R&&D lead. Answer briefly."_s});
        QVERIFY(texts(menu, u"menu.note"_s).isEmpty());

        // Loading replaces the whole text with the whole prompt.
        catalog.addCustomSystemPrompt(QString(70, u'x'));
        // A prompt of 70 characters is cut to 61 and three dots in the menu. It is the last entry
        // because new prompts go to the end.
        QCOMPARE(texts(menu, u"prompt.load"_s).last(), QString(61, u'x') + u"..."_s);
        QSignalSpy edited(&picker, &SystemPromptPicker::textEdited);
        named(menu, u"prompt.load"_s).last()->trigger();
        QCOMPARE(picker.text(), QString(70, u'x'));
        // Loading counts as an edit and is signalled once, unlike setText, so the host learns of
        // the new text.
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), QString(70, u'x'));

        // Removing at once; the last one gone hides the section.
        named(menu, u"prompt.remove"_s).first()->trigger();
        // The first entry was the R&D prompt, so the long one is left and moves up to be first for
        // the next removal.
        QCOMPARE(catalog.customSystemPrompts(), QStringList{QString(70, u'x')});
        named(menu, u"prompt.remove"_s).first()->trigger();
        QVERIFY(catalog.customSystemPrompts().isEmpty());
        QCOMPARE(headers(menu), QStringList{u"Saved prompts (0)"_s});
        QVERIFY(named(menu, u"prompt.remove"_s).isEmpty());
        // The store holds an empty list and not a missing value, so removing the last prompt was
        // written through.
        QCOMPARE(settings.stringList(DefaultsKey::customSystemPrompts),
                 std::optional(QStringList()));
        // Removing a saved prompt does not touch the editor, even when its text was loaded from
        // that prompt.
        QCOMPARE(picker.text(), QString(70, u'x'));
    }

    void addSheet()
    {
        MemorySettingsStore settings;
        ModelCatalog catalog(settings, {});
        catalog.addCustomSystemPrompt(u"Be brief."_s);
        SystemPromptPicker picker(catalog, {});
        picker.setText(u"kept"_s);
        QSignalSpy edited(&picker, &SystemPromptPicker::textEdited);

        // Cancel changes neither the editor nor the saved prompts.
        named(picker.pickMenu(), u"prompt.add"_s).value(0)->trigger();
        // A QPointer turns null when the sheet is deleted, which lets the test wait for that
        // without touching a dead object.
        QPointer<AddSystemPromptSheet> sheet = picker.addSheet();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->findChild<QLabel *>(u"sheet.title"_s)->text(), u"Add system prompt"_s);
        QCOMPARE(sheet->editor()->placeholderText(), u"You are a helpful assistant..."_s);
        auto *add = sheet->findChild<QPushButton *>(u"sheet.add"_s);
        QVERIFY(!add->isEnabled());
        // Blanks alone leave Add disabled, the same rule as for the save action in the menu.
        QTest::keyClicks(sheet->editor(), u"  "_s);
        QVERIFY(!add->isEnabled());
        QTest::keyClicks(sheet->editor(), u"Draft"_s);
        QVERIFY(add->isEnabled());
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.cancel"_s), Qt::LeftButton);
        // The sheet is gone only after events have been handled, so the check is repeated until
        // the pointer is null.
        QTRY_VERIFY(!sheet);
        QCOMPARE(picker.text(), u"kept"_s);
        QCOMPARE(catalog.customSystemPrompts(), QStringList{u"Be brief."_s});
        QCOMPARE(edited.size(), 0);

        // Add: stored trimmed, and, as the sheet says, loaded into the field when it is
        // selected: the prompt being typed stays. The next sheet starts empty.
        named(picker.pickMenu(), u"prompt.add"_s).value(0)->trigger();
        sheet = picker.addSheet();
        // The cancelled "  Draft" must not turn up in the new sheet.
        QCOMPARE(sheet->editor()->toPlainText(), QString());
        QVERIFY(sheet->findChild<WrappedLabel *>(u"sheet.help"_s)
                        ->text()
                        .endsWith(u"loaded into the system prompt field when selected."_s));
        sheet->editor()->setPlainText(u" \nBe kind.\n "_s);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.add"_s), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(catalog.customSystemPrompts(), (QStringList{u"Be brief."_s, u"Be kind."_s}));
        QCOMPARE(picker.text(), u"kept"_s);
        // Adding to the catalog is no edit of the field, so the host hears nothing until the
        // prompt is loaded.
        QCOMPARE(edited.size(), 0);
        // Entries follow the order of adding: "Be brief." is at 0 and the new "Be kind." at 1.
        named(picker.pickMenu(), u"prompt.load"_s).value(1)->trigger();
        QCOMPARE(picker.text(), u"Be kind."_s);
        QCOMPARE(edited.size(), 1);

        // A prompt already saved is stored once.
        named(picker.pickMenu(), u"prompt.add"_s).value(0)->trigger();
        picker.addSheet()->editor()->setPlainText(u"Be brief."_s);
        // Accepts the sheet directly instead of clicking Add. The duplicate is then dropped and
        // the list keeps its two prompts in order.
        picker.addSheet()->accept();
        QCOMPARE(catalog.customSystemPrompts(), (QStringList{u"Be brief."_s, u"Be kind."_s}));
        QCOMPARE(picker.text(), u"Be kind."_s);
    }
};

// The picker and its sheet are widgets, so this test needs the main that creates a QApplication;
// qApp in initTestCase relies on it as well.
QTEST_MAIN(TestSystemPromptPicker)
#include "tst_systempromptpicker.moc"
