#pragma once

#include "model/syntheticbackend.h"
#include "model/syntheticconfig.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace tessarine {

class BusyIndicator;
class Credentials;
class JobSettings;
class PickMenuButton;
class ProviderModels;
class RunView;
class SymbolView;
class WrappedLabel;

// The model id of a provider backend: typed, or picked from the list the provider returned. The
// picker fetches that list once by itself when it is first shown, and again on every press of its
// refresh button; leaving the screen before its own fetch ends abandons that fetch.
// objectNames: "provider.model", "provider.pick", "provider.refresh", "provider.status".
class SyntheticProviderModelPicker : public QWidget
{
    Q_OBJECT

public:
    SyntheticProviderModelPicker(JobSettings &settings, ProviderModels &providerModels,
                                 QString SyntheticConfig::*field, SyntheticBackend backend,
                                 QWidget *parent = nullptr);
    ~SyntheticProviderModelPicker() override;

    SyntheticBackend backend() const { return m_backend; }
    // Shows another provider's list; the automatic fetch is not repeated.
    void setBackend(SyntheticBackend backend);
    QMenu *menu() const { return m_menu; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sync();
    void fillMenu();

    JobSettings &m_settings;
    ProviderModels &m_providerModels;
    QString SyntheticConfig::*m_field;
    SyntheticBackend m_backend;
    bool m_didAutoScrape = false;
    QFuture<void> m_autoScrape;
    QLineEdit *m_text;
    PickMenuButton *m_pick;
    QMenu *m_menu;
    QToolButton *m_refresh;
    BusyIndicator *m_busy;
    SymbolView *m_warning;
    WrappedLabel *m_status;
};

// Whether a provider backend's API key is stored, and setting, replacing or removing it. A typed
// key lives only in the masked field until it is handed to the keyring, and is emptied on every
// exit from editing. A failure of the keyring shows under the row, and so does a note while the
// typed key is too short to be masked in a job's output.
// objectNames: "key.status", "key.entry", "key.save", "key.cancel", "key.set", "key.remove",
// "key.failure", "key.shortNote".
class SyntheticProviderKeyField : public QWidget
{
    Q_OBJECT

public:
    // While `job` (the synthetic job, when given) reads its secrets, the row says that the key
    // is being read.
    SyntheticProviderKeyField(Credentials &credentials, SyntheticBackend backend,
                              QWidget *parent = nullptr, const RunView *job = nullptr);

    SyntheticBackend backend() const { return m_backend; }
    // Leaves editing, dropping what was typed: a key is never saved under another backend.
    void setBackend(SyntheticBackend backend);
    bool isEditing() const { return m_editing; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sync();
    void setEditing(bool editing, bool focus = true);
    void commit();

    Credentials &m_credentials;
    QPointer<const RunView> m_job;
    SyntheticBackend m_backend;
    bool m_editing = false;
    quint64 m_commits = 0;
    QStackedWidget *m_entryArea;
    QLabel *m_statusText;
    QLineEdit *m_draft;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_set;
    QToolButton *m_remove;
    QLabel *m_failure;
    QLabel *m_shortNote;
};

} // namespace tessarine
