// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/help_window.h"

#include "core/app/screen_fit.h"
#include "core/commands/command_ids.h"
#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "core/util/colour_contrast.h"
#include "gui/app/about_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/context_help_mode.h"
#include "gui/common/message_box.h"
#include "gui/common/program_icon.h"
#include "gui/common/program_text.h"
#include "gui/common/screen_placement.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>

// Resources compiled into a static library are only linked when something refers to them.
static void InitHelpResources()
{
    // The macro declares a function of the global namespace, so this wrapper has to stay outside
    // namespace orlith.
    Q_INIT_RESOURCE(help);
}

namespace orlith {

namespace {

// The window that answers the message boxes' Help buttons, so that its destruction can take the
// handler back.
HelpWindow* g_pInstalledHelp = nullptr;

// Normal text on its background needs 4.5:1 to be read easily, also in low light or with weak eyes.
constexpr double kReadableContrast = 4.5;

Rgb ToRgb(const QColor& colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

QString CssColour(Rgb colour)
{
    return QColor(colour.nRed, colour.nGreen, colour.nBlue).name();
}

// The colours of the pages for `palette`, as a style sheet: headings and links in the scheme's link
// colour, the other marks in its own colours, each readable on its background.
QString PageColours(const QPalette& palette)
{
    const Rgb base = ToRgb(palette.color(QPalette::Base));
    const Rgb text = ToRgb(palette.color(QPalette::Text));
    const Rgb accent = ReadableOn(ToRgb(palette.color(QPalette::Link)), base, text, kReadableContrast);
    const Rgb quiet = ReadableOn(MixColours(text, base, 0.4), base, text, kReadableContrast);
    const Rgb headerBase = ToRgb(palette.color(QPalette::AlternateBase));
    const Rgb headerText = ReadableOn(text, headerBase, text, kReadableContrast);
    const Rgb rule = MixColours(text, base, 0.75);
    const Rgb noteBase = ToRgb(palette.color(QPalette::ToolTipBase));
    const Rgb noteText = ReadableOn(ToRgb(palette.color(QPalette::ToolTipText)), noteBase, text, kReadableContrast);
    return QStringLiteral("h1, h2, h3, a { color: %1; }\n"
                          ".key { color: %2; }\n"
                          "th { background-color: %3; color: %4; }\n"
                          "td { border-bottom: 1px solid %5; }\n"
                          ".not-yet { background-color: %6; color: %7; }\n")
        .arg(CssColour(accent), CssColour(quiet), CssColour(headerBase), CssColour(headerText), CssColour(rule),
             CssColour(noteBase), CssColour(noteText));
}

bool PaneTopic(QWidget* widget, HelpTopic& topic)
{
    // Climbs from the widget through its parents, so a list or viewport inside a pane yields that
    // pane's topic. When no pane is found, `topic` is left untouched.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<CTextView*>(w) != nullptr) {
            topic = HelpTopics::TextPane();
            return true;
        }
        if (qobject_cast<COutlineView*>(w) != nullptr) {
            topic = HelpTopics::OutlinePane();
            return true;
        }
    }
    return false;
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner) : QMainWindow(owner, Qt::Window), m_pOwner(owner)
{
    InitHelpResources();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(ProgramText(texts::kHelpWindowTitle));
    setWindowIcon(LoadProgramIcon());
    resize(720, 560);

    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setOpenExternalLinks(true);
    m_pBrowser->setSearchPaths({QStringLiteral(":/help")});
    TakeColoursFromPalette();
    setCentralWidget(m_pBrowser);

    QToolBar* toolbar = addToolBar(ProgramText(texts::kHelpToolbarName));
    toolbar->setObjectName(QStringLiteral("helpToolBar"));
    toolbar->setMovable(false);
    QAction* back = toolbar->addAction(ProgramText(texts::kHelpBackButton), m_pBrowser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    QAction* forward = toolbar->addAction(ProgramText(texts::kHelpForwardButton), m_pBrowser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    toolbar->addAction(ProgramText(texts::kHelpContentsButton), this, &HelpWindow::ShowContents);
    toolbar->addAction(ProgramText(texts::kHelpUsingHelpButton), this, &HelpWindow::ShowUsingHelp);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_pBrowser->documentTitle();
        setWindowTitle(title.isEmpty() ? ProgramText(texts::kHelpWindowTitle)
                                       : ProgramText(texts::kHelpTopicTitlePrefix) + title);
    });

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

HelpWindow::~HelpWindow()
{
    // Only the window installed last takes the handler back; destroying another one must not cut
    // off the Help buttons.
    if (g_pInstalledHelp == this) {
        g_pInstalledHelp = nullptr;
        MessageBox::SetHelpHandler(nullptr);
    }
}

// The pages name no colours of their own: these come from the palette, so that a dark or
// high-contrast scheme gives headings and links that can be read on its background.
void HelpWindow::TakeColoursFromPalette()
{
    m_pBrowser->document()->setDefaultStyleSheet(PageColours(palette()));
    if (!m_pBrowser->source().isEmpty())
        m_pBrowser->reload();
}

void HelpWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        TakeColoursFromPalette();
    QMainWindow::changeEvent(event);
}

QUrl HelpWindow::TopicUrl(const HelpTopic& topic)
{
    // The length is passed along with the data, so the text need not end in a null character.
    QUrl url(QStringLiteral("qrc:/help/") + QString::fromUtf8(topic.strPage.data(), qsizetype(topic.strPage.size())));
    if (!topic.strAnchor.empty())
        url.setFragment(QString::fromUtf8(topic.strAnchor.data(), qsizetype(topic.strAnchor.size())));
    return url;
}

void HelpWindow::ShowContents()
{
    ShowHelpTopic(HelpTopics::Contents());
}

void HelpWindow::ShowUsingHelp()
{
    ShowHelpTopic(HelpTopics::UsingHelp());
}

void HelpWindow::ShowTopic(int helpContext)
{
    ShowHelpTopic(HelpTopics::ForContext(helpContext).value_or(HelpTopics::Contents()));
}

void HelpWindow::ShowCommandHelp(int commandId)
{
    // A command without a topic of its own opens the contents page.
    ShowHelpTopic(HelpTopics::ForCommand(commandId).value_or(HelpTopics::Contents()));
}

void HelpWindow::ShowHelpTopic(const HelpTopic& topic)
{
    Present(TopicUrl(topic));
}

QUrl HelpWindow::CurrentUrl() const
{
    return m_pBrowser->source();
}

void HelpWindow::Present(const QUrl& url)
{
    StayUsableOverModalWindow();
    m_pBrowser->setSource(url);
    // setSource ignores a repeated address; the anchor must still come into view.
    if (!url.fragment().isEmpty())
        m_pBrowser->scrollToAnchor(url.fragment());
    if (!isVisible())
        PlaceOnScreen();
    show();
    raise();
    activateWindow();
}

// The first time beside the owner; later where the user left it, as far as it is on the screen
// it is shown on now. Its title bar is never off the screen.
void HelpWindow::PlaceOnScreen()
{
    const QMargins margins = FrameMarginsOf(this, m_pOwner);
    const ScreenRect available = AvailableScreenRect(m_pOwner != nullptr && !m_bPlaced ? m_pOwner : this);
    ScreenRect frame;
    if (m_pOwner != nullptr && !m_bPlaced) {
        frame = PlaceBesideOwner(ToScreenRect(m_pOwner->frameGeometry()), width() + margins.left() + margins.right(),
                                 height() + margins.top() + margins.bottom(), available);
    } else {
        frame = FitIntoScreen(ToScreenRect(geometry().marginsAdded(margins)), available);
    }
    SetFrameRect(this, frame, margins);
    m_bPlaced = true;
}

// A modal dialog or message box blocks every window but its own children. Help asked for from
// inside one must be readable while it is open, so the help window becomes the dialog's child
// until the dialog goes away.
void HelpWindow::StayUsableOverModalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == this || modal == m_pModalHost)
        return;
    if (m_pModalHost)
        m_pModalHost->removeEventFilter(this);
    m_pModalHost = modal;
    modal->installEventFilter(this);
    const QRect rect = geometry();
    setParent(modal, Qt::Window);
    setGeometry(rect);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pModalHost && event->type() == QEvent::Hide) {
        const bool bWanted = !isHidden();
        m_pModalHost->removeEventFilter(this);
        m_pModalHost = nullptr;
        const QRect rect = geometry();
        setParent(m_pOwner, Qt::Window);
        setGeometry(rect);
        if (bWanted)
            show();
    }
    return QMainWindow::eventFilter(watched, event);
}

