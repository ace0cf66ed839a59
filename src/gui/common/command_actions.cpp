// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/command_actions.h"

#include "core/commands/command_table.h"
#include "gui/common/program_text.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

// Resources compiled into a static library are only linked when something refers to them.
static void InitToolbarResources()
{
    Q_INIT_RESOURCE(toolbar);
}

namespace orlith {

namespace {

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString IconPath(int nId)
{
    return QStringLiteral(":/toolbar/%1.svg").arg(nId);
}

// How much of a disabled button's picture shows through.
constexpr qreal kDisabledOpacity = 0.3;

// A disabled button's picture: grey, and mostly transparent, so that it reads as unavailable
// beside the coloured, solid pictures of the buttons that work, on any toolbar background.
QImage Dimmed(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qRound(qAlpha(line[x]) * kDisabledOpacity));
        }
    }
    return image;
}

// The picture at the sizes a toolbar asks for (16 pixels, at device pixel ratios up to 4), each
// with its dimmed form for the disabled state, in place of the style's own disabled form.
QIcon ToolbarIcon(const QString& path)
{
    const QIcon picture(path);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        const QPixmap normal = picture.pixmap(size, size);
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(Dimmed(normal.toImage())), QIcon::Disabled);
    }
    return icon;
}

// A picture alone says nothing to a screen reader: the button is named by its tooltip and
// described by its status-bar prompt.
void AddNamedButton(QToolBar* bar, QAction* action)
{
    bar->addAction(action);
    if (QWidget* button = bar->widgetForAction(action)) {
        button->setAccessibleName(action->toolTip());
        button->setAccessibleDescription(action->statusTip());
    }
}

} // namespace

CommandActions::CommandActions(QObject* parent) : QObject(parent)
{
    InitToolbarResources();
    CreateActions();
    for (const Accelerator& accelerator : CommandTable::Accelerators()) {
        const QKeySequence key = QKeySequence::fromString(FromView(accelerator.strKey), QKeySequence::PortableText);
        Q_ASSERT(key.count() == 1);
        m_bindings.push_back({key, accelerator.nId, accelerator.delivery, accelerator.nOutlineId});
    }
}

CommandActions::~CommandActions()
{
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

void CommandActions::CreateActions()
{
    for (const Command& command : CommandTable::Commands()) {
        auto* action = new QAction(ProgramText(command.strMenuText), this);
        action->setData(command.nId);
        // The prompt string is translated whole: the prompt, then after a line feed the tooltip.
        const QString prompt = ProgramText(command.strPromptString);
        const qsizetype nBreak = prompt.indexOf(QLatin1Char('\n'));
        action->setStatusTip(prompt.left(nBreak));
        if (nBreak >= 0)
            action->setToolTip(prompt.mid(nBreak + 1));
        QList<QKeySequence> shortcuts;
        for (std::string_view key : command.keys)
            shortcuts.append(QKeySequence::fromString(FromView(key), QKeySequence::PortableText));
        action->setShortcuts(shortcuts);
        if (QFile::exists(IconPath(command.nId)))
            action->setIcon(ToolbarIcon(IconPath(command.nId)));
        // The menus show texts only, as they always did; the pictures are for the toolbar.
        action->setIconVisibleInMenu(false);
        action->setEnabled(false);
        const int nId = command.nId;
        connect(action, &QAction::triggered, this, [this, nId] { Run(nId); });
        m_entries.insert(nId, Entry{action, {}, {}});
    }
}

QAction* CommandActions::Action(int nId) const
{
    const auto it = m_entries.constFind(nId);
    return it == m_entries.constEnd() ? nullptr : it->action;
}

void CommandActions::SetEnabledRule(int nId, std::function<bool()> rule, RuleReads reads)
{
    const auto it = m_entries.find(nId);
    Q_ASSERT(it != m_entries.end());
    if (it != m_entries.end()) {
        it->rule = std::move(rule);
        it->reads = reads;
    }
}

void CommandActions::SetHandler(int nId, std::function<void()> handler)
{
    const auto it = m_entries.find(nId);
    Q_ASSERT(it != m_entries.end());
    if (it != m_entries.end())
        it->handler = std::move(handler);
}

void CommandActions::UpdateEnabled()
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it->action->setEnabled(IsEnabled(it.key()));
}

