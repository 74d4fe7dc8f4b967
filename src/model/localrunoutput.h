#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace tessarine {

// One output folder of a run that a picker can offer; identified by `path`.
struct LocalRunOutput
{
    LocalRunOutput() = default;
    LocalRunOutput(QString name_, QString path_)
        : name(std::move(name_))
        , path(std::move(path_))
    {}

    QString name; // the run folder's name, shown in menus
    QString path; // its adapters or merged model (training) or generated-data (synthetic) folder
    // Synthetic outputs: the kind and backend titles its settings name (empty when unread), its
    // records (none when it has no records file), and when it last changed.
    QString kind;
    QString backend;
    std::optional<qsizetype> records;
    QDateTime date;
    // A run that ran on another machine: the machine's name (its output is there, its folder
    // here the mirror); empty for a run of this computer.
    QString machine;

    bool operator==(const LocalRunOutput &) const = default;
};

} // namespace tessarine
