/*
 * Turns settings values into the texts, choices and corrected numbers that a settings window
 * shows, and tracks the editing and saving of a token. Most functions here are free and keep no
 * state: each computes its result from its arguments and from defaults or language data held
 * elsewhere. TokenEditor is the stateful part. Its path runs from begin through a changed draft to
 * commit, which hands out the token and leaves the editor waiting; the caller then reports the
 * outcome with saveFailed or saveSucceeded, passing the number that lastCommit gave for that save.
 */
#include "settings/state/settingsscreenstate.h"

#include "model/ansitext.h"
#include "model/coreguard.h"
#include "model/interfacelanguage.h"
#include "model/numbertext.h"
#include "services/iogpuwiredlimitservice.h"
#include "store/credentials.h"
#include "store/preferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::SettingsScreenState {

namespace {

// Free functions have no tr of their own; this type lends them one, so that their strings share
// the translation context SettingsScreenState.
struct SettingsScreenText
{
    Q_DECLARE_TR_FUNCTIONS(SettingsScreenState)
};

} // namespace

QList<LanguageChoice> languageChoices()
{
    QList<LanguageChoice> choices{{QString(), SettingsScreenText::tr("System", "language")}};
    for (const QString &code : InterfaceLanguage::available())
        choices.append({code, InterfaceLanguage::nativeName(code)});
    return choices;
}

QString languageNote(const QString &choice, const QString &running, const QStringList &uiLanguages)
{
    // The resolved languages are compared, not the raw choice, so switching from the system entry
    // to the same language by its code gives no note.
    const QString wanted = InterfaceLanguage::resolve(choice, uiLanguages);
    if (wanted == running)
        return {};
    // Named in the language the note is written in; the choices name each in its own.
    return SettingsScreenText::tr("Tessarine shows %1 when it next starts.", "%1 is a language")
            .arg(InterfaceLanguage::name(wanted));
}

QString memoryGuardHelp()
{
    return SettingsScreenText::tr("Training runs stop before peak memory reaches this share of "
                                  "system RAM. Lower it for more headroom; the default is %1%.")
            .arg(NumberText::integer(qint64(Preferences::defaultResourceGuardMemoryPercent)));
}

bool canApplyLimit(bool applying, bool systemHasLimit)
{
    return !applying && systemHasLimit;
}

QString wiredLimitHelp(qint64 limitMB, bool systemHasLimit)
{
    if (!systemHasLimit)
        return SettingsScreenText::tr("This system has no GPU wired-memory limit to set (%1 is "
                                      "absent), so there is nothing to apply; the value is kept "
                                      "for systems that have one.")
                .arg(IOGPUWiredLimitService::limitFile());
    // The prompt program by its name; the command it runs in full, as it is run.
    const QStringList command = QStringList{QFileInfo(IOGPUWiredLimitService::program()).fileName()}
                                + IOGPUWiredLimitService::arguments(limitMB);
    return SettingsScreenText::tr("Applies `%1` using the administrator prompt. The default here "
                                  "is %2 MB.")
            .arg(command.join(u' '), NumberText::integer(Preferences::defaultIOGPUWiredLimitMB));
}

QString applyLimitTitle(bool applying)
{
    return applying ? SettingsScreenText::tr("Applying") : SettingsScreenText::tr("Apply Limit");
}

QString reinstallTitle(bool packageJobRunning)
{
    return packageJobRunning ? SettingsScreenText::tr("Running")
                             : SettingsScreenText::tr("Reinstall");
}

QString currentCommandText(const QString &command)
{
    return command.isEmpty() ? SettingsScreenText::tr("No package command launched yet.") : command;
}

QString missingFolderNote(JobFolder folder, std::optional<bool> found)
{
    // An unknown answer counts as found, so no warning shows before the folder has been looked up.
    if (found.value_or(true))
        return {};
    if (folder == JobFolder::package)
        return SettingsScreenText::tr("This folder does not exist. Set it to the velotune package "
                                      "folder, vendor/velotune in the project folder.");
    return SettingsScreenText::tr("This folder does not exist. Jobs run in it: set it to the "
                                  "project folder, the one that holds vendor/velotune.");
}

