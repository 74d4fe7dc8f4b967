#include "upload/state/uploadsourcecheck.h"

#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "model/uploadfolder.h"
#include "store/jobsettings.h"
#include "store/whenfinished.h"

#include <QtConcurrent>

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
    m_checked = inputs();
    const quint64 generation = ++m_generation;
    const Inputs asked = m_checked;
    const QString home = m_home;
    struct Answer
    {
        QString model;
        QString dataset;
    };
    auto look = [asked, home] {
        const auto message = [](const std::optional<UploadFolder::Refusal> &refusal) {
            return refusal ? refusal->message : QString();
        };
        return Answer{message(UploadFolder::sourceRefusal(asked.modelPath, home,
                                                          HFUploadTarget::model, asked.kind)),
                      message(UploadFolder::sourceRefusal(asked.datasetPath, home,
                                                          HFUploadTarget::dataset, asked.kind))};
    };
    return whenFinished(QtConcurrent::run(backgroundPool(), look), this,
                        [this, generation](const Answer &answer) {
                            if (generation != m_generation)
                                return;
                            if (answer.model == m_modelRefusal && answer.dataset == m_datasetRefusal)
                                return;
                            m_modelRefusal = answer.model;
                            m_datasetRefusal = answer.dataset;
                            emit changed();
                        });
}

} // namespace tessarine
