#pragma once

#include "guide/state/guidescreencontent.h"

#include "store/jobsettings.h"
#include <QList>

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tessarine {

class GuideCard;

// The in-app reference of the training loops: a header, an introductory card, one card per
// training algorithm, three cards on the foundations all of them share, and the article of the
// selected card. It opens on the algorithm the training configuration holds; tapping an algorithm
// card also makes it the configuration's algorithm (and moves a built-in dataset to that
// algorithm's default), so the guide doubles as a way of choosing the training loop.
// objectNames: "screen.guide", "guide.card.<mode>" (e.g. "guide.card.online_dpo"),
// "guide.foundation.adaptation" / ".optimizers" / ".quantization", "guide.article.<...>".
class AlgorithmGuideView : public QWidget
{
    Q_OBJECT

public:
    explicit AlgorithmGuideView(JobSettings &settings, QWidget *parent = nullptr);

    GuideSelection selection() const { return m_selection; }
    // The article block shown below the cards.
    QWidget *article() const { return m_article; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *introCard();
    QWidget *trainingLoopPicker();
    QWidget *foundationsPicker();
    void algorithmCardTapped(TrainMode mode);
    void select(const GuideSelection &selection);
    QWidget *makeArticle(const GuideSelection &selection);

    JobSettings &m_settings;
    GuideSelection m_selection = GuideSelection::forMode(TrainMode::sft);
    QList<GuideCard *> m_cards;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_article = nullptr;
};

} // namespace tessarine
