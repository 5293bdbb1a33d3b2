/*
 * Gathers a folder's files into groups that share one number and lays the groups out for a batch.
 * CompanionKeys gives each file of a listing a key, the stem it goes by, and keeps each key's
 * files side by side; withCompanions looks up the keys of the files found and adds the other files
 * that have them. Positions are indexes, so the keys must come from the same listing as the files
 * found. Stems are compared byte for byte.
 */
#include "engine/companion_groups.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tavrel::engine {
namespace {

constexpr quint32 kNoGroup = 0xffffffffu;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allOf(std::string_view text, bool (*test)(char))
{
    return std::all_of(text.begin(), text.end(), test);
}

// Only the first text is folded, so the second must already be lower case. The sizes go first
// because std::equal reads as many characters of lower as text has.
bool equalsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
           });
}

std::string_view view(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

// A name cut at its last dot. A name without a dot is all stem; one whose only dot comes
// first is all extension, as the name scheme takes it.
struct NameParts {
    std::string_view stem;
    std::string_view extension; // without its dot
    bool hasStem;
};

NameParts partsOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {name, {}, true};
    return {name.substr(0, dot), name.substr(dot + 1), dot > 0};
}

} // namespace

// Only the shape counts, with no list of languages: "en", "pt-BR" and "es-419" pass; "zh-Hant"
// does not, as its region is neither 2 letters nor 3 digits.
bool isLanguageTag(QByteArrayView text)
{
    const std::string_view tag = view(text);
    const size_t dash = tag.find('-');
    const std::string_view language = tag.substr(0, dash);
    if (language.size() < 2 || language.size() > 3 || !allOf(language, isLetter))
        return false;
    if (dash == std::string_view::npos)
        return true;
    const std::string_view region = tag.substr(dash + 1);
    return (region.size() == 2 && allOf(region, isLetter)) ||
           (region.size() == 3 && allOf(region, isDigit));
}

bool isSubtitleExtension(QByteArrayView extension)
{
    const std::string_view text = view(extension);
    for (const std::string_view known : {"srt", "vtt", "ass", "ssa", "sub", "idx"}) {
        if (equalsIgnoringCase(text, known))
            return true;
    }
    return false;
}

// The stem counts must be complete before any key is chosen, since a file's key can depend on
// names later in the listing. The string views point into the listing's bytes and stay local; the
// members keep numbers.
CompanionKeys::CompanionKeys(const FolderListing& listing)
{
    const size_t count = listing.fileCount();
    std::vector<std::string_view> names(count);
    std::vector<NameParts> parts(count);
    // How many files have each stem; and every name, once a sidecar needs them.
    std::unordered_map<std::string_view, quint32> stems;
    stems.reserve(count);
    bool sidecars = false;
    for (quint32 i = 0; i < count; ++i) {
        names[i] = view(listing.fileBytes(i));
        parts[i] = partsOf(names[i]);
        if (parts[i].hasStem)
            ++stems[parts[i].stem];
        sidecars = sidecars || equalsIgnoringCase(parts[i].extension, "xmp");
    }
    std::unordered_map<std::string_view, quint32> fileNamed;
    if (sidecars) {
        fileNamed.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            fileNamed.emplace(names[i], i);
    }
    const auto stemCount = [&](std::string_view stem) {
        const auto found = stems.find(stem);
        return found == stems.end() ? 0u : found->second;
    };

    // The stem a file goes by when it is not a sidecar: its own, unless it is a subtitle
    // whose stem is another stem and a language, and no other file shares its own.
    const auto ownKey = [&](quint32 i) -> std::string_view {
        const NameParts& p = parts[i];
        // Beside film.mkv, film.en.srt goes by "film". With film.en.vtt there too, the stem
        // "film.en" counts 2, so both subtitles stay under "film.en", apart from film.mkv.
        if (stemCount(p.stem) >= 2 || !isSubtitleExtension(QByteArrayView(p.extension)))
            return p.stem;
        const size_t dot = p.stem.rfind('.');
        if (dot == std::string_view::npos || dot == 0)
            return p.stem;
        const std::string_view base = p.stem.substr(0, dot);
        const std::string_view language = p.stem.substr(dot + 1);
        if (!isLanguageTag(QByteArrayView(language)) || stemCount(base) == 0)
            return p.stem;
        return base;
    };

    m_keyOf.resize(count);
    m_stemLength.reserve(count);
    std::unordered_map<std::string_view, quint32> keys;
    keys.reserve(count);
    quint32 keyCount = 0;
    for (quint32 i = 0; i < count; ++i) {
        const NameParts& p = parts[i];
        if (!p.hasStem) {
            // No stem to share: a key of its own, and all of its name is its ending.
            m_keyOf[i] = keyCount++;
            m_stemLength.push_back(0);
            continue;
        }
        std::string_view key = p.stem;
        if (sidecars && equalsIgnoringCase(p.extension, "xmp")) {
            // The stem of photo.jpg.xmp is the full name of photo.jpg, so it takes that file's
            // key, "photo"; photo.xmp, with no file named "photo", goes by its own stem. Through
            // ownKey, film.en.srt.xmp follows its subtitle to "film".
            const auto owner = fileNamed.find(p.stem);
            if (owner != fileNamed.end() && owner->second != i && parts[owner->second].hasStem)
                key = ownKey(owner->second);
            else
                key = ownKey(i);
        } else {
            key = ownKey(i);
        }
        const auto [found, added] = keys.try_emplace(key, keyCount);
        if (added) {
            ++keyCount;
            // The key begins the name of each of its files, so one length serves them all: 5 for
            // "photo" leaves the endings ".jpg" and ".jpg.xmp".
            m_stemLength.push_back(int(key.size()));
        }
        m_keyOf[i] = found->second;
    }

    // Every key's files side by side, each key's in the byte order of their names.
    m_firstFile.assign(size_t(keyCount) + 1, 0);
    // Counting one slot up lets the running sum turn counts into starts: keys 0, 1, 0 give 0, 2, 1
    // and then 0, 2, 3, so key 0 has slots 0 and 1, and key 1 has slot 2.
    for (const quint32 key : m_keyOf)
        ++m_firstFile[key + 1];
    for (size_t k = 1; k < m_firstFile.size(); ++k)
        m_firstFile[k] += m_firstFile[k - 1];
    m_files.resize(count);
    std::vector<quint32> next(m_firstFile.begin(), m_firstFile.end() - 1);
    for (quint32 i = 0; i < count; ++i)
        m_files[next[m_keyOf[i]]++] = i;
    for (quint32 k = 0; k < keyCount; ++k) {
        if (m_firstFile[k + 1] - m_firstFile[k] > 1)
            std::sort(m_files.begin() + m_firstFile[k], m_files.begin() + m_firstFile[k + 1],
                      [&](quint32 a, quint32 b) { return names[a] < names[b]; });
    }
}

