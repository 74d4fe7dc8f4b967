#pragma once

#include "controls/accessiblesource.h"
#include "controls/busyindicator.h"
#include "controls/choicegroup.h"
#include "controls/theme.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QTimer;

namespace tessarine {

// A row of joined choices of which one is on; a click on another reports its index. The
// choices are read as radio buttons of a group named by the control's accessible name.
// objectNames of the segments: "segment.<index>".
class SegmentedControl : public ChoiceGroup
{
    Q_OBJECT

public:
    explicit SegmentedControl(const QStringList &titles, QWidget *parent = nullptr);

    int currentIndex() const;
    // Does not emit activated.
    void setCurrentIndex(int index);

signals:
    void activated(int index);

private:
    QButtonGroup *m_group;
};

// One line of selectable plain text that, when it does not fit, is cut in the middle. What is
// copied is the line itself: a selection across the "…" takes the letters it stands for.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QString fullText() const { return m_fullText; }
    void setFullText(const QString &text);
    // The selected part of the line, with what the "…" hides where it is selected; the whole
    // line when nothing is.
    QString copiedText() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void elide();

    QString m_fullText;
};

// Plain text in `style` and `color` that wraps; for notes and explanations.
QLabel *noteLabel(const QString &text, Theme::TextStyle style, Theme::Color color, QWidget *parent);
// The line under a field that says why a generation cannot start with it; hidden while it can.
QLabel *problemLine(const QString &objectName, QWidget *parent);
// Shows `problem` on `line`, or hides it when there is none.
void showProblem(QLabel *line, const QString &problem);
// A plain text field whose placeholder is its title.
QLineEdit *plainField(const QString &title, const QString &objectName, QWidget *parent);

} // namespace tessarine
