#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace tessarine {

// One job launched since the application started; kept in memory only, newest first. Every
// record gets a fresh id, so two records made from the same arguments are never equal.
struct RunRecord
{
    QUuid id = QUuid::createUuid();
    QString title;   // "SFT Training", "DPO Synthetic Data", "Model HF Upload", ...
    QString command; // the display command the runner reported at launch
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;
    QString status; // free text: "Running", "Paused", ...

    RunRecord() = default;
    RunRecord(QString recordTitle, QString recordCommand, QDateTime started,
              std::optional<QDateTime> ended, QString recordStatus)
        : title(std::move(recordTitle))
        , command(std::move(recordCommand))
        , startedAt(std::move(started))
        , endedAt(std::move(ended))
        , status(std::move(recordStatus))
    {}

    bool operator==(const RunRecord &) const = default;
};

} // namespace tessarine
