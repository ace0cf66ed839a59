#include "gui/print/print_commands.h"

#include "core/settings/memory_settings_store.h"
#include "gui/outline/outline_view.h"
#include "gui/print/print_job.h"
#include "gui/print/print_options_dlg.h"
#include "support/outline_notation.h"

#include <QApplication>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orlith {
namespace {

TEST(PrintCommandsTest, ThePreviewShowsThePagesOfThePrintJob)
{
    MemorySettingsStore store;
    COutlineView view;
    FillList(view.GetVisibleList(), NumberedLeaves(150));
    for (int i = 0; i < 150; ++i)
        view.GetVisibleList().ItemAt(i)->m_strText = "Text " + std::to_string(i);
    PrintCommands commands(view, store, &view, [] { return std::string("/tmp/notes.orl"); });

    int previewPages = -1;
    bool optionsSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* options = qobject_cast<CPrintOptionsDlg*>(modal)) {
            optionsSeen = true;
            options->WhichRadio(1)->setChecked(true); // all items
            options->accept();
        } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            if (widget != nullptr && widget->pageCount() > 0) {
                previewPages = widget->pageCount();
                preview->reject();
            }
        }
    });
    poll.start(10);
    commands.PrintPreview();
    poll.stop();

    ASSERT_TRUE(optionsSeen);
    PrintJob job(store, commands.Printer(), QStringLiteral("/tmp/notes.orl"));
    ASSERT_TRUE(job.Layout(view.GetVisibleList(), {false, true, false}));
    EXPECT_GT(job.PageCount(), 1);
    EXPECT_EQ(previewPages, job.PageCount());
}

} // namespace
} // namespace orlith
