#pragma once

#include <QWidget>

namespace tessarine {

// A faint rounded fill behind a group of rows: the quaternary colour at the given opacity, with
// corners of 8.
class RoundedPanel : public QWidget
{
public:
    explicit RoundedPanel(double opacity, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_opacity;
};

} // namespace tessarine
