#pragma once

#include "model/sidebarsection.h"
#include "shell/screens.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace tessarine {

// The detail column's screen: the screen of one section, made afresh whenever the section
// changes (the old screen and everything it held goes), with the new screen fading in from the
// trailing edge while the old one fades out towards it.
class ScreenHost : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenHost(ScreenFactory factory, QWidget *parent = nullptr);

    // Shows the screen of `section`; the same section again changes nothing.
    void showSection(SidebarSection section, bool animated = true);

    SidebarSection currentSection() const { return m_section; }
    QWidget *currentScreen() const { return m_current; }
    bool isTransitioning() const;

    static constexpr int transitionMs = 240;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutScreens();
    void finishTransition();

    ScreenFactory m_factory;
    SidebarSection m_section = SidebarSection::train;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_leaving;
    QVariantAnimation *m_transition;
    double m_progress = 1.0;
};

} // namespace tessarine
