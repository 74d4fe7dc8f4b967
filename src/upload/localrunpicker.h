#pragma once

#include "model/localrunoutput.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace tessarine {

// A caption over a menu of the run outputs found under the output folder, and, when a path is
// chosen, the whole path under it, cut in the middle to the width it has. The path's line keeps
// its room while no path is chosen, so that choosing one moves nothing below it. The menu always
// has an entry for the current path: a path no listed run has shows as "Custom: " and its last
// folder's name.
// objectNames: "runPicker.caption", "runPicker.menu", "runPicker.path".
class LocalRunPicker : public QWidget
{
    Q_OBJECT

public:
    LocalRunPicker(const QString &title, const QString &placeholder, QWidget *parent = nullptr);

    QString selection() const { return m_selection; }
    // Both only show; neither emits selectionChosen.
    void setSelection(const QString &path);
    void setOutputs(const QList<LocalRunOutput> &outputs);

    QComboBox *menu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The user chose an entry: the path it stands for (empty for the placeholder).
    void selectionChosen(const QString &path);

private:
    void fill();
    void showPath();

    QString m_placeholder;
    QString m_selection;
    QList<LocalRunOutput> m_outputs;
    QComboBox *m_menu;
    QLabel *m_path;
};

} // namespace tessarine
