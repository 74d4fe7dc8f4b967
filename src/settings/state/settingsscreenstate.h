#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// What the Settings window shows that is derived from the store: help texts that name current
// values, the window of the package log, button titles, and the token field's small state
// machine. The widgets only render these.
namespace tessarine::SettingsScreenState {

// The memory guard's help text, naming the store's own default.
QString memoryGuardHelp();
// The wired-limit help text: the command that Apply runs for `limitMB` (clamped), as a code span.
// The command Apply runs, or, where the system has no such limit, that there is none to set.
QString wiredLimitHelp(qint64 limitMB, bool systemHasLimit = true);
// Apply is on while nothing is being applied and the system has the limit.
bool canApplyLimit(bool applying, bool systemHasLimit);
// The Apply button's title.
QString applyLimitTitle(bool applying);
// The second package button's title; both buttons are disabled while the package runner runs.
QString reinstallTitle(bool packageJobRunning);
// The Current Command text.
QString currentCommandText(const QString &command);

// The line under the package folder or working directory field when what it names is not a
// folder (`found` false), saying what it should name; empty otherwise, and while not yet known.
enum class JobFolder { package, workingDirectory };
QString missingFolderNote(JobFolder folder, std::optional<bool> found);

// Text typed into an integer field: a whole number, with the digit grouping of `locale` or none,
// read as the nearest value of a 64-bit integer when it has more digits than fit; nothing when it
// is not a number.
std::optional<qint64> typedInteger(const QString &typed, const QLocale &locale);
// The typed number corrected to the nearest value in minimum...maximum; nothing when the text is
// not a number, which leaves the stored value as it is.
std::optional<qint64> nearestAllowedInteger(const QString &typed, qint64 minimum, qint64 maximum,
                                            const QLocale &locale);

// The Language row's choices in order: the system's language (code empty), then each available
// language by its own name, which reads the same in every interface language.
struct LanguageChoice
{
    QString code;
    QString title;
};
QList<LanguageChoice> languageChoices();
// The line under the Language row: empty while the interface shows the language that `choice`
// gives (InterfaceLanguage::resolve with the system's `uiLanguages`), else that it changes when
// Tessarine next starts. `running` is the language the interface started in.
QString languageNote(const QString &choice, const QString &running, const QStringList &uiLanguages);

// The newest `maximum` lines, oldest first, each cleaned of terminal control sequences.
inline constexpr int packageLogWindowSize = 80;
QStringList packageLogWindow(const QStringList &lines, int maximum = packageLogWindowSize);

// The Hugging Face token field: showing (a status box and Set or Replace, with Remove when a
// token is stored) or editing (a masked field, Save and Cancel). The draft is dropped on every
// way out of editing.
class TokenEditor
{
public:
    bool isEditing() const { return m_editing; }
    QString draft() const { return m_draft; }

    void begin();
    void setDraft(const QString &draft) { m_draft = draft; }
    void cancel();
    // Save, by the button or by Return: the trimmed draft, and the editor closes. A blank draft
    // gives nothing and the editor stays open: removing the stored token is the Remove button's
    // job alone. The draft as typed is kept, in memory only, until the keyring answers.
    std::optional<QString> commit();
    bool canSave() const;
    // Numbers the commits, so that the keyring's answer tells which save it is about.
    quint64 lastCommit() const { return m_commits; }
    // The keyring refused commit `commit`: the editor opens again with the draft as typed, so
    // that Save can be pressed again once the keyring is fixed; unless a later commit was made
    // or the editor was opened since. Whether it opened.
    bool saveFailed(quint64 commit);
    // The keyring holds commit `commit`'s token: its draft is forgotten.
    void saveSucceeded(quint64 commit);
    // From a commit until the keyring answers it, which may take as long as the keyring's own
    // prompt (to unlock it, or to make one) is up.
    bool isSaving() const { return m_saving; }

    static QString statusText(bool tokenIsSet);
    // The status box while saving.
    static QString savingText();
    static QString editButtonTitle(bool tokenIsSet);
    // The hint inside the empty masked field: the prefix every Hugging Face token starts with.
    static QString fieldPlaceholder();
    // The note under the field while the draft is a token too short to be masked where a job's
    // output repeats it; nothing otherwise.
    std::optional<QString> shortTokenNote() const;

private:
    bool m_editing = false;
    QString m_draft;
    quint64 m_commits = 0;
    bool m_saving = false;
    QString m_unsaved; // the last commit's draft, until the keyring answers
};

} // namespace tessarine::SettingsScreenState
