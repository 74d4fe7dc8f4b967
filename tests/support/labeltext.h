#pragma once

#include <QLabel>
#include <QTextDocument>

// Whether the label draws its text as rich text: set so, or left to guess (Qt::AutoText) with a
// text that looks like markup. Its width is then the document's, not the text's advance.
inline bool drawsRichText(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}
