// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>

class QAction;
class QMenu;

namespace orlith {

/// The entries spelling puts at the top of the text pane's context menu for one showing of it;
/// they go when this does.
class SpellingMenuEntries {
public:
    SpellingMenuEntries() = default;
    SpellingMenuEntries(QMenu& menu, QList<QAction*> added, QList<QAction*> owned);
    ~SpellingMenuEntries();
    SpellingMenuEntries(SpellingMenuEntries&& other) noexcept;
    SpellingMenuEntries& operator=(SpellingMenuEntries&&) = delete;
    SpellingMenuEntries(const SpellingMenuEntries&) = delete;
    SpellingMenuEntries& operator=(const SpellingMenuEntries&) = delete;

private:
    QPointer<QMenu> m_pMenu;
    /// Every entry put in; the owned ones (suggestions, separators) are deleted, the commands'
    /// own actions only taken out.
    QList<QAction*> m_added;
    QList<QAction*> m_owned;
};

} // namespace orlith
