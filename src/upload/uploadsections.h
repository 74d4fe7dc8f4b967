#pragma once

#include "controls/glasscard.h"

class QButtonGroup;
class QLineEdit;

namespace tessarine {

class CustomFolderField;
class JobSettings;
class LocalRunPicker;
class RunHistory;
class ToggleRow;
class UploadSourceCheck;
class WrappedLabel;

// The three form sections of the upload screen. Each control writes one field of the upload
// settings at once and shows that field whenever it changes. Why a folder cannot be uploaded
// is said under its field, as the source check finds it.

// objectNames: "upload.modelKind.<raw value>", "upload.modelRun", "upload.modelFolder",
// "upload.modelRefusal", "upload.modelRepo", "upload.modelHint".
class ModelUploadSection : public FormBlock
{
    Q_OBJECT

public:
    ModelUploadSection(JobSettings &settings, RunHistory &runs, UploadSourceCheck &check,
                       QWidget *parent = nullptr);

private:
    void render();

    JobSettings &m_settings;
    RunHistory &m_runs;
    UploadSourceCheck &m_check;
    QButtonGroup *m_kinds;
    QWidget *m_kindRow;
    LocalRunPicker *m_run;
    CustomFolderField *m_folder;
    WrappedLabel *m_refusal;
    WrappedLabel *m_machine;
    QLineEdit *m_repo;
    WrappedLabel *m_hint;
};

// objectNames: "upload.datasetRun", "upload.datasetFolder", "upload.datasetRefusal",
// "upload.datasetRepo".
class SyntheticDatasetUploadSection : public FormBlock
{
    Q_OBJECT

public:
    SyntheticDatasetUploadSection(JobSettings &settings, RunHistory &runs, UploadSourceCheck &check,
                                  QWidget *parent = nullptr);

private:
    void render();

    JobSettings &m_settings;
    RunHistory &m_runs;
    UploadSourceCheck &m_check;
    LocalRunPicker *m_run;
    CustomFolderField *m_folder;
    WrappedLabel *m_refusal;
    WrappedLabel *m_machine;
    QLineEdit *m_repo;
};

// objectNames: "upload.private", "upload.commitMessage".
class HubSettingsSection : public FormBlock
{
    Q_OBJECT

public:
    explicit HubSettingsSection(JobSettings &settings, QWidget *parent = nullptr);

private:
    void render();

    JobSettings &m_settings;
    ToggleRow *m_private;
    QLineEdit *m_commitMessage;
};

} // namespace tessarine
