#pragma once

#include <QToolButton>

class QMenu;

namespace tessarine {

// The "Pick" button of the pickers: a chevron and the word "Pick" on a small rounded fill, at its
// own size; it opens its menu at once.
class PickMenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit PickMenuButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

namespace PickMenu {

// A menu of the pickers' look, wide enough for ids and previews.
QMenu *create(QWidget *parent, const QString &objectName);

// A section title that cannot be chosen, in small semibold type.
void addHeader(QMenu *menu, const QString &title);

// A line that cannot be chosen ("Nothing downloaded yet"), in the secondary colour.
void addNote(QMenu *menu, const QString &text);

// An item showing a runtime text (an id, a path, a prompt preview) verbatim.
QAction *addItem(QMenu *menu, const QString &symbol, const QString &text, const QColor &symbolColor);

} // namespace PickMenu

} // namespace tessarine
