// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/recent_file_list.h"

#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "core/util/path_text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace orlith {

namespace {

/// Characters, not bytes, so that a name with accents is not cut short.
std::size_t CharacterCount(const std::string& text)
{
    // Code points are counted, so a precomposed "é" is one character although UTF-8 stores it in
    // two bytes.
    return static_cast<std::size_t>(icu::UnicodeString::fromUTF8(text).countChar32());
}

// A single '&' in a menu text marks the mnemonic key and is not shown, so "R&D.orl" has to become
// "R&&D.orl".
std::string DoubleAmpersands(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

std::string MenuNumber(int number)
{
    if (number < 10)
        return std::string("&").append(std::to_string(number)).append(" ");
    // Ten takes its 0 as the mnemonic because 1 already belongs to the first entry; from 11 on no
    // digit is left.
    if (number == 10)
        return "1&0 ";
    return std::to_string(number) + " ";
}

} // namespace

RecentFileList::RecentFileList(int size) : m_nSize(std::clamp(size, 0, kMaxSize))
{
}

std::string RecentFileList::File(int index) const
{
    return index >= 0 && index < GetCount() ? m_files[static_cast<std::size_t>(index)] : std::string();
}

bool RecentFileList::SamePath(const std::string& a, const std::string& b)
{
    return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b), U_FOLD_CASE_DEFAULT) == 0;
}

void RecentFileList::Add(const std::string& path)
{
    if (m_nSize == 0 || path.empty() || !IsPathLengthValid(path))
        return;
    // Erasing first moves a known path to the top instead of doubling it. It also means the list
    // grows by one at most: in a full list of four, a known path leaves four entries, a new one
    // makes five and the last is cut.
    std::erase_if(m_files, [&](const std::string& file) { return SamePath(file, path); });
    m_files.insert(m_files.begin(), path);
    if (GetCount() > m_nSize)
        m_files.resize(static_cast<std::size_t>(m_nSize));
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_files.erase(m_files.begin() + index);
}

void RecentFileList::ReadList(ISettingsStore& store)
{
    const Settings settings(store);
    m_files.clear();
    for (int number = 1; number <= m_nSize; ++number) {
        // Gaps close up: with "File2" empty, "File3" becomes entry 1, and the next WriteList
        // stores it as "File2".
        std::string path = settings.RecentFile(number);
        if (!path.empty())
            m_files.push_back(std::move(path));
    }
}

void RecentFileList::WriteList(ISettingsStore& store) const
{
    // The section is rewritten, so values nobody reads (a "File17", a million of them) go, and the
    // file is written once whatever the section held.
    const SettingsWriteBatch batch(store);
    store.RemoveSection(setting_names::kRecentFileListSection);
    Settings settings(store);
    for (int number = 1; number <= GetCount(); ++number)
        settings.SetRecentFile(number, File(number - 1));
}

std::string RecentFileList::AbbreviatePath(const std::string& path, std::size_t maxLength)
{
    if (CharacterCount(path) <= maxLength)
        return path;
    const std::size_t lastSlash = path.find_last_of('/');
    if (lastSlash == std::string::npos)
        return path;
    std::string fileName = path.substr(lastSlash + 1);
    // The root and the first folder stay: "/home/" of "/home/ann/notes/plans.orl".
    const std::size_t firstFolderEnd = path.find('/', path.find_first_not_of('/'));
    // A file directly under the root, such as "/plans.orl", has no folder to keep in front of the
    // dots.
    if (firstFolderEnd == std::string::npos || firstFolderEnd >= lastSlash)
        return fileName;
    const std::string head = path.substr(0, firstFolderEnd + 1) + "...";
    std::string tail = path.substr(lastSlash);
    if (CharacterCount(head + tail) > maxLength)
        return fileName;
    // Add trailing folders while the whole still fits.
    std::size_t cut = lastSlash;
    // With a limit of 30, "/home/ann/projects/notes/plans.orl" starts as "/home/..." plus
    // "/plans.orl" (19). Adding "/notes" gives 25, adding "/projects" would give 34, so the result
    // is "/home/.../notes/plans.orl".
    while (cut > firstFolderEnd) {
        const std::size_t previous = path.rfind('/', cut - 1);
        if (previous == std::string::npos || previous < firstFolderEnd)
            break;
        const std::string longer = path.substr(previous);
        // At the first folder's own slash the text would be four characters longer than the path,
        // which is already too long, so the loop ends here at the latest.
        if (CharacterCount(head + longer) > maxLength)
            break;
        tail = longer;
        cut = previous;
    }
    return head + tail;
}

std::string RecentFileList::MenuText(int index, const std::string& currentFolder) const
{
    const std::string path = File(index);
    const std::size_t lastSlash = path.find_last_of('/');
    std::string name;
    // Slashes at the end of the current folder are cut off before comparing, so "/home/ann/"
    // matches "/home/ann", and "/" becomes empty just like the folder part of "/plans.orl".
    if (lastSlash != std::string::npos && !currentFolder.empty() &&
        SamePath(path.substr(0, lastSlash), currentFolder.substr(0, currentFolder.find_last_not_of('/') + 1)))
        name = path.substr(lastSlash + 1);
    else
        name = AbbreviatePath(path, kMaxDisplayLength);
    // The name is shortened before '&' is doubled, so the limit applies to what is shown and no
    // doubled pair is cut in half.
    return MenuNumber(index + 1) + DoubleAmpersands(ElidePathForDisplay(name, kMaxMenuNameLength));
}

} // namespace orlith
