// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace orlith {

class COutlineView;
class CommandActions;
class ISettingsStore;
struct PrintContent;

/// Print (Ctrl+P), Print Preview and Print Setup of this window, over one printer that Print
/// Setup chooses and both others then use.
class PrintCommands {
public:
    /// `documentPath` gives the document's full path, empty while it has none.
    PrintCommands(COutlineView& outline, ISettingsStore& store, QWidget* parent,
                  std::function<std::string()> documentPath);
    ~PrintCommands();

    void Register(CommandActions& commands);

    void Print();
    void PrintPreview();
    void PrintSetup();
    QPrinter& Printer() { return *m_pPrinter; }

private:
    bool CanPrint() const;
    /// Lays the outline out and draws every page on `printer`; false when the printer could not
    /// be painted on or did not finish the job.
    bool DrawJob(QPrinter& printer, const PrintContent& content);
    /// "Failed to start print job." with the reason after it.
    void ShowPrintFailure(const QString& reason);

    COutlineView& m_outline;
    ISettingsStore& m_store;
    QWidget* m_pParent;
    std::function<std::string()> m_documentPath;
    std::unique_ptr<QPrinter> m_pPrinter;
};

} // namespace orlith
