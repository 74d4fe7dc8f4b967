#pragma once

#include "model/fastjson/jsontextwriter.h"

#include <QByteArrayView>

#include <functional>

// A long document written as consecutive blocks of text: threads of the call's own encode the
// blocks ahead while the calling thread hands the finished ones to the file in order, so that
// building the text and copying it into the file overlap.
namespace tessarine::OrderedBlockWriter {

// Encodes block `index` of the document into `out`, which it finds empty.
using Encode = std::function<void(qsizetype index, JsonTextWriter &out)>;

// Writes blocks 0 to count - 1 through `write`, in order, on the calling thread, while
// `threads` threads encode them; the calling thread encodes too whenever the next block is not
// ready and another can be begun. Each thread encodes with the encoder `makeEncoder` made for it
// on that thread (the threads call it at once), so what an encoder keeps between blocks is never
// shared. At most 2 * (threads + 1) blocks are held at once, whatever `count` is. A false from
// `write` stops the encoding, and run() returns false; every thread and encoder has ended by the
// time it returns. Should no thread start, the calling thread encodes every block itself.
// `blockSize` is the bytes a block is expected to take, at most.
bool run(qsizetype count, int threads, qsizetype blockSize,
         const std::function<Encode()> &makeEncoder,
         const std::function<bool(QByteArrayView)> &write);

} // namespace tessarine::OrderedBlockWriter
