#pragma once

#include "model/expected.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tessarine {

// Why a secret could not be read, written or deleted.
enum class SecretStoreErrorKind {
    Unavailable,         // no keyring runs, nor can the session bus start one
    AccessDenied,        // the keyring is locked or the service refused
    NoDefaultCollection, // the Secret Service runs but has no default collection, nor could make one
    Failed,              // any other failure of the service
};

struct SecretStoreError
{
    SecretStoreErrorKind kind = SecretStoreErrorKind::Failed;
    QString detail; // the service's own words, when it gave any

    bool operator==(const SecretStoreError &) const = default;
};

// Fixed English text of the error, followed by the service's own words in parentheses.
QString secretStoreErrorMessage(const SecretStoreError &error);

// A read gives the stored text, or nothing when no item exists or its bytes are not UTF-8.
using SecretReadResult = Expected<std::optional<QString>, SecretStoreError>;
using SecretWriteResult = Expected<void, SecretStoreError>;

// The text of a stored item's bytes; nothing when they are not UTF-8.
std::optional<QString> secretText(const QByteArray &bytes);

// Per-user secrets by account name under one service. Every operation is asynchronous: the
// answer comes on the main thread through the callback, never before the call returns, and only
// while `context` still exists. Operations run one after another in the order they were asked.
class SecretStore : public QObject
{
    Q_OBJECT

public:
    using ReadCallback = std::function<void(const SecretReadResult &)>;
    using WriteCallback = std::function<void(const SecretWriteResult &)>;

    using QObject::QObject;

    virtual void read(const QString &account, QObject *context, ReadCallback done) = 0;
    // Creates the item or replaces its value; never more than one item per account.
    virtual void write(const QString &account, const QString &secret, QObject *context,
                       WriteCallback done)
            = 0;
    // Deleting an item that does not exist succeeds.
    virtual void remove(const QString &account, QObject *context, WriteCallback done) = 0;
};

} // namespace tessarine
