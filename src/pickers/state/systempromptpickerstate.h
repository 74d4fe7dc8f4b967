#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the system prompt picker shows and what its add sheet commits, as plain functions of the
// editor's text and the saved prompts.
namespace tessarine::SystemPromptPickerState {

// User-perceived characters (grapheme clusters), not code units.
qsizetype characterCount(const QString &text);

// One line of at most 64 characters: the prompt's lines without the blank ones, joined by a
// space, cut to 61 characters and "..." when longer.
QString promptPreview(const QString &prompt);

// The line under the editor: a hint while it is empty, otherwise its length.
QString caption(const QString &text);

// "Save current prompt" and the sheet's "Add" act on a text that is not blank.
bool canSave(const QString &text);

// What the add sheet stores and loads into the editor: the trimmed text; none when blank.
std::optional<QString> committedPrompt(const QString &typed);

QString savedHeader(qsizetype count);

} // namespace tessarine::SystemPromptPickerState
