// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace orlith {

struct HelpTopic;

/// Shift+F1: the pointer turns into a question mark and the next click asks for help on what was
/// clicked instead of doing it: a menu entry or toolbar button shows its command's topic, a pane
/// its pane's topic. Escape leaves the mode without help. Clicks on the menu bar still open menus,
/// so that an entry can be chosen.
class ContextHelpMode : public QObject {
    Q_OBJECT
public:
    using TopicForWidget = std::function<bool(QWidget* widget, HelpTopic& topic)>;
    using ShowTopic = std::function<void(const HelpTopic& topic)>;

    /// `paneTopic` says whether a widget lies in a pane with a topic of its own and which.
    ContextHelpMode(TopicForWidget paneTopic, ShowTopic show, QObject* parent = nullptr);
    ~ContextHelpMode() override;

    void Enter();
    void Leave();
    bool IsActive() const { return m_bActive; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TopicAt(QWidget* widget, const QPoint& globalPos, HelpTopic& topic) const;

    TopicForWidget m_paneTopic;
    ShowTopic m_show;
    bool m_bActive = false;
    bool m_bSwallowRelease = false;
};

} // namespace orlith
