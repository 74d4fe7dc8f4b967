#include "controls/sheetbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine {

QHBoxLayout *sheetButtons(QDialog *sheet, QPushButton *confirm)
{
    auto *cancel = new QPushButton(QDialog::tr("Cancel"), sheet);
    cancel->setObjectName(u"sheet.cancel"_s);
    cancel->setAutoDefault(false);
    confirm->setObjectName(u"sheet.add"_s);
    confirm->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, sheet, &QDialog::accept);
    return buttons;
}

} // namespace tessarine
