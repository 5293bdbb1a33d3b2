// The language of the program's texts: the first of the user's interface languages that
// has a translation. The source texts are Portuguese; they stay where the first language
// with a say is Portuguese, the C or POSIX locale, or where no language has a
// translation. Qt's own texts (the buttons of message boxes) follow the same language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace tavrel::texts {

// The translation's language ("en") for these interface languages (as
// QLocale::uiLanguages() gives them, best first), or an empty string for the Portuguese
// source texts.
QString translationLanguage(const QStringList& uiLanguages);

// Chooses the language from QLocale::uiLanguages() and installs the program's and Qt's
// translations for it into the running application object (which must exist). Called
// before any text is made; called again for a new application object.
void installTranslations();

// Installs the translations of one language ("en"; empty for the Portuguese source
// texts), whatever the user's languages are.
void installTranslations(const QString& language);

// The language installed last: "en", or empty for the Portuguese source texts.
QString installedLanguage();

// The locale numbers in the texts are written in: Brazilian Portuguese for the source
// texts, the translation's language otherwise.
QLocale textLocale();

} // namespace tavrel::texts
