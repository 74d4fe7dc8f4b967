#pragma once

#include "model/hfmodeluploadkind.h"

#include <QFuture>
#include <QObject>
#include <QString>

namespace tessarine {

class JobSettings;

// Why the model or dataset folder of the upload settings cannot be uploaded, kept current as the
// settings change, so that the screen can say it beside the field and hold the button off before
// the upload is asked for. The folders are looked at off the main thread; a check that a newer
// edit overtook is dropped.
class UploadSourceCheck : public QObject
{
    Q_OBJECT

public:
    UploadSourceCheck(JobSettings &settings, QString home, QObject *parent = nullptr);

    QString home() const { return m_home; }

    // Empty while the folder can be uploaded, is blank, or has not been looked at yet.
    QString modelRefusal() const { return m_modelRefusal; }
    QString datasetRefusal() const { return m_datasetRefusal; }
    // The machine whose run the folder is (MachineUpload), which looks at the folder itself when
    // the upload runs there; empty for a folder of this computer.
    QString modelMachine() const { return m_modelMachine; }
    QString datasetMachine() const { return m_datasetMachine; }

    // Looks at both folders again (they may have appeared or changed on disk); finishes once the
    // answer is in.
    QFuture<void> recheck();

signals:
    void changed();

private:
    struct Inputs
    {
        QString modelPath;
        HFModelUploadKind kind = HFModelUploadKind::adaptersOnly;
        QString datasetPath;
        bool operator==(const Inputs &) const = default;
    };
    Inputs inputs() const;
    void settingsChanged();

    JobSettings &m_settings;
    QString m_home;
    Inputs m_checked;
    quint64 m_generation = 0;
    QString m_modelRefusal;
    QString m_datasetRefusal;
    QString m_modelMachine;
    QString m_datasetMachine;
};

} // namespace tessarine
