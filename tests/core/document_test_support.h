#pragma once

// Real folders and files for the document tests, and a compact way to build outlines.

#include "core/document/save_calls.h"
#include "core/format/outline_file.h"
#include "core/outline/visible_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orlith::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orlith-doc-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    /// The names in the folder, sorted, joined by spaces (hidden files included).
    std::string Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const auto& name : names)
            out += (out.empty() ? "" : " ") + name;
        return out;
    }

private:
    std::string m_path;
};

/// Installs a hook over the calls of every save for as long as it lives.
class ScopedSaveCallHook {
public:
    explicit ScopedSaveCallHook(SaveCallHook hook) { SetSaveCallHook(std::move(hook)); }
    ~ScopedSaveCallHook() { SetSaveCallHook(nullptr); }
    ScopedSaveCallHook(const ScopedSaveCallHook&) = delete;
    ScopedSaveCallHook& operator=(const ScopedSaveCallHook&) = delete;
};

/// Refuses the calls a file system without unnamed files and hard links does not offer.
inline int WithoutUnnamedFilesOrHardLinks(SaveCall call, const std::string&)
{
    return call == SaveCall::OpenUnnamed || call == SaveCall::Link ? EPERM : 0;
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Fills the list with fully expanded rows from "title:level" words, e.g. "A:0 B:1 C:0":
/// a row followed by a deeper row is expanded, every other row is a leaf.
inline void FillExpanded(VisibleList& list, const std::string& spec)
{
    std::vector<COutlineListBoxItem::Owned> rows;
    std::istringstream words(spec);
    for (std::string word; words >> word;) {
        const auto colon = word.find(':');
        rows.push_back(std::make_unique<COutlineListBoxItem>(word.substr(0, colon), std::stoi(word.substr(colon + 1))));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool deeper = i + 1 < rows.size() && rows[i + 1]->m_nLevel > rows[i]->m_nLevel;
        rows[i]->m_nState = deeper ? COutlineListBoxItem::stateExpanded : COutlineListBoxItem::stateLeaf;
    }
    list.ReplaceRows(std::move(rows));
}

/// The document file of the fully expanded outline `spec` (see FillExpanded).
inline std::string OutlineFileBytes(const std::string& spec)
{
    VisibleList list;
    FillExpanded(list, spec);
    return EncodeOutlineRows(list.Rows());
}

/// The visible rows as "title:level" words, collapsed rows marked with '+'.
inline std::string VisibleRows(const VisibleList& list)
{
    std::string out;
    for (const auto& row : list.Rows()) {
        out += (out.empty() ? "" : " ") + row->m_strTitle + ":" + std::to_string(row->m_nLevel);
        if (row->m_nState == COutlineListBoxItem::stateCollapsed)
            out += "+";
    }
    return out;
}

/// The selected rows, e.g. "0 3".
inline std::string SelectedRowList(const VisibleList& list)
{
    std::string out;
    for (int row = 0; row < list.GetCount(); ++row)
        if (list.IsSelected(row))
            out += (out.empty() ? "" : " ") + std::to_string(row);
    return out;
}

} // namespace orlith::test
