#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

// Stands in for the machine's file manager for as long as it lives: the PATH holds only a folder
// with, when `exitCode` is given, an "xdg-open" script that notes the folder it is given in
// "opened" beside it and exits with that status (3: xdg-open found no file manager). Without
// one the PATH finds no xdg-open at all, so that the platform's own service is asked.
class FileOpener
{
public:
    explicit FileOpener(std::optional<int> exitCode)
        : m_path(qgetenv("PATH"))
    {
        if (exitCode) {
            QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
            if (script.open(QIODevice::WriteOnly)) {
                script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + notePath().toUtf8() + "'\nexit "
                             + QByteArray::number(*exitCode) + "\n");
                script.close();
                script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
            }
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    ~FileOpener() { qputenv("PATH", m_path); }

    FileOpener(const FileOpener &) = delete;
    FileOpener &operator=(const FileOpener &) = delete;

    // The folder the script was given; empty before it ran.
    QString opened() const
    {
        QFile note(notePath());
        return note.open(QIODevice::ReadOnly) ? QString::fromUtf8(note.readAll()) : QString();
    }

private:
    QString notePath() const { return m_dir.filePath(QStringLiteral("opened")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};
