#pragma once

#include "controls/glasscard.h"
#include "model/trainmode.h"

namespace tessarine {

// The long-form page of one training algorithm on a glass card: its title, family and summary,
// then "Overview", "Intuition", "Objective (math)" with the formulas, "What the settings change",
// "Dataset format", "When to use it" and "Tips & gotchas". It depends on the mode alone: no
// configuration, store or file is read. objectNames: "article.title", "article.family",
// "article.summary".
class AlgorithmArticle : public GlassCard
{
    Q_OBJECT

public:
    explicit AlgorithmArticle(TrainMode mode, QWidget *parent = nullptr);

    TrainMode mode() const { return m_mode; }

private:
    TrainMode m_mode;
};

} // namespace tessarine
