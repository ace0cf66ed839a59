// SPDX-License-Identifier: GPL-3.0-or-later
// Visit Web Site(s) and Dial Phone in a real window: the addresses a text holds reach the opener
// (a stand-in that records them) through the World Wide Web dialog, and a selected number reaches
// a stand-in tel: handler registered in a private XDG folder.
#include "gui/text/web_commands.h"

#include "core/commands/command_ids.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "generic_desktop.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/list_extent.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"
#include "gui/text/url_opener.h"
#include "gui/text/web_sites_dlg.h"
#include "main_frame_fixture.h"
#include "when_modal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orlith {
namespace {

using Item = COutlineListBoxItem;

class RecordingOpener final : public IUrlOpener {
public:
    bool OpenUrl(const QUrl& url) override
    {
        m_urls.append(url);
        return m_bAccepts;
    }
    QList<QUrl> m_urls;
    bool m_bAccepts = true;
};

// What QDesktopServices does on a Linux desktop outside a sandbox (the offscreen platform of the
// tests has no such service): start xdg-open with the URL.
class XdgOpenOpener final : public IUrlOpener {
public:
    bool OpenUrl(const QUrl& url) override
    {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    }
};

// Closes every message box that appears while it lives and keeps their texts, so that a message
// that should not come shows as a failed expectation rather than a hang.
class MessageCatcher {
public:
    // A message box runs its own event loop, which keeps this timer firing while the code that
    // opened the box is blocked. The catcher must therefore exist before the action that may raise
    // a message. The timer is a member, so polling ends with the object.
    MessageCatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // With no modal widget, or a modal one that is not a message box, the cast gives null
            // and the tick does nothing. The text is taken before accept(), since closing the box
            // lets its opener continue and destroy it.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts.append(box->text());
                box->accept();
            }
        });
        m_timer.start();
    }
    QStringList m_texts;

private:
    QTimer m_timer;
};

Item::Owned MakeItem(const char* title, const char* text)
{
    auto item = std::make_unique<Item>(title, 0);
    item->SetText(text);
    return item;
}

class WebCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // The desktop's folders are never consulted: each test has its own (m_desktop), empty
        // unless it registers a handler.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        m_pFrame->Web().SetUrlOpener(m_opener);
        m_pFrame->activateWindow();
    }
    void TearDown() override { MainFrameFixture::TearDown(); }

    QString Path(const char* name) const { return m_desktop.Path(name); }

    // Two items, the first shown in the text pane, which has the focus.
    void ShowText(const char* text)
    {
        ItemArray rows;
        rows.push_back(MakeItem("Alice", text));
        rows.push_back(MakeItem("Bob", ""));
        List().ReplaceRows(std::move(rows));
        List().SelectOnly(0);
        m_pFrame->OutlineView().OutlineChanged();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Text().GetPlainText() == text; }, 10000));
        Text().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Enabled(ID_WEB_VISIT_SITES); }, 10000));
    }

    // Positions count characters of the text document, where a line break takes one position even
    // if the stored text has "\r\n". The cursor ends at `end`, with the anchor at `start`.
    void Select(int start, int end)
    {
        QTextCursor cursor = Text().textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        Text().setTextCursor(cursor);
    }

    // A stand-in dialler for tel: links: a desktop entry whose program writes its one argument
    // to dialled.txt, set as the default in the private mimeapps.list.
    void RegisterStandInDialler()
    {
        ASSERT_TRUE(QDir().mkpath(Path("data/applications")));
        ASSERT_TRUE(QDir().mkpath(Path("config")));
        // The blank in the file name makes the quotes in the Exec line matter: without them the
        // path would split into two words.
        const QString script = Path("dial er.sh");
        QFile program(script);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // The script records its first argument and the number of arguments, as in
        // "tel:555-1234|1", so a link split into several arguments would show. It writes to a
        // ".part" file and renames it, so a polling test never reads a half-written result.
        program.write(
            "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"$0.part\" && mv \"$0.part\" \"$(dirname \"$0\")/dialled.txt\"\n");
        program.close();
        ASSERT_TRUE(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile entry(Path("data/applications/stand-in-dialler.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Stand-in dialler\nExec=\"" + script.toUtf8() +
                    "\" %u\nMimeType=x-scheme-handler/tel;\n");
        entry.close();
        QFile list(Path("config/mimeapps.list"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\nx-scheme-handler/tel=stand-in-dialler.desktop\n");
    }

    // A missing file gives an empty string, the same as "not dialled yet", so callers can poll
    // until the result is not empty.
    QString Dialled()
    {
        QFile file(Path("dialled.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    GenericDesktop m_desktop;
    RecordingOpener m_opener;
};

TEST_F(WebCommandsTest, F5WithoutAnAddressShowsTheMessageAndOpensNothing)
{
    ShowText("Nothing to visit: mailto:a@b.org example.org");
    MessageCatcher messages;
    QTest::keyClick(&Text(), Qt::Key_F5);
    EXPECT_EQ(messages.m_texts, QStringList{QString::fromUtf8(texts::kNoWebAddresses)});
    EXPECT_TRUE(m_opener.m_urls.isEmpty());
}

TEST_F(WebCommandsTest, F5WithOneAddressOpensItAtOnceAndLeavesNoDialogOpen)
{
    ShowText("Read www.one.example/news. today");
    QTest::keyClick(&Text(), Qt::Key_F5);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(m_opener.m_urls.size(), 1);
    EXPECT_EQ(m_opener.m_urls[0], QUrl(QStringLiteral("http://www.one.example/news.")));
}

// A blank does not end a file address, but the comma does: the opened path stops at "My Notes.txt"
// and leaves out ", the list".
TEST_F(WebCommandsTest, AFileAddressWithSpacesOpensThatFile)
{
    ShowText("file:///home/me/My Notes.txt, the list");
    QTest::keyClick(&Text(), Qt::Key_F5);
    ASSERT_EQ(m_opener.m_urls.size(), 1);
    EXPECT_EQ(m_opener.m_urls[0].scheme(), QStringLiteral("file"));
    EXPECT_EQ(m_opener.m_urls[0].toLocalFile(), QStringLiteral("/home/me/My Notes.txt"));
}

TEST_F(WebCommandsTest, F5WithThreeAddressesListsThemSortedAndOpensEachChosen)
{
    ShowText("(https://zeta.example) and\r\n<WWW.Alpha.example>, then \"http://mid.example/a-much-longer-path\"");
    QStringList rows;
    QString current;
    bool goToEnabled = false;
    // The two start values differ, so the comparison below fails if the dialog never appears and
    // the lambda never runs.
    int extent = -1;
    int widest = -2;
    // The answer must be set up before F5 is pressed, because the key press returns only once the
    // dialog has closed. The lambda fills the locals above by reference.
    WhenModal<CWebSitesDlg>([&](CWebSitesDlg* dialog) {
        QListWidget* list = dialog->List();
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        current = list->currentItem() ? list->currentItem()->text() : QString();
        goToEnabled = dialog->GoToButton()->isEnabled();
        extent = list->item(0)->sizeHint().width();
        widest = ListRowExtent(QFontMetrics(list->font()), QStringLiteral("http://mid.example/a-much-longer-path"));
        // The button opens the current row, which is the first. The later single click only moves
        // to the third row and the double click opens it, so exactly two addresses are recorded.
        QTest::mouseClick(dialog->GoToButton(), Qt::LeftButton);
        const QRect last = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, last.center());
        EXPECT_TRUE(dialog->isVisible()); // it stays open for the next address
        dialog->reject();
    });
    QTest::keyClick(&Text(), Qt::Key_F5);

    EXPECT_EQ(rows,
              (QStringList{"http://mid.example/a-much-longer-path", "https://zeta.example", "WWW.Alpha.example"}));
    EXPECT_EQ(current, rows.value(0));
    EXPECT_TRUE(goToEnabled);
    EXPECT_EQ(extent, widest);
    ASSERT_EQ(m_opener.m_urls.size(), 2);
    EXPECT_EQ(m_opener.m_urls[0], QUrl(QStringLiteral("http://mid.example/a-much-longer-path")));
    // QUrl lowers the case of a host name when it parses, so this comparison does not test the
    // capitals; the row texts above do.
    EXPECT_EQ(m_opener.m_urls[1], QUrl(QStringLiteral("http://WWW.Alpha.example")));
}

TEST_F(WebCommandsTest, DialPhoneStoresTheEditsAndHandsTheSelectionUnchangedToTheTelHandler)
{
    RegisterStandInDialler();
    ShowText("Call\r\n+1 (555) 12-34 ext. 9 now");
    QTest::keyClick(&Text(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Text(), "!");
    EXPECT_FALSE(Enabled(ID_TEXT_DIAL_PHONE)); // nothing selected
    Select(0, 26);                             // "Call", the line break and the number
    ASSERT_TRUE(Enabled(ID_TEXT_DIAL_PHONE));
    MessageCatcher messages;
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));

    EXPECT_EQ(List().ItemAt(0)->Text(), "Call\r\n+1 (555) 12-34 ext. 9 now!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialled().isEmpty(); }, 20000));
    EXPECT_EQ(Dialled().toStdString(), "tel:Call%0D%0A+1%20(555)%2012-34%20ext.%209|1");
    EXPECT_TRUE(messages.m_texts.isEmpty());
}

TEST_F(WebCommandsTest, DialPhoneWithoutAHandlerShowsTheMessageAfterStoringTheEdits)
{
    ShowText("555-1234");
    QTest::keyClick(&Text(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&Text(), "9");
    Select(0, 9);
    MessageCatcher messages;
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
    EXPECT_EQ(messages.m_texts, QStringList{QString::fromUtf8(texts::kCannotDialPhone)});
    EXPECT_TRUE(m_opener.m_urls.isEmpty());
    EXPECT_EQ(List().ItemAt(0)->Text(), "555-12349");
}

TEST_F(WebCommandsTest, AHandlerInstalledButNotTheDefaultIsLeftToTheDesktopToFind)
{
    // A desktop entry declaring tel: links and no mimeapps.list naming a default.
    m_desktop.RegisterStandIn("stand-in-dialler", "x-scheme-handler/tel", GenericDesktop::Default::NotNamed);
    ShowText("Call +49-30-1234(5) today");
    Select(5, 19);
    ASSERT_TRUE(Enabled(ID_TEXT_DIAL_PHONE));
    {
        // The desktop's lookup gets the URL; when it refuses, the user is told.
        MessageCatcher messages;
        m_opener.m_bAccepts = false;
        EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
        EXPECT_EQ(m_opener.m_urls, QList<QUrl>{QUrl(QStringLiteral("tel:+49-30-1234(5)"))});
        EXPECT_EQ(messages.m_texts, QStringList{QString::fromUtf8(texts::kCannotDialPhone)});
    }
    // Through the system's xdg-open the stand-in is found and dials the number as written.
    XdgOpenOpener xdgOpen;
    m_pFrame->Web().SetUrlOpener(xdgOpen);
    MessageCatcher messages;
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_desktop.RecordedBy("stand-in-dialler").isEmpty(); }, 20000));
    EXPECT_EQ(m_desktop.RecordedBy("stand-in-dialler").toStdString(), "tel:+49-30-1234(5)|1");
    EXPECT_TRUE(messages.m_texts.isEmpty());
    m_pFrame->Web().SetUrlOpener(m_opener);
}

TEST_F(WebCommandsTest, DialPhoneShowsTheMessageWhenTheRegisteredHandlerCannotBeStarted)
{
    RegisterStandInDialler();
    ASSERT_TRUE(QFile::remove(Path("dial er.sh")));
    ShowText("555-1234");
    Select(0, 8);
    MessageCatcher messages;
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
    EXPECT_EQ(messages.m_texts, QStringList{QString::fromUtf8(texts::kCannotDialPhone)});
}

TEST_F(WebCommandsTest, TheCurrentDesktopsOwnListNamesTheHandlerFirst)
{
    RegisterStandInDialler();
    QFile::rename(Path("config/mimeapps.list"), Path("config/testdesk-mimeapps.list"));
    QFile other(Path("config/mimeapps.list"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[Default Applications]\nx-scheme-handler/tel=missing.desktop\n");
    other.close();
    qputenv("XDG_CURRENT_DESKTOP", "TestDesk:Other");
    ShowText("555-1234");
    Select(0, 8);
    MessageCatcher messages;
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialled().isEmpty(); }, 20000));
    EXPECT_EQ(Dialled().toStdString(), "tel:555-1234|1");
    EXPECT_TRUE(messages.m_texts.isEmpty());
}

TEST_F(WebCommandsTest, DialPhoneStopsSilentlyUnlessExactlyOneOutlineRowIsSelected)
{
    ShowText("555-1234");
    Select(0, 8);
    List().SetSelected(1, true);
    MessageCatcher messages;
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
    EXPECT_TRUE(messages.m_texts.isEmpty());
    // With one row again the same selection does reach the (missing) handler.
    List().SetSelected(1, false);
    EXPECT_TRUE(m_pFrame->Commands().Run(ID_TEXT_DIAL_PHONE));
    EXPECT_EQ(messages.m_texts, QStringList{QString::fromUtf8(texts::kCannotDialPhone)});
}

} // namespace
} // namespace orlith
