#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace tessarine {

// A text field for any folder path, with a Browse button that opens a folder chooser. Typed and
// browsed paths are reported as they stand.
// objectNames: "folderField.entry", "folderField.browse".
class CustomFolderField : public QWidget
{
    Q_OBJECT

public:
    CustomFolderField(const QString &title, QWidget *parent = nullptr);

    QString path() const;
    // Shows the path unless the user is typing; does not emit pathEdited.
    void setPath(const QString &path);
    QLineEdit *entry() const { return m_entry; }

    // Where the folder chooser opens, given the path in the field; none set: the chooser's own.
    void setStartFolder(std::function<QString(const QString &path)> startFolder);
    QString startFolder() const;

    // Runs the folder chooser; a chosen folder replaces the path, Cancel keeps it.
    void pickFolder();

signals:
    void pathEdited(const QString &path);

private:
    QLineEdit *m_entry;
    QPushButton *m_browse;
    std::function<QString(const QString &)> m_startFolder;
};

} // namespace tessarine
