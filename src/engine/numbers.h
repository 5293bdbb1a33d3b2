// Reading texts as numbers and writing numbers as text.
#pragma once

#include <QString>
#include <optional>

namespace tavrel::engine {

// True only when the whole text reads as a number in the user's locale (blanks around
// it allowed); the empty text is not a number.
bool isNumber(const QString& text);

// True when the text is one or more plain decimal digits and nothing else.
bool isPlainDigits(const QString& text);

// The whole text read as a number in the user's locale; nothing when it is not one.
std::optional<double> textToNumber(const QString& text);

// As textToNumber, rounded half to even to a whole number that fits 32 bits.
std::optional<int> textToWholeNumber(const QString& text);

// A number as plain text with no leading blank or zeros: a whole number in plain decimal
// (whole numbers of other types need no helper: QString::number), any other in the
// user's locale with up to 15 significant digits.
QString numberToText(double value);

} // namespace tavrel::engine
