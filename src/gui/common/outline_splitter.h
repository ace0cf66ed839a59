#pragma once

#include <QSplitter>

namespace orlith {

/// Which way ActivateNext goes from the active pane.
enum class PaneOrder { Next, Previous };
/// How keyboard tracking of the bar ends: the bar stays where it was moved, or goes back.
enum class BarPlace { Keep, PutBack };

/// The main window's two panes: pane 0 the outline, pane 1 the text, stacked when horizontal
/// (the bar runs across) and side by side otherwise. Callers always speak of panes 0 and 1.
class COutlineSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit COutlineSplitter(QWidget* parent = nullptr);

    /// Set before the panes are added; the orientation is fixed for the window's life.
    void SetHorizontal(bool horizontal);
    bool IsHorizontal() const { return m_bHorizontal; }

    /// The pane's current size along the split and its minimum.
    void GetPaneSize(int pane, int& current, int& minimum) const;
    /// Records the pane's ideal and minimum size; RecalcLayout applies them.
    void SetPaneSize(int pane, int ideal, int minimum);
    void RecalcLayout();

    /// Gives the focus to the pane after (or before) the active one; with two panes, the other.
    void ActivateNext(PaneOrder order = PaneOrder::Next);

    /// Whether the pane has been given no room (Maximize of the other, or the bar moved over it)
    /// while the splitter itself has some.
    bool IsPaneHidden(int pane) const;
    /// Shares the room equally again when the pane is hidden, as Display Outline and Text does.
    void ShowPane(int pane);
    /// The pane holding the keyboard focus, else the one that had it last; -1 before either had it.
    int ActivePane() const;

    /// Starts moving the bar from the keyboard: arrows move it, Enter or a click keeps the new
    /// place, Escape puts it back.
    void StartKeyboardTracking();
    bool IsTracking() const { return m_bTracking; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndTracking(BarPlace place);
    void RememberActivePane(QWidget* now);
    int PaneOf(const QWidget* widget) const;
    void FocusAwayFromHiddenPane();

    bool m_bHorizontal = true;
    int m_ideal[2] = {0, 0};
    bool m_bTracking = false;
    QList<int> m_sizesBeforeTracking;
    QWidget* m_focusBeforeTracking = nullptr;
    int m_nLastActivePane = -1;
};

} // namespace orlith
