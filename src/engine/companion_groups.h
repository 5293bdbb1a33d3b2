// Companion files: the files of a folder that belong with a photo or a video and share
// its number. Files with the same stem (the name without its last extension) go
// together: IMG_0412.CR2, IMG_0412.JPG, IMG_0412.xmp; so do a sidecar named after a
// whole name (IMG_0412.CR2.xmp, any case of "xmp") and subtitles named after a stem and
// a language (clip.pt-BR.srt, clip.en.vtt). Each member keeps what follows the stem.
#pragma once

#include "engine/file_order.h"
#include "engine/folder_listing.h"
#include "engine/found_files.h"

#include <QByteArrayView>
#include <span>
#include <vector>

namespace tavrel::engine {

// A language tag as subtitles carry it: two or three letters, optionally a region of
// two letters or three digits after a "-" ("pt", "pt-BR", "es-419").
bool isLanguageTag(QByteArrayView text);

// Whether the extension (without its dot) is one that subtitles have: srt, vtt, ass,
// ssa, sub, idx, in any case.
bool isSubtitleExtension(QByteArrayView extension);

// The companion key of every file of one listing, made once for the listing whatever
// pattern is matched on it later: the files that share a key go together. A key is the
// start of each of its files' names (the stem they share); a name whose only dot comes
// first (".perfil") has no stem and goes with no other file.
class CompanionKeys {
public:
    explicit CompanionKeys(const FolderListing& listing);

    size_t fileCount() const { return m_keyOf.size(); }
    size_t keyCount() const { return m_stemLength.size(); }
    // The key of the file at the listing's position, as an index.
    quint32 keyOf(quint32 position) const { return m_keyOf[position]; }
    // How many bytes of its files' names the key takes; the new names keep the rest.
    int stemLength(quint32 key) const { return m_stemLength[key]; }
    // Every file of the key, in the byte order of their names.
    std::span<const quint32> filesOf(quint32 key) const
    {
        return std::span<const quint32>(m_files).subspan(m_firstFile[key],
                                                         m_firstFile[key + 1] - m_firstFile[key]);
    }

private:
    std::vector<quint32> m_keyOf;
    std::vector<int> m_stemLength; // by key
    // The files of key k are m_files[m_firstFile[k]] up to m_files[m_firstFile[k + 1]].
    std::vector<quint32> m_firstFile;
    std::vector<quint32> m_files;
};

// The found files with their companions, group after group: each file the pattern
// found (a primary) with every file of its key, found or not. The groups follow the
// order of each one's first primary; in the date-taken order, the earliest date taken
// among a group's members places it (a real date before a stand-in modification time).
// Within a group comes its first primary, then its other files in the byte order of
// their names. The facts are by listing position, as the order took them.
FoundFiles withCompanions(const FoundFiles& primaries, const CompanionKeys& keys,
                          OrderChoice choice, std::span<const OrderFacts> facts = {});

} // namespace tavrel::engine
