#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A training run folder with its settings file, its metrics file, an adapters folder and, where
// asked, one checkpoint in it.
inline void writeTrainingRun(const QString &run, const QByteArray &spec, const QByteArray &metrics,
                             bool withCheckpoint)
{
    QDir().mkpath(run + QStringLiteral("/adapters"));
    if (withCheckpoint)
        QFile(run + QStringLiteral("/adapters/0000100_adapters.safetensors"))
                .open(QIODevice::WriteOnly);
    QFile specFile(run + QStringLiteral("/run_spec.json"));
    specFile.open(QIODevice::WriteOnly);
    specFile.write(spec);
    QFile metricsFile(run + QStringLiteral("/metrics.json"));
    metricsFile.open(QIODevice::WriteOnly);
    metricsFile.write(metrics);
}
