#include "platform/files/letter_collation.h"

#include <map>
#include <mutex>
#include <unicode/ucol.h>

namespace tavrel::platform {
namespace {

// ICU takes the locale's name as Qt writes it ("pt_BR"); the C locale, which has no
// alphabet of its own, gets the language-neutral order, as the alphabetical order does.
QByteArray icuLocaleName(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return "en_US";
    return locale.name().toLatin1();
}

const UChar* utf16(QStringView text)
{
    static_assert(sizeof(UChar) == sizeof(char16_t));
    return reinterpret_cast<const UChar*>(text.utf16());
}

} // namespace

LetterCollation::LetterCollation(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(icuLocaleName(locale).constData(), &status);
    if (U_FAILURE(status)) {
        ucol_close(m_collator);
        m_collator = nullptr;
        return;
    }
    // As Qt sets its collators up: canonical equivalents alike, punctuation weighed.
    ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setStrength(m_collator, UCOL_PRIMARY);
}

LetterCollation::~LetterCollation()
{
    if (m_collator != nullptr)
        ucol_close(m_collator);
}

std::shared_ptr<const LetterCollation> LetterCollation::forLocale(const QLocale& locale)
{
    static std::mutex mutex;
    static std::map<QByteArray, std::shared_ptr<const LetterCollation>> byName;
    const std::lock_guard lock(mutex);
    std::shared_ptr<const LetterCollation>& kept = byName[icuLocaleName(locale)];
    if (!kept)
        kept = std::make_shared<const LetterCollation>(locale);
    return kept;
}

QByteArray LetterCollation::key(QStringView text) const
{
    if (m_collator == nullptr) {
        // Without ICU's collation (no data for it): the case-folded text, big-endian.
        QByteArray folded;
        for (QChar c : text.toString().toCaseFolded())
            folded.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return folded;
    }
    QByteArray key(qsizetype(text.size()) * 2 + 8, Qt::Uninitialized);
    for (;;) {
        const int32_t needed =
            ucol_getSortKey(m_collator, utf16(text), int32_t(text.size()),
                            reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        if (needed <= key.size()) {
            // The key ends with a NUL that adds nothing to its order.
            key.resize(qMax(needed - 1, 0));
            return key;
        }
        key.resize(needed);
    }
}

int LetterCollation::compare(QStringView a, QStringView b) const
{
    if (m_collator == nullptr) {
        const int c = key(a).compare(key(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    switch (ucol_strcoll(m_collator, utf16(a), int32_t(a.size()), utf16(b), int32_t(b.size()))) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

} // namespace tavrel::platform
