// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orlith {

class ISettingsStore;

/// The File menu's list of recently opened documents, most recent first, kept in section
/// "Recent File List" as "File1", "File2", ... It holds at most its size of entries (0 to 16;
/// 0 means there is no list and nothing is kept). Paths that differ only in case are one entry.
class RecentFileList {
public:
    static constexpr int kMaxSize = 16;
    /// Longest menu name before the folders in the middle are left out.
    static constexpr std::size_t kMaxDisplayLength = 30;
    /// Longest name a menu entry shows; a longer one (a long file name alone) loses its middle.
    static constexpr std::size_t kMaxMenuNameLength = 80;

    /// A list of `size` entries (clamped to 0 to 16), empty until ReadList.
    explicit RecentFileList(int size);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    /// Entry `index` (0 is the most recent); empty past the end.
    std::string File(int index) const;

    /// Puts `path` at the top; an entry for the same path, in any case, goes away, and the oldest
    /// entry falls off the end when the list is full. Empty paths, and names longer than any
    /// path can be, are ignored.
    void Add(const std::string& path);
    /// Drops entry `index` (a file that could no longer be opened).
    void Remove(int index);

    /// Replaces the entries with those stored; empty values are skipped.
    void ReadList(ISettingsStore& store);
    /// Rewrites the section with the entries as "File1".., so the next ReadList gives exactly
    /// this list and nothing else stays in the section.
    void WriteList(ISettingsStore& store) const;

    /// The menu text of entry `index`: "&1 name" up to "&9 name", then "1&0 name", then
    /// "11 name" onwards. The name is the file name alone when the file lies in
    /// `currentFolder`, else the path shortened by AbbreviatePath; a name still longer than
    /// kMaxMenuNameLength loses its middle (ElidePathForDisplay); '&' is doubled so it shows.
    std::string MenuText(int index, const std::string& currentFolder) const;

    /// `path` itself when it has at most `maxLength` characters; else the root, "...", and as
    /// many trailing folders and the file name as fit ("/home/.../notes/plans.orl"); else
    /// the file name alone.
    static std::string AbbreviatePath(const std::string& path, std::size_t maxLength);
    /// Whether two paths name the same file for the list: equal ignoring case.
    static bool SamePath(const std::string& a, const std::string& b);

private:
    int m_nSize;
    std::vector<std::string> m_files;
};

} // namespace orlith
