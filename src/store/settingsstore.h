#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

namespace tessarine {

// The per-user key-value store behind the persisted preferences. Reads are typed, with one
// conversion rule for values stored as another kind (see the .cpp); every write takes effect at
// once. The application uses QSettings; tests use a typed in-memory store.
class SettingsStore
{
public:
    virtual ~SettingsStore();

    // Whether anything at all is stored under the key.
    virtual bool contains(const QString &key) const = 0;

    // Text stored under the key (a stored number converts to its text); nothing when absent or
    // not readable as text.
    std::optional<QString> string(const QString &key) const;
    // A list whose every element is text; nothing when absent, not a list, or when any element
    // is of another kind.
    virtual std::optional<QStringList> stringList(const QString &key) const;
    // False when absent or not readable as a Boolean.
    bool boolean(const QString &key) const;
    // 0 when absent or not readable as an integer.
    qint64 integer(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    void setBool(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);

protected:
    // The stored value, in the kind it has in the backend; invalid when absent.
    virtual QVariant rawValue(const QString &key) const = 0;
    virtual void writeValue(const QString &key, const QVariant &value) = 0;
};

} // namespace tessarine
