#pragma once

#include "controls/glasscard.h"
#include "store/machine.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tessarine {

class ElidedLabel;
class InfoPill;
class JobSettings;
class NextRunFolder;
class Preferences;
class RunView;
class RunHistory;
struct SyntheticConfig;

// The run folder of the next generation, the earlier generation to continue, where it all goes
// and the folder of the last job. The runs to continue are looked for again whenever the section
// is shown and whenever a generation ends. objectNames: "synthetic.output.<part>".
class SyntheticOutputSection : public FormBlock
{
    Q_OBJECT

public:
    struct Parts
    {
        JobSettings &settings;
        Preferences &preferences;
        RunHistory &runs;
        RunView &runner; // the synthetic-data runner
        Machine machine; // the home folder and the clock
    };
    explicit SyntheticOutputSection(Parts parts, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sync();
    void syncResumeMenu(const QString &selection);
    void chooseResume(int index);

    Parts m_parts;
    NextRunFolder *m_nextFolder;
    QLineEdit *m_runFolderName;
    QComboBox *m_resume;
    QToolButton *m_refresh;
    QLabel *m_noOutputs;
    ElidedLabel *m_resumePath;
    InfoPill *m_folderPill;
    InfoPill *m_rootPill;
    QWidget *m_lastRun;
    QLabel *m_lastRunFolder;
};

} // namespace tessarine
