// Matching file names against a semicolon list of wildcard patterns.
#include "engine/file_pattern.h"

#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using tavrel::engine::FilePattern;

// Runs a table of pattern, name and expected answer through FilePattern. For each row matches()
// compiles the pattern and asks about the name as text; when the name is printable ASCII it asks
// again through matchesAscii, and both answers must be the one in the table. The rows cover lists
// of parts, letter case, the two wildcards, characters that are plain here, and patterns decided
// by the two ends of the name.
class TestFilePattern : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("all, dotted") << u"*.*"_s << u"carta.doc"_s << true;
        // This pattern asks for no dot in the name; taken literally it would miss leiame.
        QTest::newRow("all, no dot") << u"*.*"_s << u"leiame"_s << true;
        QTest::newRow("star, hidden") << u"*"_s << u".perfil"_s << true;
        QTest::newRow("extension") << u"*.txt"_s << u"a.txt"_s << true;
        QTest::newRow("extension other") << u"*.txt"_s << u"a.wav"_s << false;
        QTest::newRow("case") << u"*.txt"_s << u"NOTAS.TXT"_s << true;
        QTest::newRow("accented case") << u"É*.txt"_s << u"école.TXT"_s << true;
        QTest::newRow("list first") << u"*.txt;*.wav"_s << u"a.txt"_s << true;
        QTest::newRow("list second") << u"*.txt;*.wav"_s << u"b.WAV"_s << true;
        QTest::newRow("list neither") << u"*.txt;*.wav"_s << u"c.rtf"_s << false;
        QTest::newRow("blanks around parts") << u" *.txt ; *.wav "_s << u"b.wav"_s << true;
        QTest::newRow("question one") << u"?.txt"_s << u"a.txt"_s << true;
        QTest::newRow("question not two") << u"?.txt"_s << u"ab.txt"_s << false;
        QTest::newRow("question not zero") << u"a?.txt"_s << u"a.txt"_s << false;
        QTest::newRow("star inside") << u"f*o.jpg"_s << u"foto.final.o.jpg"_s << true;
        // The first a is followed by x, so the second star has to stretch over xxa to reach the
        // closing b. In the next row no b ends the name.
        QTest::newRow("star backtracks") << u"*a*b"_s << u"xaxxab"_s << true;
        QTest::newRow("star fails") << u"*a*b"_s << u"xaxxa"_s << false;
        QTest::newRow("last dot only") << u"*.gz"_s << u"dados.tar.gz"_s << true;
        QTest::newRow("literal") << u"leiame"_s << u"LEIAME"_s << true;
        // A list with no part left, whether empty or only blanks and semicolons, matches no name
        // rather than every name.
        QTest::newRow("empty") << QString() << u"a.txt"_s << false;
        QTest::newRow("only separators") << u" ; ;"_s << u"a.txt"_s << false;
        QTest::newRow("partial typing") << u"*.t"_s << u"a.txt"_s << false;
        // A "*" in the pattern stays a wildcard against a "*" in the name.
        QTest::newRow("star against a star at the start") << u"*.txt"_s << u"*a.txt"_s << true;
        QTest::newRow("star against a star inside") << u"a*"_s << u"a*b"_s << true;
        QTest::newRow("star against a star, then more") << u"c*"_s << u"c*d.txt"_s << true;
        QTest::newRow("literal star still needs the rest") << u"*x"_s << u"*a"_s << false;
        // Brackets and backslashes are plain characters.
        QTest::newRow("bracket literal") << u"[ab].txt"_s << u"[AB].txt"_s << true;
        QTest::newRow("bracket is no set") << u"[ab].txt"_s << u"a.txt"_s << false;
        // Unescaped, the pattern is a, one backslash and a star: the backslash does not escape the
        // star, which matches the b.
        QTest::newRow("backslash literal") << u"a\\*"_s << u"a\\b"_s << true;
        // Parts with one run of "*" match by the name's two ends alone.
        QTest::newRow("prefix") << u"foto*"_s << u"FOTO_1.jpg"_s << true;
        QTest::newRow("prefix needs the start") << u"foto*"_s << u"afoto"_s << false;
        QTest::newRow("extension with a question mark") << u"*.jp?"_s << u"a.JPG"_s << true;
        QTest::newRow("question mark is one character") << u"*.jp?"_s << u"a.jpeg"_s << false;
        QTest::newRow("extension longer than the name") << u"*.jpeg"_s << u"jpeg"_s << false;
        QTest::newRow("both ends, apart") << u"ab*ba"_s << u"abxba"_s << true;
        // ab and ba need four characters and aba has three, so checking the two ends is not
        // enough: the b may not serve both.
        QTest::newRow("both ends cannot share") << u"ab*ba"_s << u"aba"_s << false;
        QTest::newRow("a run of stars") << u"a**b"_s << u"ab"_s << true;
        QTest::newRow("question marks only") << u"???"_s << u"abc"_s << true;
        QTest::newRow("question marks, too short") << u"???"_s << u"ab"_s << false;
        // U+212A, the Kelvin sign, folds to k. The name is ASCII though the pattern is not, so
        // matchesAscii must cope with such a pattern too.
        QTest::newRow("a folded letter that is not ASCII") << u"*.\u212a"_s << u"a.K"_s << true;
    }
    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        const FilePattern compiled(pattern);
        QCOMPARE(compiled.matches(name), match);
        // A name of ASCII bytes is matched the same without being decoded.
        const bool ascii =
            std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
        // Within this range toLatin1 gives one equal byte for each character; a name such as
        // école.TXT is left out because é is not ASCII.
        if (ascii)
            QCOMPARE(compiled.matchesAscii(name.toLatin1()), match);
    }
};

// Makes a main without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestFilePattern)
#include "tst_file_pattern.moc"
