/*
 * Checks how the questions ssh asks while connecting reach the user, and how the answers get back.
 * A prompt is parsed into an AskpassQuestion and handed to Machines::ask() with a callback, and
 * MachineQuestions shows it as a dialog over the main window. The callback receives the typed
 * text, "yes" for an accepted host key, or no value for a refusal. Questions asked together are
 * shown one after another, and the tests wait for each dialog to appear.
 */
#include "shell/machinequestions.h"
#include "shell/state/sshquestion.h"
#include "store/machines.h"
#include "store/memorysettingsstore.h"
#include "support/grabs.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The prompt is in the form ssh prints it, over several lines, with the machine's name passed
// separately. The tests look for its key type and fingerprint.
AskpassQuestion hostKeyQuestion()
{
    return AskpassQuestion::parse(
            u"gpu-box"_s,
            u"The authenticity of host 'gpu-box (10.0.0.5)' can't be established.\n"
            "ED25519 key fingerprint is SHA256:UnvQHGqNhYgJj9MZuwcACLRrAJZ/VPYII8SRAYmWoNQ.\n"
            "This key is not known by any other names.\n"
            "Are you sure you want to continue connecting (yes/no/[fingerprint])? "_s);
}

} // namespace

class TestMachineQuestions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data function by its name, the test's own plus _data, so the two must be
    // renamed together.
    void questionsRead_data();
    void questionsRead();
    void hostKeyIsTrustedOnlyByItsButton();
    void passphraseGoesToSshAndIsNotKept();
};

void TestMachineQuestions::questionsRead_data()
{
    QTest::addColumn<AskpassQuestion>("question");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("shows");
    // The host key prompt is reworded, joining key type and fingerprint, while the passphrase and
    // password prompts have to appear word for word.
    QTest::newRow("host key") << hostKeyQuestion() << false
                              << u"ED25519 key SHA256:UnvQHGqNhYgJj9MZuwcACLRrAJZ/VPYII8SRAYmWoNQ"_s;
    QTest::newRow("passphrase") << AskpassQuestion::parse(
            u"gpu-box"_s, u"Enter passphrase for key '/home/u/.ssh/id': "_s)
                                << true << u"Enter passphrase for key '/home/u/.ssh/id':"_s;
    QTest::newRow("password") << AskpassQuestion::parse(u"gpu-box"_s, u"u@gpu-box's password: "_s)
                              << true << u"u@gpu-box's password:"_s;
}

void TestMachineQuestions::questionsRead()
{
    QFETCH(AskpassQuestion, question);
    QFETCH(bool, typed);
    QFETCH(QString, shows);
    const SshQuestionText text = sshQuestionText(question);
    QCOMPARE(text.typed, typed);
    QVERIFY2(text.text.contains(shows), qPrintable(text.text));
    // Several machines may be in use, so the text has to say which one is asking.
    QVERIFY(text.text.contains(u"gpu-box"));
    QVERIFY(!text.acceptButton.isEmpty());
}

void TestMachineQuestions::hostKeyIsTrustedOnlyByItsButton()
{
    MemorySettingsStore settings;
    Machines machines(settings, SshSetup());
    QMainWindow window;
    window.resize(900, 600);
    window.show();
    MachineQuestions questions(machines, &window);
    // An optional keeps a refusal, which has no value, apart from an empty answer.
    QList<std::optional<QString>> answers;
    const auto record = [&answers](const std::optional<QString> &a) { answers.append(a); };
    machines.ask(hostKeyQuestion(), record);
    // Asked while the first is still open, so this one has to wait its turn.
    machines.ask(hostKeyQuestion(), record);

    QTRY_VERIFY(questions.dialog() && questions.dialog()->isVisible());
    QDialog *dialog = questions.dialog();
    QVERIFY(dialog->findChild<QLabel *>()->text().contains(u"SHA256:UnvQHGqNhYgJj9MZuwcACLRrAJZ"));
    // There is nothing to type for a host key, so the only way to accept it is the button.
    QVERIFY(!dialog->findChild<QLineEdit *>());
    auto *cancel = dialog->findChild<QPushButton *>(u"shell.sshQuestion.cancel"_s);
    // With Cancel as the default button, a Return pressed out of habit refuses the key.
    QVERIFY(cancel->isDefault());
    saveGrab(dialog, u"machine-host-key"_s);
    // Return and Escape both refuse it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), std::nullopt);

    // The second question comes once the first has gone.
    QTRY_VERIFY(questions.dialog() && questions.dialog() != dialog);
    questions.dialog()->findChild<QPushButton *>(u"shell.sshQuestion.accept"_s)->click();
    QTRY_COMPARE(answers.size(), 2);
    // Accepting sends the word the prompt asks for.
    QCOMPARE(answers.last(), std::optional<QString>(u"yes"_s));
    QVERIFY(!machines.pendingQuestion());
}

// Types a passphrase, sends it with Return and checks that it arrives unchanged.
void TestMachineQuestions::passphraseGoesToSshAndIsNotKept()
{
    MemorySettingsStore settings;
    Machines machines(settings, SshSetup());
    QMainWindow window;
    window.show();
    MachineQuestions questions(machines, &window);
    std::optional<QString> answer;
    machines.ask(AskpassQuestion::parse(u"gpu-box"_s, u"Enter passphrase for key 'id': "_s),
                 [&answer](const std::optional<QString> &a) { answer = a; });
    QTRY_VERIFY(questions.dialog() && questions.dialog()->isVisible());
    auto *field = questions.dialog()->findChild<QLineEdit *>(u"shell.sshQuestion.answer"_s);
    QVERIFY(field);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QCOMPARE(field->accessibleName(), u"Passphrase"_s);
    // Focus arrives with the window's activation, a little after the dialog is visible, so it is
    // waited for.
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, u"correct horse"_s);
    saveGrab(questions.dialog(), u"machine-passphrase"_s);
    // Return accepts here, unlike in the host key dialog.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, u"correct horse"_s);
    // No key at all was written to the settings, so the passphrase cannot have been stored there.
    QVERIFY(settings.writtenKeys().isEmpty());
}

// Dialogs and their buttons need the QApplication created here.
QTEST_MAIN(TestMachineQuestions)
#include "tst_machinequestions.moc"
