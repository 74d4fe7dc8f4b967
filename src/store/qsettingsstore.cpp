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

// Whether `stored`, as read from the file, is already what writing `value` would leave there.
// Read back from the file, a single value is its text.
static bool alreadyStored(const QVariant &stored, const QVariant &value)
{
    if (!stored.isValid())
        return false;
    if (stored.metaType() == value.metaType())
        return stored == value;
    if (stored.typeId() != QMetaType::QString)
        return false;
    const QString text = stored.toString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return text == (value.toBool() ? "true"_L1 : "false"_L1);
    case QMetaType::LongLong:
        return text == QString::number(value.toLongLong());
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        return list.size() == 1 && list.first() == text;
    }
    default:
        return false;
    }
}

void QSettingsStore::writeValue(const QString &key, const QVariant &value)
{
    // A value the file already holds is not written again: each write rewrites the whole file and
    // waits for the disk, and the preferences write back every value they load, before the
    // window's first frame. The file is read again first if another process changed it.
    m_settings->sync();
    if (alreadyStored(m_settings->value(key), value))
        return;
    m_settings->setValue(key, value);
    // Each change is meant to last at once, as if the application could quit right after it.
    m_settings->sync();
}

} // namespace tessarine
