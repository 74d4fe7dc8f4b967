#pragma once

#include "training/boundsection.h"

class QLabel;

namespace tessarine {

class Credentials;
class InfoPill;
class ModelCatalog;
class NextRunFolder;
class Preferences;
class RunView;
class WrappedLabel;

// The sections of the training form, top to bottom. Each is always placed and decides by itself,
// on every change of the settings, whether it draws and which of its rows show. objectNames:
// "train.section.<name>" for each section, "train.<field>" for each control.

// Model family, algorithm, fine-tune type with its LoRA settings, and quantization.
class ModeStrip : public BoundSection
{
    Q_OBJECT

public:
    explicit ModeStrip(JobSettings &settings, QWidget *parent = nullptr);
};

// The model, the base VLM, the dataset and the LM Studio export name. The three names are picked
// from the local Hugging Face cache and the user's own ids and paths, or typed.
class ModelDataSection : public BoundSection
{
    Q_OBJECT

public:
    ModelDataSection(JobSettings &settings, ModelCatalog &catalog, Credentials &credentials,
                     QWidget *parent = nullptr);

private:
    ModelCatalog &m_catalog;
};

// The next run folder's name and where it will be made: a chosen name that is taken already
// reads as the free name the run will get.
class OutputSection : public BoundSection
{
    Q_OBJECT

public:
    OutputSection(JobSettings &settings, Preferences &preferences, RunView &runner,
                  QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Preferences &m_preferences;
    RunView &m_runner;
    NextRunFolder *m_nextFolder;
};

// What every run has: length, batch, learning rate and schedule, reporting, saving, fuse, test.
class CoreTrainingSection : public BoundSection
{
    Q_OBJECT

public:
    explicit CoreTrainingSection(JobSettings &settings, QWidget *parent = nullptr);
};

} // namespace tessarine
