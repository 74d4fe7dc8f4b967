#pragma once

#include "controls/chartexport.h"

namespace tessarine {

class RunComparison;
class RunComparisonSheet;

// Every chart of a comparison as one picture: under each section's title its charts, two
// abreast, each with its title, and the runs' colours under them all; its data is the whole
// comparison's CSV.
class WholeComparison : public ExportableChart
{
public:
    explicit WholeComparison(const RunComparisonSheet &sheet);

    QString exportTitle() const override;
    QSize exportSize() const override;
    void paintExport(QPainter &painter, const QSize &size, bool vector) const override;
    QByteArray exportCsv() const override;

private:
    static constexpr int chartWidth = 480;
    static constexpr int chartHeight = 230;
    static constexpr int margin = 20;
    static constexpr int heading = 26;
    static constexpr int legendEntry = 200;
    static constexpr int legendRow = 16;
    static constexpr int columns = 2;

    const RunComparison &comparison() const;

    const RunComparisonSheet &m_sheet;
};

} // namespace tessarine
