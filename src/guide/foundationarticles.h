#pragma once

#include "guide/articleblocks.h"

#include "store/jobsettings.h"

#include <QPointer>

namespace tessarine {

// The three foundation articles. Each is handed the training configuration the guide edits, and
// neither reads nor changes it: their texts, formulas and defaults are fixed.
class AdaptationArticle : public FoundationArticle
{
    Q_OBJECT

public:
    explicit AdaptationArticle(JobSettings *config, QWidget *parent = nullptr);
    JobSettings *config() const { return m_config; }

private:
    QPointer<JobSettings> m_config;
};

class OptimizerArticle : public FoundationArticle
{
    Q_OBJECT

public:
    explicit OptimizerArticle(JobSettings *config, QWidget *parent = nullptr);
    JobSettings *config() const { return m_config; }

private:
    QPointer<JobSettings> m_config;
};

class QuantizationArticle : public FoundationArticle
{
    Q_OBJECT

public:
    explicit QuantizationArticle(JobSettings *config, QWidget *parent = nullptr);
    JobSettings *config() const { return m_config; }

private:
    QPointer<JobSettings> m_config;
};

// The body of a foundation article: "Overview", "Intuition", the objective with its notes,
// labels and formulas, the settings table, the section on choosing, and the tips.
QWidget *foundationArticleBody(const FoundationArticleContent &content);

} // namespace tessarine
