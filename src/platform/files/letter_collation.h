// The letters of a text as the alphabetical order weighs them first: case, accents and
// the variants the locale does not set apart as letters of their own (ß and ss, Ł and L,
// Æ and AE, Ø and O, Đ and D in Portuguese; Danish keeps Æ and Ø apart) all aside. It is
// the locale's collation at its primary strength, through ICU, on which Qt's collation
// (the alphabetical order) is built.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringView>
#include <memory>

struct UCollator;

namespace tavrel::platform {

class LetterCollation {
public:
    explicit LetterCollation(const QLocale& locale);
    ~LetterCollation();
    LetterCollation(const LetterCollation&) = delete;
    LetterCollation& operator=(const LetterCollation&) = delete;

    // One made per locale and kept for the program's run; safe to share between threads.
    static std::shared_ptr<const LetterCollation> forLocale(const QLocale& locale);

    // A key that orders texts by their letters alone when compared byte by byte (as
    // QByteArray compares); equal keys for texts of the same letters.
    QByteArray key(QStringView text) const;
    // The same order without keys: <0, 0 or >0.
    int compare(QStringView a, QStringView b) const;

private:
    UCollator* m_collator = nullptr;
};

} // namespace tavrel::platform
