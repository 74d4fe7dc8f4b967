/*
 * Looks at the model and dataset folders on a pool thread and keeps the latest refusal and machine
 * name for each. A settings change starts a new look when a path or the model kind differs from
 * what was last asked, and recheck() starts one regardless. Each look carries a generation number,
 * by which a late answer is told from the current one, and changed() is emitted when the kept
 * answer differs.
 */
#include "upload/state/uploadsourcecheck.h"

#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "model/machineupload.h"
#include "model/uploadfolder.h"
#include "store/jobsettings.h"
#include "store/whenfinished.h"

#include <QtConcurrent>

#include <tuple>
#include <utility>

namespace tessarine {

UploadSourceCheck::UploadSourceCheck(JobSettings &settings, QString home, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_home(std::move(home))
{
    connect(&m_settings, &JobSettings::hfUploadChanged, this, &UploadSourceCheck::settingsChanged);
    m_checked = inputs();
    recheck();
}

UploadSourceCheck::Inputs UploadSourceCheck::inputs() const
{
    const HFUploadConfig &config = m_settings.hfUpload();
    return {config.localModelPath, config.modelUploadKind, config.localDatasetPath};
}

void UploadSourceCheck::settingsChanged()
{
    // Repository names and the commit message change nothing on disk.
    if (inputs() == m_checked)
        return;
    recheck();
}

QFuture<void> UploadSourceCheck::recheck()
{
    // Noted before the look starts, so that further settings signals with the same inputs do not
    // start another one.
    m_checked = inputs();
    const quint64 generation = ++m_generation;
    const Inputs asked = m_checked;
    const QString home = m_home;
    struct Answer
    {
        QString model;
        QString dataset;
        QString modelMachine;
        QString datasetMachine;
        bool operator==(const Answer &) const = default;
    };
    // Captures copies and not `this`, because it runs on another thread while the settings may
    // change.
    auto look = [asked, home] {
        Answer answer;
        // One loop serves both folders: the member pointers say which fields of the answer each
        // folder fills. A machine's run fills the machine field and leaves the refusal empty.
        for (auto [path, target, refusal, machine] :
             {std::tuple{asked.modelPath, HFUploadTarget::model, &Answer::model,
                         &Answer::modelMachine},
              std::tuple{asked.datasetPath, HFUploadTarget::dataset, &Answer::dataset,
                         &Answer::datasetMachine}}) {
            // A machine's run is looked at there, when its upload starts.
            if (const auto source = MachineUpload::sourceOf(path, home)) {
                answer.*machine = source->record.machine;
            } else if (const auto refused = UploadFolder::sourceRefusal(path, home, target,
                                                                        asked.kind)) {
                answer.*refusal = refused->message;
            }
        }
        return answer;
    };
    return whenFinished(QtConcurrent::run(backgroundPool(), look), this, [this, generation](const Answer &answer) {
        // With looks 1 and 2 under way, the answer of 1 is dropped even if it comes in last.
        if (generation != m_generation)
            return;
        const Answer shown{m_modelRefusal, m_datasetRefusal, m_modelMachine, m_datasetMachine};
        if (answer == shown)
            return;
        m_modelRefusal = answer.model;
        m_datasetRefusal = answer.dataset;
        m_modelMachine = answer.modelMachine;
        m_datasetMachine = answer.datasetMachine;
        emit changed();
    });
}

} // namespace tessarine
