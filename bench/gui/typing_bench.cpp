// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a 10 MB text in the text pane, with spelling off and on (English and German
// dictionaries): what one key press costs the user's thread, the spelling check of what is
// visible that follows it included. And one check of the visible text alone, with the verdicts
// remembered and with none remembered (as after a change of languages).
#include "frame_latency_bench.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "gui/spelling/spelling_service.h"
#include "gui/spelling/text_spelling.h"
#include "gui/text/text_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace orlith {
namespace {

constexpr std::size_t kTextBytes = 10'000'000;

std::string TextOf(std::size_t bytes)
{
    // Sentences of both languages, one misspelt word in each line.
    const std::string line = "The quick brown fox jumps ovr the lazy dog, und der Hund schlft im Haus.\r\n";
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

/// A shown text pane holding a text of `bytes`, scrolled to its middle, the caret at the top
/// visible line.
class TypingWorld {
public:
    explicit TypingWorld(bool spelling, std::size_t bytes = kTextBytes)
    {
        const std::string personal = (std::filesystem::temp_directory_path() / "orlith-bench-words.dic").string();
        Settings settings(m_store);
        settings.SetCheckSpelling(spelling);
        settings.SetSpellingLanguages({"en_US", "de_DE"});
        m_pService = std::make_unique<SpellingService>(m_store, personal);
        m_window.resize(900, 700);
        auto* layout = new QVBoxLayout(&m_window);
        m_pView = new CTextView(&m_window);
        layout->addWidget(m_pView);
        m_pView->SetOutlineList(&m_outline);
        m_pView->EnableSpelling(*m_pService);
        auto item = std::make_unique<COutlineListBoxItem>("bench", 0);
        item->SetText(TextOf(bytes));
        m_pItem = item.get();
        m_outline.Insert(0, std::move(item));
        m_window.show();
        (void)QTest::qWaitForWindowExposed(&m_window);
        m_pView->BindItem(m_pItem);
        m_pView->setFocus();
        m_pView->verticalScrollBar()->setValue(m_pView->verticalScrollBar()->maximum() / 2);
        QApplication::processEvents();
        m_pView->setTextCursor(m_pView->cursorForPosition(QPoint(0, 0)));
        QApplication::processEvents();
    }

    CTextView& View() { return *m_pView; }
    SpellingService& Service() { return *m_pService; }
    std::size_t Underlines() const { return static_cast<std::size_t>(m_pView->Spelling()->Underlines().size()); }

private:
    MemorySettingsStore m_store;
    std::unique_ptr<SpellingService> m_pService;
    QWidget m_window;
    CTextView* m_pView = nullptr;
    VisibleList m_outline;
    COutlineListBoxItem* m_pItem = nullptr;
};

// One key press and the events after it (the spelling check among them), key by key, so that
// finished words are checked as in real typing. Arg 0: spelling off or on. Arg 1: prose with one
// misspelt word in eight and a new paragraph now and then, or (the worst case) nothing but
// misspelt words in one paragraph that grows to fill the pane.
void BM_TypeIntoTenMegabytes(benchmark::State& state)
{
    const bool spelling = state.range(0) != 0;
    const bool allMisspelt = state.range(1) != 0;
    TypingWorld world(spelling);
    const std::string keys = allMisspelt ? "wrod " : "the cat sat on teh mat and then went out\r";
    std::size_t n = 0;
    for (auto _ : state) {
        QTest::keyClick(&world.View(), keys[n++ % keys.size()]);
        QApplication::processEvents();
    }
    state.counters["underlines"] = static_cast<double>(world.Underlines());
    state.SetLabel(std::string(spelling ? "spelling on" : "spelling off") +
                   (allMisspelt ? ", all misspelt" : ", prose"));
}
BENCHMARK(BM_TypeIntoTenMegabytes)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same prose typed into a text of 4 KB, with spelling on: the check costs what the visible
// text costs, whatever the size of the whole.
void BM_TypeIntoFourKilobytes(benchmark::State& state)
{
    TypingWorld world(true, 4096);
    const std::string keys = "the cat sat on teh mat and then went out\r";
    std::size_t n = 0;
    for (auto _ : state) {
        QTest::keyClick(&world.View(), keys[n++ % keys.size()]);
        QApplication::processEvents();
    }
    state.counters["underlines"] = static_cast<double>(world.Underlines());
}
BENCHMARK(BM_TypeIntoFourKilobytes)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One check of the visible text; Arg 1 forgets every verdict first (new languages chosen).
void BM_CheckVisibleText(benchmark::State& state)
{
    TypingWorld world(true);
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            world.Service().Ignore(QStringLiteral("zzzqqq"));
            state.ResumeTiming();
        }
        world.View().Spelling()->CheckNow();
    }
    state.counters["underlines"] = static_cast<double>(world.Underlines());
    state.SetLabel(cold ? "no verdicts remembered" : "verdicts remembered");
}
BENCHMARK(BM_CheckVisibleText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orlith

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    orlith::EndFrameBenchmarks();
    benchmark::Shutdown();
    return 0;
}
