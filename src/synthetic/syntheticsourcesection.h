#pragma once

#include "controls/glasscard.h"
#include "model/syntheticbackend.h"
#include "services/hfcachedasset.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tessarine {

class Credentials;
class FloatingField;
class HFAssetPicker;
class ModelCatalog;
class JobSettings;
class NumberField;
class ProviderModels;
class SegmentedControl;
class SyntheticProviderKeyField;
class RunView;
class SyntheticProviderModelPicker;
class ToggleRow;
struct SyntheticConfig;

// Where the prompts come from and which model answers them: the dataset, the backend, the models
// and, for a provider, its address, key, parallelism and multi-turn settings. Shows only the rows
// that the kind and backend use. objectNames: "synthetic.source.<row>".
class SyntheticSourceSection : public FormBlock
{
    Q_OBJECT

public:
    struct Parts
    {
        JobSettings &settings;
        ProviderModels &providerModels;
        Credentials &credentials;
        ModelCatalog &catalog;
        // The synthetic job: while its start reads the key, the key row says so.
        const RunView *job = nullptr;
    };
    explicit SyntheticSourceSection(Parts parts, QWidget *parent = nullptr);

private:
    void sync(const SyntheticConfig &config);
    // Makes, keeps or removes a provider picker: it stays the same picker from one provider
    // backend to another, and a new one comes with each new row.
    void placePicker(QPointer<SyntheticProviderModelPicker> &picker, QWidget *slot, bool shown,
                     QString SyntheticConfig::*field, SyntheticBackend backend);
    HFAssetPicker *assetRow(HFCachedAsset::Kind kind, const QString &placeholder,
                            const QString &name, QString SyntheticConfig::*member);

    Parts m_parts;
    HFAssetPicker *m_dataset;
    QLabel *m_datasetProblem;
    QComboBox *m_backend;
    HFAssetPicker *m_generatorModel;
    QWidget *m_generatorProviderSlot; // holds the provider picker of `model`
    QPointer<SyntheticProviderModelPicker> m_generatorPicker;
    QLabel *m_generatorProblem;
    ToggleRow *m_includeSystemPrompt;
    ToggleRow *m_useGroundTruth;
    SegmentedControl *m_dpoTarget;
    QLabel *m_dpoSummary;
    QLabel *m_baseCaption;
    HFAssetPicker *m_baseModel;
    QLabel *m_baseProblem;
    QLabel *m_teacherCaption;
    HFAssetPicker *m_teacherModel;
    QWidget *m_teacherProviderSlot; // holds the provider picker of `teacherModel`
    QPointer<SyntheticProviderModelPicker> m_teacherPicker;
    QLabel *m_teacherProblem;
    QWidget *m_providerRows;
    QLineEdit *m_baseURL;
    QLabel *m_baseURLProblem;
    QWidget *m_keySlot;
    QPointer<SyntheticProviderKeyField> m_keyField;
    ToggleRow *m_multiturn;
    QWidget *m_multiturnRow;
    NumberField *m_maxTurns;
    NumberField *m_concurrentInRow;
    FloatingField *m_multiturnPercentile;
    QLineEdit *m_humanRoleModel;
    NumberField *m_concurrentAlone;
    QLabel *m_concurrencyNote;
};

} // namespace tessarine
