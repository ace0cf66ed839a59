// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_commands.h"

#include "core/commands/command_ids.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "gui/common/command_actions.h"
#include "gui/common/message_box.h"
#include "gui/common/out_of_memory.h"
#include "gui/common/program_text.h"
#include "gui/common/wait_cursor.h"
#include "gui/outline/outline_view.h"
#include "gui/print/print_job.h"
#include "gui/print/print_options_dlg.h"
#include "gui/print/print_queue.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>

namespace orlith {
namespace {

// Hides a widget again whenever its dialog shows it.
class KeepHidden final : public QObject {
public:
    explicit KeepHidden(QWidget* widget) : QObject(widget)
    {
        widget->installEventFilter(this);
        widget->hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget*>(watched)->hide();
        return QObject::eventFilter(watched, event);
    }
};

// The whole printout or nothing: the print dialog offers no page range. Qt's dialog shows its
// "Pages" group whatever its options say, so the group is kept hidden as well.
void OfferNoPageRange(QPrintDialog& dialog)
{
    dialog.printer()->setPrintRange(QPrinter::AllPages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (auto* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange")))
        new KeepHidden(range);
}

// The preview's own print button: Qt's would print this layout without the print options.
QAction* PreviewPrintAction(QPrintPreviewDialog& preview)
{
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

PrintCommands::PrintCommands(COutlineView& outline, ISettingsStore& store, QWidget* parent,
                             std::function<std::string()> documentPath)
    : m_outline(outline), m_store(store), m_pParent(parent), m_documentPath(std::move(documentPath)),
      m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// must be able to delete it.
PrintCommands::~PrintCommands() = default;

void PrintCommands::Register(CommandActions& commands)
{
    commands.SetHandler(ID_FILE_PRINT, [this] { Print(); });
    commands.SetEnabledRule(ID_FILE_PRINT, [this] { return CanPrint(); });
    commands.SetHandler(ID_FILE_PRINT_PREVIEW, [this] { PrintPreview(); });
    commands.SetEnabledRule(ID_FILE_PRINT_PREVIEW, [this] { return CanPrint(); });
    // Choosing the printer needs no outline: it is always available.
    commands.SetEnabledRule(ID_FILE_PRINT_SETUP, [] { return true; });
    commands.SetHandler(ID_FILE_PRINT_SETUP, [this] { PrintSetup(); });
}

bool PrintCommands::CanPrint() const
{
    return m_outline.GetVisibleList().GetCount() > 0;
}

bool PrintCommands::DrawJob(QPrinter& printer, const PrintContent& content)
{
    PrintJob job(m_store, printer, QString::fromStdString(m_documentPath()));
    {
        const WaitCursor wait;
        if (!job.Layout(m_outline.GetVisibleList(), content))
            ShowOutOfMemory(m_pParent); // the job goes on with one page without lines
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    job.DrawAll(painter);
    return painter.end();
}

void PrintCommands::ShowPrintFailure(const QString& reason)
{
    QString text = ProgramText(texts::kPrintJobFailed);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    MessageBox::Show(m_pParent, text, MessageIcon::Warning, texts::kPrintJobFailedHelp);
}

void PrintCommands::Print()
{
    RunOrShowOutOfMemory(m_pParent, [this] {
        CPrintOptionsDlg options(m_store, PrintOptionsFor::Print, m_pParent);
        if (options.exec() != QDialog::Accepted)
            return;
        const PrintContent content = options.Content();
        QPrintDialog dialog(m_pPrinter.get(), m_pParent);
        OfferNoPageRange(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Qt reports a job the print system turns away as printed: ask the queue first, and
        // what the print system answered after.
        if (const auto refusal = PrintQueueRefusal(*m_pPrinter)) {
            ShowPrintFailure(*refusal);
            return;
        }
        if (!DrawJob(*m_pPrinter, content)) {
            ShowPrintFailure(m_pPrinter->outputFormat() == QPrinter::PdfFormat
                                 ? ProgramText(texts::kPrintPdfCannotWrite).arg(m_pPrinter->outputFileName())
                                 : QString());
            return;
        }
        if (const auto failure = HandedJobFailure(*m_pPrinter))
            ShowPrintFailure(*failure);
    });
}

void PrintCommands::PrintPreview()
{
    bool printChosen = false;
    RunOrShowOutOfMemory(m_pParent, [this, &printChosen] {
        CPrintOptionsDlg options(m_store, PrintOptionsFor::Preview, m_pParent);
        if (options.exec() != QDialog::Accepted)
            return;
        const PrintContent content = options.Content();
        QPrintPreviewDialog preview(m_pPrinter.get(), m_pParent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [this, content](QPrinter* printer) { DrawJob(*printer, content); });
        // Printing from the preview closes it and starts Print afresh: its options, its print
        // dialog and a new layout.
        if (QAction* print = PreviewPrintAction(preview)) {
            QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
            QObject::connect(print, &QAction::triggered, &preview, [&preview, &printChosen] {
                printChosen = true;
                preview.accept();
            });
        }
        preview.exec();
    });
    if (printChosen)
        Print();
}

void PrintCommands::PrintSetup()
{
    QPageSetupDialog dialog(m_pPrinter.get(), m_pParent);
    dialog.exec();
}

} // namespace orlith