HelpWindow* InstallHelp(CMainFrame& frame)
{
    auto* help = new HelpWindow(&frame);
    g_pInstalledHelp = help;
    QPointer<HelpWindow> guard(help);
    MessageBox::SetHelpHandler([guard](int helpContext) {
        if (guard)
            guard->ShowTopic(helpContext);
    });

    auto* mode = new ContextHelpMode(
        &PaneTopic, [help](const HelpTopic& topic) { help->ShowHelpTopic(topic); }, help);

    CommandActions& commands = frame.Commands();
    const auto always = [] { return true; };
    for (int nId : {ID_HELP_INDEX, ID_DEFAULT_HELP}) {
        commands.SetEnabledRule(nId, always);
        commands.SetHandler(nId, [help] { help->ShowContents(); });
    }
    commands.SetEnabledRule(ID_HELP_USING, always);
    commands.SetHandler(ID_HELP_USING, [help] { help->ShowUsingHelp(); });
    commands.SetEnabledRule(ID_CONTEXT_HELP, always);
    commands.SetHandler(ID_CONTEXT_HELP, [mode] { mode->Enter(); });
    commands.SetEnabledRule(ID_APP_ABOUT, always);
    commands.SetHandler(ID_APP_ABOUT, [&frame] {
        CAboutDlg about(&frame);
        about.exec();
    });

    QObject::connect(&frame.TextView(), &CTextView::HelpRequested, help, &HelpWindow::ShowContents);
    QObject::connect(frame.OutlineView().GetOutlineListBox(), &COutlineListBox::HelpRequested, help,
                     &HelpWindow::ShowContents);
    return help;
}

} // namespace orlith
