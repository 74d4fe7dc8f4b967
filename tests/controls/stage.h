#pragma once

#include "controls/theme.h"
#include "support/grabs.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <QWidget>

// A piece of window for grabbing a control the way it will be seen: the window's base colour
// with a warm glow like the animated background's, the control at a given width.
class Stage : public QWidget
{
public:
    explicit Stage(QWidget *control, int width, int height = -1)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(control);
        if (height < 0) {
            layout->addStretch(0);
            setFixedWidth(width + 32);
            adjustSize();
            const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width + 32)
                                                      : sizeHint().height();
            setFixedSize(width + 32, h);
        } else {
            setFixedSize(width + 32, height + 32);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), tessarine::Theme::color(tessarine::Theme::Color::windowBase));
        QRadialGradient glow(QPointF(width() * 0.3, height() * 0.2),
                             std::max(width(), height()) * 0.8);
        glow.setColorAt(0, QColor(255, 60, 10, 70));
        glow.setColorAt(1, QColor(255, 60, 10, 0));
        painter.fillRect(rect(), glow);
    }
};

// Grabs the stage to <build>/grabs/<name>.png and returns the path.
inline QString grabToFile(QWidget &stage, const QString &name)
{
    stage.show();
    stage.ensurePolished();
    QApplication::processEvents();
    const QString path = tessarine::grabPath(name);
    stage.grab().save(path);
    return path;
}
