#pragma once

#include "settings/state/settingsscreenstate.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessarine {

class Credentials;

// The row that sets, replaces and removes the Hugging Face token. It never reads the stored token
// back: it shows only whether one is stored, as the keyring last answered, and why the last
// change failed when it did. A token the keyring refused goes back into the masked field, so
// that fixing the keyring does not mean typing it again.
// objectNames: "token.status", "token.entry", "token.edit", "token.remove", "token.save",
// "token.cancel", "token.failure", "token.shortNote" (a typed token too short to be masked in a
// job's output says so).
class HuggingFaceTokenField : public QWidget
{
    Q_OBJECT

public:
    explicit HuggingFaceTokenField(Credentials &credentials, QWidget *parent = nullptr);

    bool isEditing() const { return m_editor.isEditing(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void begin();
    void save();
    void cancel();
    void render();
    void renderShortNote();

    Credentials &m_credentials;
    SettingsScreenState::TokenEditor m_editor;
    QLabel *m_status;
    QLineEdit *m_entry;
    QPushButton *m_edit;
    QPushButton *m_remove;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QLabel *m_failure;
    QLabel *m_shortNote;
};

} // namespace tessarine
