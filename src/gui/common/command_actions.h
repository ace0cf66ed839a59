// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/commands/command_table.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace orlith {

/// What an enabled rule reads besides the state every rule may read (the selection of the
/// outline, the focused pane): the states that change without a command, so that the actions
/// of those rules are brought up to date as they change.
enum class RuleReads {
    Other,
    TextPane,  ///< the text pane's text, selection or undo state
    Clipboard, ///< what the clipboard holds
};

/// One QAction per command of the command table, and the menu bar, toolbars and accelerator keys
/// built from the table's layouts.
///
/// Whether a command may run is decided by its enabled rule, set by whoever owns the command's
/// state. A command without a rule or without a handler is disabled. The rule is evaluated for the
/// actions' enabled state by UpdateEnabled (which runs whenever a menu opens) and again every time
/// the command is about to run, from a menu, a button or a key, so a command whose rule is false
/// never runs, however stale the shown state is. UpdateEnabledOf(RuleReads) updates only the
/// actions of the rules that read the state named, for the owner of that state to call as it
/// changes.
class CommandActions : public QObject {
    Q_OBJECT

public:
    explicit CommandActions(QObject* parent = nullptr);
    ~CommandActions() override;

    /// The action of the command, or null for a number the table does not know. Its data() holds
    /// the command number.
    QAction* Action(int nId) const;

    void SetEnabledRule(int nId, std::function<bool()> rule, RuleReads reads = RuleReads::Other);
    void SetHandler(int nId, std::function<void()> handler);

    /// Evaluates every rule and enables or disables each action accordingly.
    void UpdateEnabled();
    /// Evaluates the rules that read `reads` and enables or disables their actions.
    void UpdateEnabledOf(RuleReads reads);
    /// Whether some part of the program handles the command (a command without code is never
    /// enabled).
    bool HasHandler(int nId) const;
    /// Whether the command has a rule, a handler, and its rule holds now.
    bool IsEnabled(int nId) const;
    /// Runs the command if IsEnabled; returns whether it ran. Posted commands come through here.
    bool Run(int nId);

    /// The main menu, owned by `parent`. Opening any of its popups updates the enabled states.
    QMenuBar* BuildMenuBar(QWidget* parent);
    /// A popup of the last menu bar built, by position (see CommandTable::kOutlineMenuPosition);
    /// null before a menu bar exists or for a position past the end.
    QMenu* Popup(int nPosition) const;
    /// Toolbar 128 or 129 of the table, owned by `parent`; null for any other number.
    QToolBar* BuildToolBar(int nToolbar, QWidget* parent);

    /// Makes the accelerator table work in `window`: the keys reach their commands before any
    /// widget of the window sees them, whether the command then runs or not, except the keys that
    /// the table passes on to the focused widget (F1). Keys of dialogs and popup menus are left
    /// alone.
    void InstallAccelerators(QWidget* window);
    /// Tells the keys whether the outline pane is the active one, for keys that run another
    /// command there (Ctrl+Z undoes the outline's edits there, the text's elsewhere).
    void SetOutlinePaneActive(std::function<bool()> active) { m_outlinePaneActive = std::move(active); }

signals:
    /// A command's handler has returned (from a menu, a button, a key or a post).
    void CommandRan(int nId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QAction* action = nullptr;
        std::function<bool()> rule;
        std::function<void()> handler;
        RuleReads reads = RuleReads::Other;
    };
    struct KeyBinding {
        QKeySequence key;
        int nId = 0;
        KeyDelivery delivery = KeyDelivery::Consumed;
        int nOutlineId = 0;
    };

    void CreateActions();
    const KeyBinding* FindBinding(const QKeyEvent& event) const;
    bool IsInAcceleratorWindow(QObject* watched) const;

    QHash<int, Entry> m_entries;
    std::vector<KeyBinding> m_bindings;
    QPointer<QWidget> m_pAcceleratorWindow;
    std::function<bool()> m_outlinePaneActive;
    QList<QPointer<QMenu>> m_popups;
};

} // namespace orlith
