#pragma once

#include "model/readcontrol.h"
#include "model/runcolumns.h"

#include <QtGlobal>

class QFile;
class QThreadPool;

// A metrics.json read into a comparison's columns as fast as the machine allows: its text cut
// into spans where the writer's layout shows that an element begins (see ElementSpans), the
// spans read side by side on the background pool, and only the step and the values of each
// sample kept, in arrays shared by a span's samples, until they go into the columns in file
// order. The ids and lines are checked as the one-pass reader checks them.
//
// It gives up rather than decide on a text that is not laid out so or that is damaged: the
// one-pass reader (TrainingMetricIO::readColumns) reads such a file again and decides, so the
// result is always the one-pass reader's.
namespace tessarine::MetricsColumnsReader {

enum class Outcome {
    read,      // every sample is in the columns
    stopped,   // `control` asked to stop
    undecided, // another layout, or damage: the columns are to be dropped
};

struct Tuning
{
    // Bytes of a span, about; tests make them tiny to cut small texts everywhere.
    qint64 span = qint64(1) << 20;
    // Spans read at once before their samples go into the columns: a few per thread, so that a
    // thread that comes free finds one, while memory stays a few megabytes a file.
    int spansAtOnce = 32;
};

// Reads the text of `file` from its position on into `columns`, which are not finished.
Outcome read(QFile &file, RunColumns &columns, const ReadControl &control = {},
             const Tuning &tuning = {});

} // namespace tessarine::MetricsColumnsReader
