#pragma once

#include "controls/accessiblesource.h"
#include "guide/state/inlinemarkdown.h"

#include <QFont>
#include <QHash>
#include <QTextCursor>
#include <QWidget>

#include <memory>

class QTextDocument;

namespace tessarine {

// A text of the guide's markup shown in full: the inline Markdown (emphasis, strong, code spans)
// rendered and the sub- and superscripts typeset, with every space and line break kept as
// written. It wraps at its width (at word boundaries, or anywhere in a word too long for a
// line) and its height follows its width, so nothing is ever cut off. Text colour: WindowText.
// A screen reader reads the text as shown.
class InlineTextView : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit InlineTextView(const QString &markup = {}, QWidget *parent = nullptr);
    ~InlineTextView() override;

    QString markup() const { return m_markup; }
    void setMarkup(const QString &markup);
    // What is shown: the markup with the scripts typeset and the Markdown markers taken out.
    QString shownText() const;
    // The laid-out text, its scripts as smaller runs with a baseline offset.
    const QTextDocument *document() const { return m_document.get(); }

    // The font of plain runs; code spans take the fixed-pitch family at the same size.
    void setTextFont(const QFont &font);
    void setItalic(bool italic);
    // Lets the mouse select the text; Ctrl+C copies the selection, its scripts written as typed
    // (InlineMarkdown::linearText).
    void setSelectable(bool selectable);
    // The selection as it is copied; empty without one.
    QString copiedText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText(QAccessible::Text text) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void layOut(int width) const;
    int positionAt(const QPointF &point) const;

    QString m_markup;
    InlineMarkdown::Text m_parsed;
    QFont m_font;
    bool m_italic = false;
    bool m_selectable = false;
    std::unique_ptr<QTextDocument> m_document;
    // Heights by width: layouts ask many times, and laying the document out again is costly.
    mutable QHash<int, int> m_heights;
    QTextCursor m_selection;
    bool m_selecting = false;
};

} // namespace tessarine
