#include "upload/localrunpicker.h"

#include "controls/elidedcombobox.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "upload/state/uploadscreenstate.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Menu texts are user data: an "&" would become a mnemonic.
QString menuText(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\t', u' ');
    return escaped;
}

} // namespace

LocalRunPicker::LocalRunPicker(const QString &title, const QString &placeholder, QWidget *parent)
    : QWidget(parent)
    , m_placeholder(placeholder)
    , m_menu(new ElidedComboBox(this))
    , m_path(new QLabel(this))
{
    auto *caption = new QLabel(title, this);
    caption->setObjectName(u"runPicker.caption"_s);
    caption->setTextFormat(Qt::PlainText);
    Theme::style(caption, Theme::TextStyle::caption, Theme::Color::secondary);
    m_menu->setObjectName(u"runPicker.menu"_s);
    // The caption names the menu for a screen reader.
    caption->setBuddy(m_menu);
    WheelGuard::guardChoice(m_menu);
    m_menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_menu->setMinimumContentsLength(12);
    m_path->setObjectName(u"runPicker.path"_s);
    m_path->setTextFormat(Qt::PlainText);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_path->setFont(Theme::monospacedFont(Theme::TextStyle::caption2));
    m_path->setMinimumWidth(1);
    // One line high with a path or without, so that its kept room is the room it takes.
    m_path->setMinimumHeight(QFontMetrics(m_path->font()).height());
    QSizePolicy pathPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pathPolicy.setRetainSizeWhenHidden(true);
    m_path->setSizePolicy(pathPolicy);
    // Cut again at every width it is given: a path set while the screen was away is cut at
    // whatever width the line had then.
    m_path->installEventFilter(this);
    QPalette palette = m_path->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Theme::Color::secondary));
    m_path->setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(caption);
    column->addWidget(m_menu);
    column->addWidget(m_path);

    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        const QString path = m_menu->itemData(index).toString();
        setSelection(path);
        emit selectionChosen(path);
    });
    fill();
}

void LocalRunPicker::setSelection(const QString &path)
{
    if (path == m_selection)
        return;
    m_selection = path;
    fill();
}

void LocalRunPicker::setOutputs(const QList<LocalRunOutput> &outputs)
{
    if (outputs == m_outputs)
        return;
    m_outputs = outputs;
    fill();
}

void LocalRunPicker::fill()
{
    // Refilled from the store: never read as the user's choice.
    const QSignalBlocker blocker(m_menu);
    m_menu->clear();
    for (const UploadScreenState::PickerEntry &entry :
         UploadScreenState::runPickerEntries(m_placeholder, m_selection, m_outputs))
        m_menu->addItem(menuText(entry.text), entry.value);
    m_menu->setCurrentIndex(std::max(m_menu->findData(m_selection), 0));
    m_path->setVisible(!m_selection.isEmpty());
    m_path->setToolTip(m_selection);
    showPath();
}

void LocalRunPicker::showPath()
{
    m_path->setText(m_path->fontMetrics().elidedText(m_selection, Qt::ElideMiddle, m_path->width()));
}

bool LocalRunPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_path && event->type() == QEvent::Resize)
        showPath();
    return QWidget::eventFilter(watched, event);
}

} // namespace tessarine
