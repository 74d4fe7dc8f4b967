#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QPushButton;

namespace tessarine {

class WrappedLabel;

class CreatePythonEnvSheet;
class PythonSetup;
class SymbolView;

// Chooses the interpreter every job runs in: the discovered interpreters, or a typed path that is
// adopted when editing finishes and only when it is an executable file; rescans, opens the sheet
// that creates a new environment, and tells which interpreter is in use and whether the package
// imports in it. The menu follows the store's list; nothing of the interpreter is kept here.
// objectNames: "python.interpreter", "python.refresh", "python.create", "python.customPath",
// "python.customRefused", "python.status", "python.badge".
class PythonPickerSection : public QWidget
{
    Q_OBJECT

public:
    PythonPickerSection(PythonSetup &python, const QString &home, QWidget *parent = nullptr);
    ~PythonPickerSection() override;

    // How long a pause in typing a custom path waits before its verdict.
    static constexpr int customPauseMs = 600;

    // The tag of the menu's chosen entry: an interpreter's path, "__custom__" or empty.
    QString selection() const { return m_selection; }
    // The sheet while it is open.
    CreatePythonEnvSheet *createSheet() const;

private:
    void fillMenu();
    void syncSelectionFromStore();
    void select(const QString &tag);
    // `finished`: the user is done with the field (Return, or leaving it), not only pausing.
    void commitCustomPath(bool finished);
    void openCreateSheet();
    void render();

    PythonSetup &m_python;
    QString m_home;
    QString m_selection;
    QComboBox *m_menu;
    QPushButton *m_refresh;
    QPushButton *m_create;
    QLineEdit *m_customPath;
    // A pause in typing gives the verdict on the path, as Return does.
    QTimer *m_customPause;
    QLabel *m_customRefused;
    QLabel *m_status;
    QLabel *m_badge;
    WrappedLabel *m_creation;
    QPointer<CreatePythonEnvSheet> m_sheet;
};

} // namespace tessarine
