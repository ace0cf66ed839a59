// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSplitter>

#include <optional>

namespace orlith {

/// The two panes, in their order in the splitter: the outline first, then the text.
enum class Pane { Outline = 0, Text = 1 };
/// The pane that is not `pane`.
constexpr Pane OtherPane(Pane pane)
{
    return pane == Pane::Outline ? Pane::Text : Pane::Outline;
}

/// Which way ActivateNext goes from the active pane.
enum class PaneOrder { Next, Previous };
/// How keyboard tracking of the bar ends: the bar stays where it was moved, or goes back.
enum class BarPlace { Keep, PutBack };

/// The main window's two panes: the outline (widget 0) and the text (widget 1), stacked when
/// horizontal (the bar runs across) and side by side otherwise.
class COutlineSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit COutlineSplitter(QWidget* parent = nullptr);

    /// Set before the panes are added; the orientation is fixed for the window's life.
    void SetHorizontal(bool horizontal);
    bool IsHorizontal() const { return m_bHorizontal; }

    /// The pane's current size along the split and its minimum.
    void GetPaneSize(Pane pane, int& current, int& minimum) const;
    /// Records the pane's ideal and minimum size; RecalcLayout applies them.
    void SetPaneSize(Pane pane, int ideal, int minimum);
    void RecalcLayout();

    /// Gives the focus to the pane after (or before) the active one; with two panes, the other.
    void ActivateNext(PaneOrder order = PaneOrder::Next);

    /// Whether the pane has been given no room (Maximize of the other, or the bar moved over it)
    /// while the splitter itself has some.
    bool IsPaneHidden(Pane pane) const;
    /// Shares the room equally again when the pane is hidden, as Display Outline and Text does.
    void ShowPane(Pane pane);
    /// The pane holding the keyboard focus, else the one that had it last; none before either had it.
    std::optional<Pane> ActivePane() const;

    /// Starts moving the bar from the keyboard: arrows move it, Enter or a click keeps the new
    /// place, Escape puts it back.
    void StartKeyboardTracking();
    bool IsTracking() const { return m_bTracking; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndTracking(BarPlace place);
    void RememberActivePane(QWidget* now);
    std::optional<Pane> PaneOf(const QWidget* widget) const;
    void FocusAwayFromHiddenPane();

    bool m_bHorizontal = true;
    int m_ideal[2] = {0, 0};
    bool m_bTracking = false;
    QList<int> m_sizesBeforeTracking;
    QWidget* m_pFocusBeforeTracking = nullptr;
    std::optional<Pane> m_lastActivePane;
};

} // namespace orlith