std::optional<qint64> typedInteger(const QString &typed, const QLocale &locale)
{
    QString text = typed.trimmed();
    // Grouping as the locale writes it, or as people type it: spaces, thin and no-break spaces.
    text.remove(locale.groupSeparator());
    static const QRegularExpression blanks(u"[\\s\u00a0\u202f]"_s);
    text.remove(blanks);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // This conversion knows nothing of the locale and rejects grouping, which is why separators
    // and blanks are removed first: "12 000" arrives here as "12000".
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    // Too many digits for 64 bits: as far as any range goes, the extreme of its sign.
    static const QRegularExpression digits(u"^[+-]?[0-9]+$"_s);
    // The conversion fails both for text that is no number and for one that is too large; only a
    // plain run of digits with an optional sign goes on to be saturated.
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                 : std::numeric_limits<qint64>::max();
}

std::optional<qint64> nearestAllowedInteger(const QString &typed, qint64 minimum, qint64 maximum,
                                            const QLocale &locale)
{
    const std::optional<qint64> value = typedInteger(typed, locale);
    if (!value)
        return std::nullopt;
    // A saturated value lands on the nearer bound: with a range of 1 to 100, twenty nines give 100
    // and the same with a minus sign gives 1. The minimum must not exceed the maximum, as
    // std::clamp requires.
    return std::clamp(*value, minimum, maximum);
}

QStringList packageLogWindow(const QStringList &lines, int maximum)
{
    // With 100 lines and a maximum of 80, the copy starts at index 20. A shorter list is taken
    // whole from 0, and a zero or negative maximum starts at the end, giving an empty list.
    QStringList shown = lines.mid(std::max<qsizetype>(0, lines.size() - std::max(maximum, 0)));
    for (QString &line : shown)
        line = ANSIText::clean(line);
    return shown;
}

void TokenEditor::begin()
{
    m_draft.clear();
    // Forgetting the earlier draft here means a late failure of that save cannot reopen the
    // editor, even if this new edit is cancelled first.
    m_unsaved.clear();
    m_editing = true;
}

// Leaves the unsaved draft and the saving flag alone, since closing the editor does not end a save
// still waiting for its answer.
void TokenEditor::cancel()
{
    m_draft.clear();
    m_editing = false;
}

bool TokenEditor::canSave() const
{
    return m_editing && !m_draft.trimmed().isEmpty();
}

std::optional<QString> TokenEditor::commit()
{
    if (!canSave())
        return std::nullopt;
    const QString token = m_draft.trimmed();
    // Both copies must be taken before cancel empties the draft: the trimmed one is returned, the
    // other is kept so a failed save can restore exactly what was typed.
    const QString typed = m_draft;
    cancel();
    m_unsaved = typed;
    ++m_commits;
    m_saving = true;
    return token;
}

bool TokenEditor::saveFailed(quint64 commit)
{
    // An answer to an older commit must not end the wait for the newest: if commit 1 fails after
    // commit 2 was made, saving stays true.
    if (commit == m_commits)
        m_saving = false;
    // The saving flag is already settled above, so a failure that arrives during a new edit ends
    // the wait without overwriting the new draft.
    if (commit != m_commits || m_editing || m_unsaved.isEmpty())
        return false;
    // Moving the text out leaves nothing unsaved, so a repeated failure report for the same commit
    // returns false.
    m_draft = std::exchange(m_unsaved, QString());
    m_editing = true;
    return true;
}

void TokenEditor::saveSucceeded(quint64 commit)
{
    // A late success of an older commit must not discard the draft of the newer one, which may
    // still fail and need it.
    if (commit != m_commits)
        return;
    m_unsaved.clear();
    m_saving = false;
}

QString TokenEditor::savingText()
{
    return SettingsScreenText::tr(
            "Saving to the keyring\u2026 if it asks to unlock or to create a keyring, answer it "
            "there");
}

QString TokenEditor::statusText(bool tokenIsSet)
{
    return tokenIsSet ? SettingsScreenText::tr("\u2022\u2022\u2022 token stored in keyring")
                      : SettingsScreenText::tr(
                              "No token set \u2014 gated / private HF assets will fail to load");
}

QString TokenEditor::editButtonTitle(bool tokenIsSet)
{
    return tokenIsSet ? SettingsScreenText::tr("Replace\u2026")
                      : SettingsScreenText::tr("Set\u2026");
}

QString TokenEditor::fieldPlaceholder()
{
    return SettingsScreenText::tr("hf_\u2026");
}

std::optional<QString> TokenEditor::shortTokenNote() const
{
    if (!m_editing || m_draft.trimmed().isEmpty() || Credentials::isMaskedInOutput(m_draft))
        return std::nullopt;
    return SettingsScreenText::tr("A token shorter than 8 characters is not hidden: should a "
                                  "job's output repeat it, it shows in the console and in the "
                                  "run's reports.");
}

} // namespace tessarine::SettingsScreenState
