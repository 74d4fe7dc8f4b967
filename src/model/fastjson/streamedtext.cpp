#include "model/fastjson/streamedtext.h"

#include "model/coreguard.h"
#include "model/fastjson/jsonscan.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace tessarine {

namespace {

// Bytes asked of the device at a time: at least the first, at most the second.
constexpr qint64 kReadChunk = 1 << 20;
constexpr qint64 kLargestRead = 16 * kReadChunk;

// A buffer larger than this is given back after the text.
constexpr qsizetype kLargestKeptBuffer = 64 << 20;

// The run history reads every run's file, on several threads: each thread reuses its buffer
// instead of asking the system for fresh memory (a page fault a page) for every file.
QByteArray &threadBuffer()
{
    thread_local QByteArray buffer;
    return buffer;
}

} // namespace

StreamedText::StreamedText(QIODevice &device)
    : m_device(device)
    , m_buffer(threadBuffer())
{
    if (m_buffer.size() < Slack)
        m_buffer.resize(Slack);
    m_data = m_buffer.data();
}

StreamedText::~StreamedText()
{
    if (m_buffer.capacity() > kLargestKeptBuffer)
        m_buffer = QByteArray();
}

char *StreamedText::hold(qint64 from, qint64 to)
{
    fill(to);
    return at(from);
}

void StreamedText::fill(qint64 to)
{
    while (heldEnd() < to && !m_atEnd) {
        qint64 wanted = std::clamp(to - heldEnd(), kReadChunk, kLargestRead);
        if (const qint64 left = m_device.bytesAvailable(); left > 0)
            wanted = std::min(wanted, left); // the next read finds the end
        if (m_filled + wanted + Slack > m_buffer.size()) {
            const qint64 dropped = std::clamp<qint64>(m_keep - m_base, 0, m_filled);
            if (dropped > 0) {
                std::memmove(m_data, m_data + dropped, size_t(m_filled - dropped));
                m_base += dropped;
                m_filled -= dropped;
            }
            const qint64 needed = m_filled + wanted + Slack;
            if (needed > m_buffer.size())
                m_buffer.resize(qsizetype(std::max(needed, m_buffer.size() + m_buffer.size() / 2)));
            m_data = m_buffer.data();
        }
        const qint64 got = m_device.read(m_data + m_filled, wanted);
        if (got <= 0)
            m_atEnd = true;
        else
            m_filled += got;
    }
}

qint64 StreamedText::lineEnd(qint64 from, qint64 limit)
{
    fill(std::min(from + 1, limit));
    for (qint64 searched = std::min(from, heldEnd());;) {
        const qint64 until = std::min(heldEnd(), limit);
        const auto *lineBreak = searched < until ? static_cast<const char *>(
                                        std::memchr(at(searched), '\n', size_t(until - searched)))
                                                 : nullptr;
        if (lineBreak)
            return m_base + (lineBreak - m_data) + 1;
        if (heldEnd() >= limit)
            return -1;
        searched = heldEnd();
        if (m_atEnd)
            return searched;
        fill(std::min(searched + kReadChunk, limit));
    }
}

qint64 StreamedText::nonBlank(qint64 from)
{
    fill(from + 1);
    for (qint64 searched = std::min(from, heldEnd());;) {
        const char *const end = at(heldEnd());
        const char *const found = JsonScan::skipSpace(at(searched), end);
        if (found != end)
            return m_base + (found - m_data);
        searched = heldEnd();
        if (m_atEnd)
            return searched;
        // Blanks are not needed again, but for the last, which the caller may overwrite.
        m_keep = std::max(m_keep, searched - 1);
        fill(searched + kReadChunk);
    }
}

bool StreamedText::endsAt(qint64 offset)
{
    fill(offset + 1);
    return m_atEnd && offset == heldEnd();
}

} // namespace tessarine
