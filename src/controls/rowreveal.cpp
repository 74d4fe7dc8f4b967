#include "controls/rowreveal.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace tessarine::RowReveal {

namespace {

const char *const shownProperty = "tessarine.rowShown";

QPropertyAnimation *runningAnimation(QWidget *row)
{
    return row->findChild<QPropertyAnimation *>(u"rowReveal"_s, Qt::FindDirectChildrenOnly);
}

int naturalHeight(QWidget *row)
{
    if (row->hasHeightForWidth() && row->width() > 0)
        return row->heightForWidth(row->width());
    return row->sizeHint().height();
}

} // namespace

bool isShownOrGrowing(const QWidget *row)
{
    const QVariant asked = row->property(shownProperty);
    return asked.isValid() ? asked.toBool() : !row->isHidden();
}

void setShown(QWidget *row, bool shown, bool animated)
{
    if (isShownOrGrowing(row) == shown) {
        // Already so, or on its way.
        row->setProperty(shownProperty, shown);
        if (!runningAnimation(row))
            row->setVisible(shown);
        return;
    }
    row->setProperty(shownProperty, shown);
    int from = row->isHidden() ? 0 : row->height();
    if (QPropertyAnimation *running = runningAnimation(row)) {
        from = row->maximumHeight();
        running->stop();
        delete running;
    }
    const bool onScreen = row->window() && row->window()->isVisible()
                          && (!row->parentWidget() || row->parentWidget()->isVisible());
    if (!animated || !onScreen) {
        row->setMaximumHeight(QWIDGETSIZE_MAX);
        row->setVisible(shown);
        return;
    }
    const int to = shown ? naturalHeight(row) : 0;
    row->setMaximumHeight(from);
    row->setVisible(true);
    auto *animation = new QPropertyAnimation(row, "maximumHeight", row);
    animation->setObjectName(u"rowReveal"_s);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QPropertyAnimation::finished, row,
                     [row = QPointer<QWidget>(row), animation, shown] {
                         animation->deleteLater();
                         animation->setObjectName(QString());
                         if (!row)
                             return;
                         // At its end the row takes the height its layout gives it.
                         row->setMaximumHeight(QWIDGETSIZE_MAX);
                         row->setVisible(shown);
                     });
    animation->start();
}

} // namespace tessarine::RowReveal
