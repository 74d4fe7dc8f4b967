#include "store/qsettingsstore.h"

#include "model/coreguard.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace tessarine {

QSettingsStore::QSettingsStore()
    : m_settings(std::make_unique<QSettings>(u"Tessarine"_s, u"Tessarine"_s))
{}

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{}

QSettingsStore::~QSettingsStore() = default;

bool QSettingsStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

std::optional<QStringList> QSettingsStore::stringList(const QString &key) const
{
    if (!contains(key))
        return std::nullopt;
    const QVariant value = rawValue(key);
    if (!value.isValid())
        return QStringList();
    if (value.typeId() == QMetaType::QString)
        return QStringList{value.toString()};
    return SettingsStore::stringList(key);
}

QVariant QSettingsStore::rawValue(const QString &key) const
{
    return m_settings->value(key);
}

void QSettingsStore::writeValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Each change is meant to last at once, as if the application could quit right after it.
    m_settings->sync();
}

} // namespace tessarine