void CommandActions::UpdateEnabledOf(RuleReads reads)
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->reads == reads)
            it->action->setEnabled(IsEnabled(it.key()));
    }
}

bool CommandActions::HasHandler(int nId) const
{
    const auto it = m_entries.constFind(nId);
    return it != m_entries.constEnd() && it->handler;
}

bool CommandActions::IsEnabled(int nId) const
{
    const auto it = m_entries.constFind(nId);
    return it != m_entries.constEnd() && it->rule && it->handler && it->rule();
}

bool CommandActions::Run(int nId)
{
    if (!IsEnabled(nId))
        return false;
    // A copy, so that a handler may replace itself (or its command's handler) while it runs.
    const std::function<void()> handler = m_entries.value(nId).handler;
    const QPointer<CommandActions> alive(this);
    handler();
    if (alive)
        emit CommandRan(nId);
    return true;
}

QMenuBar* CommandActions::BuildMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    m_popups.clear();
    for (const MenuPopup& popup : CommandTable::MainMenu()) {
        QMenu* menu = bar->addMenu(ProgramText(popup.strText));
        connect(menu, &QMenu::aboutToShow, this, &CommandActions::UpdateEnabled);
        for (int nId : popup.entries) {
            if (nId == kSeparator)
                menu->addSeparator();
            else
                menu->addAction(Action(nId));
        }
        m_popups.append(menu);
    }
    return bar;
}

QMenu* CommandActions::Popup(int nPosition) const
{
    return nPosition >= 0 && nPosition < m_popups.size() ? m_popups[nPosition].data() : nullptr;
}

QToolBar* CommandActions::BuildToolBar(int nToolbar, QWidget* parent)
{
    const std::span<const int> buttons = CommandTable::Toolbar(nToolbar);
    if (buttons.empty())
        return nullptr;
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("toolbar%1").arg(nToolbar));
    bar->setIconSize(QSize(16, 16));
    for (int nId : buttons) {
        if (nId == kSeparator)
            bar->addSeparator();
        else
            AddNamedButton(bar, Action(nId));
    }
    return bar;
}

void CommandActions::InstallAccelerators(QWidget* window)
{
    m_pAcceleratorWindow = window;
    // The keys must be seen before the focused widget's own key handling (the text pane has its
    // own Ctrl+C and Shift+Insert, the outline list its own Escape), so filter at the application.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

bool CommandActions::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !IsInAcceleratorWindow(watched))
        return QObject::eventFilter(watched, event);
    const KeyBinding* binding = FindBinding(*static_cast<QKeyEvent*>(event));
    if (binding == nullptr || binding->delivery == KeyDelivery::ToFocus)
        return QObject::eventFilter(watched, event);
    const bool inOutline = m_outlinePaneActive && m_outlinePaneActive();
    if (binding->delivery == KeyDelivery::ToFocusOutsideOutline && !inOutline)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Claiming the override keeps the key from Qt's own shortcut dispatch, so that the key
        // press comes here and runs the command exactly once.
        event->accept();
        return true;
    }
    Run(inOutline && binding->nOutlineId != 0 ? binding->nOutlineId : binding->nId);
    return true;
}

const CommandActions::KeyBinding* CommandActions::FindBinding(const QKeyEvent& event) const
{
    const int key = event.key();
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta)
        return nullptr;
    // The keypad's Insert and Delete are the same keys to the table.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                                 Qt::AltModifier | Qt::MetaModifier);
    const QKeyCombination pressed(modifiers, static_cast<Qt::Key>(key));
    for (const KeyBinding& binding : m_bindings) {
        if (binding.key[0] == pressed)
            return &binding;
    }
    return nullptr;
}

bool CommandActions::IsInAcceleratorWindow(QObject* watched) const
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && m_pAcceleratorWindow != nullptr && widget->window() == m_pAcceleratorWindow;
}

} // namespace orlith
