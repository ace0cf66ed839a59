// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

class QAction;
class QTextBrowser;

namespace orlith {

class CMainFrame;
struct HelpTopic;

/// The window of the help book: the pages shipped inside the program, with Back, Forward and
/// Contents. There is one per main window; asking for a topic brings it to the front.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner = nullptr);
    ~HelpWindow() override;

    void ShowContents();
    void ShowUsingHelp();
    /// The topic of a message's or dialog's help context; the contents for a number without one.
    void ShowTopic(int helpContext);
    /// The topic of a command (context help on a menu entry or toolbar button).
    void ShowCommandHelp(int commandId);
    void ShowHelpTopic(const HelpTopic& topic);

    /// The page and anchor shown now, as a "qrc:/help/page.html#anchor" address.
    QUrl CurrentUrl() const;
    QTextBrowser* Browser() const { return m_pBrowser; }

    /// The address of a topic inside the program's resources.
    static QUrl TopicUrl(const HelpTopic& topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TakeColoursFromPalette();
    void Present(const QUrl& url);
    void PlaceOnScreen();
    void StayUsableOverModalWindow();

    QWidget* m_pOwner = nullptr;
    QTextBrowser* m_pBrowser = nullptr;
    QPointer<QWidget> m_pModalHost;
    bool m_bPlaced = false;
};

/// Creates the help window of the main window, registers it as the message boxes' help handler,
/// and wires the help commands (Help Topics, Using Help, context help mode, About) and F1 in the
/// panes. Returns the window, owned by the frame.
HelpWindow* InstallHelp(CMainFrame& frame);

} // namespace orlith
