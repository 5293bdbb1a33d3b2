// The natural order of names ("Alfabética, 2 antes de 10"): the alphabetical order, but
// a run of digits (of any script: fullwidth １０ too) counts by its value, so that
// foto2 < foto10 < foto010b. Names are first compared by their letters as the
// alphabetical order weighs them first (case, accents and letter variants such as ß and
// ss aside), a whole digit run counting as one character placed among the digits and
// weighed by its value; names equal that way (foto02 and foto2, Foto2 and foto2, Straße 1
// and Strasse 1) keep their alphabetical order.
#pragma once

#include "platform/files/letter_collation.h"
#include "platform/files/name_collation.h"

#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace tavrel::engine {

// A name as the orders take it: its bytes, its text (may be left empty for a name whose
// sort key is a table key: its bytes are its text) and its alphabetical sort key.
struct OrderedName {
    QByteArrayView bytes;
    QStringView text;
    const platform::NameSortKey* key = nullptr;
};

// The natural keys of a set of names, made once before a sort. A name is split once into
// runs of digits and runs of other characters: names of printable ASCII (the common case)
// get one byte string each that compares in the natural order byte by byte; when any
// name is not, every name gets the collation's sort keys of its text runs.
class NaturalKeys {
public:
    NaturalKeys(const platform::NameCollation& collation, std::span<const OrderedName> names);

    // The natural order of the names at indexes a and b, leaving their alphabetical order
    // aside: <0, 0 (equal letters and values) or >0.
    int compare(size_t a, size_t b) const;
    // The first sixteen bytes of a name's key, big-endian, for sorting by integers first:
    // when two heads differ they order the names as compare() does. All zero (and of no
    // use) when the keys are not byte strings.
    std::array<quint64, 2> head(size_t index) const;
    bool hasHeads() const { return m_byteKeys; }

private:
    struct Run {
        bool digits = false;
        bool belowDigits = false; // a text run that sorts before any number
        QByteArray value;         // a digit run's values in ASCII digits, without leading zeros
        QByteArray text;          // a text run's key of its letters (platform::LetterCollation)
    };
    QByteArrayView byteKey(size_t index) const;
    void makeByteKeys(std::span<const OrderedName> names, const std::array<quint8, 128>& ranks);
    void makeRunKeys(const platform::NameCollation& collation, std::span<const OrderedName> names);
    int compareRuns(size_t a, size_t b) const;

    bool m_byteKeys = false;
    std::vector<char> m_bytes;
    std::vector<size_t> m_ends;
    std::vector<std::array<quint64, 2>> m_heads;
    std::vector<std::vector<Run>> m_runs;
};

// The natural order of two names, their alphabetical order breaking ties: <0, 0 (the
// same bytes) or >0.
int naturalCompare(const platform::NameCollation& collation, const platform::FileName& a,
                   const platform::FileName& b);

} // namespace tavrel::engine
