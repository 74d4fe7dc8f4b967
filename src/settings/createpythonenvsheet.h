#pragma once

#include "python/pythonenvironment.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessarine {

class PythonSetup;

// The sheet that names a new Python environment, picks venv or conda and the interpreter that
// seeds it, and hands the three to `onCreate`; it creates nothing itself. Create is enabled only
// for a valid folder name, a listed base and no creation under way; what is wrong with a name
// shows under it.
// objectNames: "sheet.name", "sheet.nameProblem", "sheet.venv", "sheet.conda", "sheet.base",
// "sheet.location", "sheet.create", "sheet.cancel".
class CreatePythonEnvSheet : public QDialog
{
    Q_OBJECT

public:
    using CreateAction = std::function<void(const QString &name, PythonEnvironment::Kind kind,
                                            const PythonEnvironment &base)>;

    CreatePythonEnvSheet(PythonSetup &python, const QString &home,
                         std::optional<PythonEnvironment> baseInterpreter, CreateAction onCreate,
                         QWidget *parent = nullptr);

    PythonEnvironment::Kind kind() const;

private:
    void fillBases();
    void render();
    void create();

    PythonSetup &m_python;
    QString m_home;
    CreateAction m_onCreate;
    QString m_basePath;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_name;
    QLabel *m_nameProblem;
    QRadioButton *m_venv;
    QRadioButton *m_conda;
    QComboBox *m_base;
    QWidget *m_locationRow;
    QLabel *m_location;
    QPushButton *m_create;
};

} // namespace tessarine
