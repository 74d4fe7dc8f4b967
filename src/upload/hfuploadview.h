#pragma once

#include "controls/glasscard.h"
#include "upload/state/uploadscreenstate.h"

#include <QWidget>

#include <optional>

class QPushButton;
class QScrollArea;
class QSplitter;

namespace tessarine {

class Credentials;
class HeaderView;
class InfoPill;
class Jobs;
class JobSettings;
class LiveRunPanel;
class RunHistory;
class UploadSourceCheck;

// Starts model or dataset uploads of the upload settings, and cancels the one that runs. A button
// is off while the source check refuses its folder.
// objectNames: "upload.uploadModel", "upload.uploadDataset", "upload.cancel", "upload.pills".
class UploadActionStrip : public FormBlock
{
    Q_OBJECT

public:
    UploadActionStrip(JobSettings &settings, Jobs &jobs, UploadSourceCheck &check,
                      QWidget *parent = nullptr);

private:
    void render();

    JobSettings &m_settings;
    Jobs &m_jobs;
    UploadSourceCheck &m_check;
    QPushButton *m_uploadModel;
    QPushButton *m_uploadDataset;
    QPushButton *m_cancel;
    InfoPill *m_lastUpload;
};

// The settings pane's card: the translucent rounded surface with its fine border and a soft
// shadow below it.
class UploadSettingsPane : public QWidget
{
    Q_OBJECT

public:
    explicit UploadSettingsPane(double cornerRadius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_cornerRadius;
};

// The upload screen: the settings pane (header, action strip, model, dataset and hub sections)
// beside the upload runner's console, which folds to its rail below a width of 900 until the user
// shows or hides it. The run outputs the pickers offer, and the folders to upload, are looked at
// afresh each time it is shown.
// objectName: "screen.upload".
class HFUploadView : public QWidget
{
    Q_OBJECT

public:
    struct Parts
    {
        JobSettings &settings;
        Jobs &jobs;
        RunHistory &runs;
        Credentials &credentials;
    };

    explicit HFUploadView(Parts parts, QWidget *parent = nullptr);

    // The split now in force.
    UploadScreenState::SplitLayout splitLayout() const;
    LiveRunPanel *console() const { return m_console; }
    UploadSourceCheck *sourceCheck() const { return m_check; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutSplit();

    Parts m_parts;
    UploadSourceCheck *m_check;
    // The user's own choice from the console's hide and show controls; none until then.
    std::optional<bool> m_manualCollapsed;
    HeaderView *m_header;
    QSplitter *m_split;
    QWidget *m_paneFrame;
    LiveRunPanel *m_console;
};

} // namespace tessarine
