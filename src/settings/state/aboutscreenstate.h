#pragma once

#include <QList>
#include <QString>

#include <optional>

// The fixed content of the About screen. The fine-tuning package's and the authors' addresses
// are settings of the build, empty unless given; a row without an address shows no link.
namespace tessarine::AboutScreenState {

struct Citation
{
    QString title;
    QString detail;
    QString url; // empty: no link
    bool operator==(const Citation &) const = default;
};

QList<Citation> citations(const QString &velotuneUrl, const QString &authorsUrl);
// The row's symbol: a link where the title opens an address, a quotation mark where there is none
// to open.
QString citationSymbol(const QString &url);
QStringList missionParagraphs();
QString howToCite();
// "Tessarine 0.1.0" for the application's version (its build's project version), or nothing
// for an empty one.
std::optional<QString> versionLine(const QString &version);
// The application's own licence, in a sentence.
QString licenceLine();
// The application's licence, then each library it links or carries inside it, with its
// licence, what it does here and the address of the licence's text: what the package's copyright
// file says too.
QList<Citation> licences();

} // namespace tessarine::AboutScreenState