FoundFiles withCompanions(const FoundFiles& primaries, const CompanionKeys& keys,
                          OrderChoice choice, std::span<const OrderFacts> facts)
{
    FoundFiles found;
    found.listing = primaries.listing;
    found.leftOut = primaries.leftOut;
    if (primaries.positions.empty())
        return found;

    // The groups in the order of their first primaries.
    std::vector<quint32> groupOfKey(keys.keyCount(), kNoGroup);
    std::vector<quint32> groupKeys, firstPrimaries;
    // A further primary with a known key opens no new group; it comes in below as a member, so no
    // file is listed twice.
    for (const quint32 position : primaries.positions) {
        const quint32 key = keys.keyOf(position);
        if (groupOfKey[key] == kNoGroup) {
            groupOfKey[key] = quint32(groupKeys.size());
            groupKeys.push_back(key);
            firstPrimaries.push_back(position);
        }
    }
    const size_t groupCount = groupKeys.size();

    std::vector<quint32> order(groupCount);
    for (quint32 g = 0; g < groupCount; ++g)
        order[g] = g;
    // The facts are read for companions as well as primaries, so they must cover the whole
    // listing; with fewer, the groups keep the order of their first primaries.
    if (choice.order == FileOrder::DateTaken && facts.size() >= keys.fileCount()) {
        // The member with the earliest date taken stands for its group in the order.
        const auto earlier = [&](quint32 a, quint32 b) {
            const OrderFacts &x = facts[a], &y = facts[b];
            if (x.takenStandIn != y.takenStandIn)
                return !x.takenStandIn;
            return x.taken < y.taken;
        };
        std::vector<quint32> standing(groupCount);
        std::unordered_map<quint32, quint32> groupOfStanding;
        groupOfStanding.reserve(groupCount);
        for (quint32 g = 0; g < groupCount; ++g) {
            // The comparison is strict, so on a tie the first primary goes on standing for its
            // group.
            quint32 best = firstPrimaries[g];
            for (const quint32 member : keys.filesOf(groupKeys[g])) {
                if (earlier(member, best))
                    best = member;
            }
            standing[g] = best;
            // A file has one key, so no two groups share a standing file, and each one leads back
            // to its group once sorted.
            groupOfStanding.emplace(best, g);
        }
        found.listing->putInOrder(standing, choice, facts);
        for (size_t i = 0; i < groupCount; ++i)
            order[i] = groupOfStanding.at(standing[i]);
    }

    found.positions.reserve(primaries.positions.size() * 2);
    found.stemLengths.reserve(primaries.positions.size() * 2);
    found.groupStarts.reserve(groupCount);
    for (const quint32 g : order) {
        found.groupStarts.push_back(int(found.positions.size()));
        const quint32 first = firstPrimaries[g];
        // The first primary leads its group even when another member's date gave the group its
        // place.
        found.positions.push_back(first);
        for (const quint32 member : keys.filesOf(groupKeys[g])) {
            if (member != first)
                found.positions.push_back(member);
        }
        // Fills only the slots just added: groups of 2 and 3 files with stems of 5 and 4 bytes
        // give the starts 0, 2 and the lengths 5, 5, 4, 4, 4.
        found.stemLengths.resize(found.positions.size(), keys.stemLength(groupKeys[g]));
    }
    return found;
}

} // namespace tavrel::engine
