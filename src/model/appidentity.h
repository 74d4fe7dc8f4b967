#pragma once

#include <QCoreApplication>
#include <QStringView>

// How the application names itself and its authors wherever it credits them: the sidebar's
// credit line, the About screen's credit row and its request to cite.
namespace tessarine::AppIdentity {

inline constexpr QStringView name = u"Tessarine";
// As it reads inside a sentence ("Made by the Tessarine contributors").
inline constexpr QStringView authors = u"the Tessarine contributors";
// The same for a sentence the user reads, translated in the context "AppIdentity"; a citation
// keeps the English.
inline constexpr const char authorsText[] = QT_TRANSLATE_NOOP("AppIdentity",
                                                              "the Tessarine contributors");
// As it reads on its own, as a title.
inline constexpr QStringView authorsTitle = u"The Tessarine contributors";

} // namespace tessarine::AppIdentity
