#pragma once

#include "store/settingsstore.h"

#include <memory>

class QSettings;

namespace tessarine {

// The application's preferences in QSettings (organisation and application "Tessarine").
// Its INI backend keeps text only, so reads convert back: a one-element list comes back as plain
// text and an empty list as an invalid value, and both are read as lists again.
class QSettingsStore final : public SettingsStore
{
public:
    // The default location of the application's settings.
    QSettingsStore();
    // A given INI file; for tests and tools.
    explicit QSettingsStore(const QString &iniFile);
    ~QSettingsStore() override;

    bool contains(const QString &key) const override;
    std::optional<QStringList> stringList(const QString &key) const override;

protected:
    QVariant rawValue(const QString &key) const override;
    void writeValue(const QString &key, const QVariant &value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tessarine
