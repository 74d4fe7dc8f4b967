/*
 * Builds a read-only view of one training configuration, once, in the constructor: the groups
 * SettingsGridContent makes of it are walked in order, and each becomes a heading above a rounded
 * panel of key and value rows. The rows are plain labels that hold text and no link to the
 * configuration, so showing other settings takes a new grid. Qt parents own every widget and
 * layout made here.
 */
#include "runs/settingsgrid.h"

#include "controls/roundedpanel.h"
#include "controls/theme.h"
#include "runs/state/settingsgridcontent.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Theme::Color;
using Theme::TextStyle;

// The same width for the keys of every panel, so that the values line up from one box to the next
// although each has a grid layout of its own.
constexpr int kKeyColumn = 180;

QLabel *text(const QString &content, Color color, QWidget *parent)
{
    auto *label = new QLabel(content, parent);
    // Left to itself a QLabel guesses whether its text is markup; a path or value holding angle
    // brackets must show as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::style(label, TextStyle::caption, color);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

SettingsGrid::SettingsGrid(const TrainingConfig &spec, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"settingsGrid"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (const SettingsGridContent::Group &group : SettingsGridContent::groups(spec)) {
        auto *block = new QWidget(this);
        block->setObjectName(u"settingsGrid.group"_s);
        block->setAccessibleName(group.title);
        auto *blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(6);
        QLabel *title = text(group.title.toUpper(), Color::secondary, block);
        title->setObjectName(u"settingsGrid.title"_s);
        // Only the weight changes, on a copy of the font the label has after text() styled it, so
        // this has to follow that call.
        QFont font = title->font();
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        blockLayout->addWidget(title);

        auto *box = new RoundedPanel(0.18, block);
        auto *rows = new QGridLayout(box);
        rows->setContentsMargins(10, 10, 10, 10);
        rows->setVerticalSpacing(4);
        rows->setColumnMinimumWidth(0, kKeyColumn);
        rows->setColumnStretch(1, 1);
        int line = 0;
        for (const SettingsGridContent::Row &row : group.rows) {
            QLabel *key = text(row.key, Color::secondary, box);
            key->setObjectName(u"settingsGrid.key"_s);
            key->setFixedWidth(kKeyColumn);
            QLabel *value = text(row.value, Color::primary, box);
            value->setObjectName(u"settingsGrid.value"_s);
            // Read as what it shows, labelled by its key.
            key->setBuddy(value);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            rows->addWidget(key, line, 0);
            rows->addWidget(value, line, 1);
            ++line;
        }
        blockLayout->addWidget(box);
        column->addWidget(block);
    }
}

} // namespace tessarine
