#include "texts/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>
#include <utility>

namespace tavrel::texts {
namespace {

// Where the build puts the compiled translations of the program (tavrel_<language>.qm).
const QString kTranslationFolder = QStringLiteral(":/i18n");

QString& installed()
{
    static QString language;
    return language;
}

bool isSourceLanguage(const QString& name)
{
    return name == u"C" || name == u"POSIX" || name == u"pt" || name.startsWith(u"pt-") ||
           name.startsWith(u"pt_");
}

QString translationFile(const QString& language)
{
    return kTranslationFolder + QStringLiteral("/tavrel_") + language + QStringLiteral(".qm");
}

// The translation the name has: "en-US" and "en_US" are looked for as themselves, then
// as their language alone.
QString translationFor(QString name)
{
    name.replace(u'-', u'_');
    while (!name.isEmpty()) {
        if (QFile::exists(translationFile(name)))
            return name;
        const qsizetype cut = name.lastIndexOf(u'_');
        if (cut < 0)
            break;
        name.truncate(cut);
    }
    return {};
}

// The translators installed here, owned by the application object: a second choice
// replaces them rather than stacking on them.
QList<QPointer<QTranslator>>& translators()
{
    static QList<QPointer<QTranslator>> list;
    return list;
}

void install(const QString& fileName, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(fileName, folder)) {
        QCoreApplication::installTranslator(translator);
        translators().append(translator);
    } else {
        delete translator;
    }
}

} // namespace

QString translationLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        if (isSourceLanguage(name))
            return {};
        if (const QString language = translationFor(name); !language.isEmpty())
            return language;
    }
    return {};
}

void installTranslations()
{
    installTranslations(translationLanguage(QLocale::system().uiLanguages()));
}

void installTranslations(const QString& language)
{
    for (const QPointer<QTranslator>& translator : std::as_const(translators()))
        delete translator.data();
    translators().clear();
    installed() = language;
    // The program's own texts are Portuguese; Qt's are English, so the Portuguese of
    // Qt's texts is loaded for the source language too.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    install(QStringLiteral("qtbase_") + (language.isEmpty() ? QStringLiteral("pt_BR") : language),
            qtFolder);
    if (!language.isEmpty())
        install(translationFile(language), {});
}

QString installedLanguage()
{
    return installed();
}

QLocale textLocale()
{
    if (installed().isEmpty())
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return QLocale(installed());
}

} // namespace tavrel::texts
