#pragma once

#include <QComboBox>

namespace tessarine {

// A menu whose closed face ends a choice too long for it with "…", as a label does, instead of
// cutting it off in the middle of a letter. The open menu and what a screen reader reads keep the
// whole choice.
class ElidedComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidedComboBox(QWidget *parent = nullptr);

    // The choice as the closed face shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tessarine
