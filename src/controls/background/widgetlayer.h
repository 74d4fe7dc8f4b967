#pragma once

#include <QImage>

#include <vector>

namespace tessarine {

// What the widgets above the background draw, kept as one premultiplied image the size of the
// window and laid over each frame of the scene row by row. Most of a window's rows are clear in
// long stretches (between the cards) and opaque in others (buttons, fields): each row keeps the
// runs it has paint in, so that a frame copies the opaque ones, blends only the translucent ones
// and leaves the clear ones alone. The blend is QPainter's source-over, to the bit.
class WidgetLayer
{
public:
    // A new size clears the image and forgets every row's runs.
    void resize(QSize pixels, double devicePixelRatio);
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    void clear();

    // Reads rows first ... end - 1 again once they were painted.
    void scanRows(int first, int end);
    // Lays row y over a row of opaque pixels (the frame's, or the window's own).
    void layRow(quint32 *target, int y) const;
    // Lays row y over `scene`, a row of opaque pixels each of which spans `scale` of the
    // layer's, into `target`: the pixels of magnifying the scene row into `target` and laying row
    // y over it, each written once, with a run of one colour blended over each scene pixel once.
    void layMagnified(quint32 *target, const quint32 *scene, int scale, int y) const;

    // A stretch of a row with paint: copied where all of it is opaque, blended elsewhere; of
    // one colour all along (the inside of a card), it is blended without reading the layer.
    struct Run
    {
        enum Kind : quint8 { copy, blend, fill };
        int x = 0;
        int length = 0;
        Kind kind = blend;
        quint32 color = 0; // of a fill
        int offset = 0;    // of a copy or a blend: where its pixels start in the row's own
    };
    const std::vector<Run> &runs(int y) const { return m_rows[std::size_t(y)]; }

private:
    void pack();

    QImage m_image;
    std::vector<std::vector<Run>> m_rows;
    // The pixels of every row's copies and blends, copied from the image in row order into one
    // array, which a frame reads straight through: read from the image, the short runs at the
    // cards' edges and round their texts each waited for memory that a frame had evicted.
    std::vector<quint32> m_packed;
    std::vector<std::size_t> m_rowStarts;
};

} // namespace tessarine
