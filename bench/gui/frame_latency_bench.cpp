// SPDX-License-Identifier: GPL-3.0-or-later
// From a key press to the repainted pane, in the program's own window: the application starts
// on a file of 1,000,000 items (Expand All shows every row), one of whose texts is 10 MB. Keys go
// in as the windowing system hands them over (through the window, shortcuts first, to the focus
// widget), one every 40 ms; each sample starts when its key is due (so time the program spent
// elsewhere while a key waited counts) and ends when the window has finished the update that
// painted every pane the key changes (painted and flushed to the screen). The figures are the
// median, the 99th percentile and the worst of the samples, in milliseconds; the aim is one
// frame (16 ms) at the median and two at the 99th percentile.
//
// Run under a display (QT_QPA_PLATFORM=xcb DISPLAY=...) or offscreen (the default):
//     build/bench/orlith_gui_bench --benchmark_filter=Frame
#include "frame_latency_bench.h"

#include "../generated_outline.h"
#include "core/commands/command_ids.h"
#include "core/format/outline_file.h"
#include "core/outline/expand_collapse.h"
#include "core/outline/visible_list.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/main_frame.h"
#include "gui/app/orlith_app.h"
#include "gui/common/command_actions.h"
#include "gui/outline/outline_list_box.h"
#include "gui/outline/outline_view.h"
#include "gui/text/text_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orlith {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kItems = 1'000'000;
constexpr std::size_t kLongTextBytes = 10'000'000;
// The branches that Collapse and Expand change: a top-level row and as many leaves below it.
constexpr int kLargeBranch = 100'000;
constexpr int kSmallBranch = 5;
// The generated item that gets the long text: near the top, away from the rows the caret walks.
constexpr int kLongTextItem = 10;
// Between the setting up of a benchmark and its first key the program has this long for what
// follows (timers, idle work).
constexpr int kGapMilliseconds = 30;
// A key every 40 ms, as a held key repeats and faster than anyone types.
constexpr auto kKeyPeriod = std::chrono::milliseconds(40);
// A key whose pane has not repainted by then has failed the benchmark.
constexpr auto kGiveUp = std::chrono::seconds(20);

/// Watches panes for their paint events and the window for the update that paints them: armed
/// before a key, it is done at the end of the first update after which every pane has painted.
class FrameProbe : public QObject {
public:
    explicit FrameProbe(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }

    void Watch(std::vector<QWidget*> panes)
    {
        for (QWidget* pane : panes)
            if (std::find(m_known.begin(), m_known.end(), pane) == m_known.end()) {
                pane->installEventFilter(this);
                m_known.push_back(pane);
            }
        m_panes = std::move(panes);
    }
    void Arm()
    {
        m_painted.assign(m_panes.size(), false);
        m_bDone = false;
    }
    bool Done() const { return m_bDone; }
    Clock::time_point End() const { return m_end; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (std::size_t i = 0; i < m_panes.size(); ++i)
                if (m_panes[i] == watched)
                    m_painted[i] = true;
            return false;
        }
        if (watched != &m_window || event->type() != QEvent::UpdateRequest || m_bInside)
            return false;
        // The update is delivered from here, so that its end (every dirty widget painted, the
        // backing store flushed) can be seen.
        m_bInside = true;
        watched->event(event);
        m_bInside = false;
        if (!m_bDone && std::all_of(m_painted.begin(), m_painted.end(), [](bool painted) { return painted; })) {
            m_bDone = true;
            m_end = Clock::now();
        }
        return true;
    }

private:
    QWidget& m_window;
    std::vector<QWidget*> m_known;
    std::vector<QWidget*> m_panes;
    std::vector<bool> m_painted;
    bool m_bDone = false;
    bool m_bInside = false;
    Clock::time_point m_end;
};

/// A key as the windowing system delivers it: through the window, shortcuts first.
struct Key {
    Qt::Key code;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};

Key CharacterKey(char c)
{
    if (c == ' ')
        return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
    return {static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), Qt::NoModifier, QString(QChar::fromLatin1(c))};
}

void Send(QWindow* window, QEvent::Type type, const Key& key)
{
    qt_handleKeyEvent(window, type, key.code, key.modifiers, key.text);
}

/// The modifier keys go down before the key and up after it, untimed.
void SendModifiers(QWindow* window, QEvent::Type type, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::AltModifier)
        qt_handleKeyEvent(window, type, Qt::Key_Alt, type == QEvent::KeyPress ? Qt::NoModifier : Qt::AltModifier);
}

/// A top-level item with `children` leaves below it, titled and with texts as the generated ones.
void AppendBranch(std::vector<COutlineListBoxItem::Owned>& rows, int children, std::mt19937& random)
{
    auto parent = std::make_unique<COutlineListBoxItem>(bench::Words(random, 20), 0);
    parent->SetState(ItemState::Expanded);
    rows.push_back(std::move(parent));
    for (int i = 0; i < children; ++i) {
        auto child = std::make_unique<COutlineListBoxItem>(bench::Words(random, 20), 1);
        child->SetText(bench::Words(random, 200));
        rows.push_back(std::move(child));
    }
}

/// The document file of the benchmarks, written to `path`: the generated outline with one
/// long text, and in its middle two top-level items whose leaves are their only rows (so that
/// Collapse and Expand of them change as many rows each time), a large and a small one. Returns
/// the rows of the two, as Expand All shows them.
std::pair<int, int> WriteOutlineFile(const QString& path)
{
    auto rows = bench::ExpandedRows(kItems - kLargeBranch - kSmallBranch - 2);
    std::mt19937 random(7);
    rows[kLongTextItem]->SetText(bench::Words(random, kLongTextBytes));
    // Both go in front of a top-level row, so that every branch stays whole.
    auto place = static_cast<std::ptrdiff_t>(rows.size() / 2);
    while (rows[static_cast<std::size_t>(place)]->Level() != 0)
        ++place;
    std::vector<COutlineListBoxItem::Owned> branches;
    AppendBranch(branches, kLargeBranch, random);
    AppendBranch(branches, kSmallBranch, random);
    rows.insert(rows.begin() + place, std::make_move_iterator(branches.begin()),
                std::make_move_iterator(branches.end()));
    const std::string bytes = EncodeOutlineRows(CollapseRun(std::move(rows)));
    std::ofstream(path.toStdString(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const int large = static_cast<int>(place);
    return {large, large + kLargeBranch + 1};
}

/// The processor time this thread has used so far.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Runs the event loop, as the program's own loop runs it, until `when`; at once when that has
/// passed.
void RunEventLoopUntil(Clock::time_point when)
{
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now());
    if (wait.count() <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Waits, handling events, until `done` or the time runs out; returns `done()`.
bool HandleEventsUntil(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + kGiveUp;
    while (!done() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

/// The program as it starts on the command line with the benchmark's file, over settings in
/// memory, its files (recovery, instances) in a folder of its own.
class FrameWorld {
public:
    FrameWorld()
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, m_dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
        const QString path = m_dir.filePath(QStringLiteral("million.orl"));
        std::tie(m_nLargeBranchRow, m_nSmallBranchRow) = WriteOutlineFile(path);
        m_app = std::make_unique<COrlithApp>(m_store, QStringList{QStringLiteral("orlith"), path});
        m_bStarted = m_app->InitInstance() && QTest::qWaitForWindowExposed(&Frame());
        QApplication::processEvents();
        if (!m_bStarted)
            return;
        Frame().Commands().Run(ID_OUTLINE_EXPAND_ALL);
        QApplication::processEvents();
        m_bStarted = List().GetCount() == kItems;
        m_probe = std::make_unique<FrameProbe>(Frame());
    }
    ~FrameWorld()
    {
        m_probe.reset();
        if (m_app && m_app->MainFrame())
            Frame().Document().SetModifiedFlag(false);
    }

    bool Started() const { return m_bStarted; }
    CMainFrame& Frame() const { return *m_app->MainFrame(); }
    VisibleList& List() const { return Frame().OutlineView().GetVisibleList(); }
    COutlineListBox& Box() const { return *Frame().OutlineView().GetOutlineListBox(); }
    CTextView& Text() const { return Frame().TextView(); }
    QWidget* OutlinePane() const { return Box().viewport(); }
    QWidget* TextPane() const { return Text().viewport(); }
    FrameProbe& Probe() const { return *m_probe; }

    /// Selects `row` alone (setting a benchmark up, unmeasured) and lets the window follow: the
    /// outline scrolls to it, the text pane loads its text.
    void Select(int row)
    {
        List().SelectOnly(row);
        Frame().OutlineView().OutlineChanged();
        Box().ScrollCaretIntoView();
        QTest::qWait(kGapMilliseconds);
    }
    /// The row of the generated item that holds the long text (every row is shown).
    int LongTextRow() const { return kLongTextItem; }
    /// The top-level rows with kLargeBranch and kSmallBranch leaves below them.
    int LargeBranchRow() const { return m_nLargeBranchRow; }
    int SmallBranchRow() const { return m_nSmallBranchRow; }

    /// The keys of a benchmark come one every `period` from now on, whatever the program does
    /// meanwhile.
    void StartKeys(Clock::duration period)
    {
        m_fThreadCpu = ThreadCpuSeconds();
        m_period = period;
        m_nextKey = Clock::now() + period;
    }

    /// Presses `key` when it is due and measures from then until the watched panes have
    /// repainted; the key goes up after. A key due while the program is still busy (with the
    /// last key or with anything else) waits, as it would in the windowing system's queue, and
    /// that wait counts. Returns the seconds, or a negative number when the panes never
    /// repainted.
    double Measure(const Key& key)
    {
        const double cpuBefore = m_fThreadCpu;
        QWindow* window = Frame().windowHandle();
        SendModifiers(window, QEvent::KeyPress, key.modifiers);
        RunEventLoopUntil(m_nextKey);
        const Clock::time_point due = m_nextKey;
        m_nextKey += m_period;
        m_probe->Arm();
        Send(window, QEvent::KeyPress, key);
        const bool painted = HandleEventsUntil([this] { return m_probe->Done(); });
        const double seconds = std::chrono::duration<double>(m_probe->End() - due).count();
        m_fThreadCpu = ThreadCpuSeconds();
        m_fLastCpu = m_fThreadCpu - cpuBefore;
        Send(window, QEvent::KeyRelease, key);
        SendModifiers(window, QEvent::KeyRelease, key.modifiers);
        return painted ? seconds : -1;
    }
    /// The processor time the program's thread used from the frame before the last key's to
    /// the last key's: whether a long wait was the program's own work or time it was not given.
    double LastCpuSeconds() const { return m_fLastCpu; }

    /// Searches for `word` as the user does: F7, the word, Enter, then Escape for the results.
    bool SearchFor(const QString& word)
    {
        Frame().OutlineView().setFocus();
        AnswerModal([word](QWidget* dialog) {
            QTest::keyClicks(dialog->focusWidget(), word);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            // Then the results, which take a while with this many hits.
            AnswerModal([](QWidget* results) { QTest::keyClick(results->focusWidget(), Qt::Key_Escape); });
        });
        QTest::keyClick(Frame().windowHandle(), Qt::Key_F7);
        QTest::qWait(kGapMilliseconds);
        return !Frame().Document().Outline().GetSearchSession().m_results.IsEmpty();
    }

private:
    /// Runs `answer` on the next modal dialog once it is up.
    static void AnswerModal(std::function<void(QWidget*)> answer)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            // Answered once it has the focus, as the user types into it.
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isActiveWindow() || dialog->focusWidget() == nullptr)
                return;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        });
        timer->start();
    }

    QTemporaryDir m_dir;
    MemorySettingsStore m_store;
    std::unique_ptr<COrlithApp> m_app;
    std::unique_ptr<FrameProbe> m_probe;
    bool m_bStarted = false;
    Clock::time_point m_nextKey;
    Clock::duration m_period = kKeyPeriod;
    double m_fThreadCpu = 0;
    double m_fLastCpu = 0;
    int m_nLargeBranchRow = -1;
    int m_nSmallBranchRow = -1;
};

// Made once for all the benchmarks (writing and opening the file takes seconds), ended by
// EndFrameBenchmarks while the application still runs.
std::unique_ptr<FrameWorld>& WorldHolder()
{
    static std::unique_ptr<FrameWorld> world;
    return world;
}

FrameWorld& World()
{
    if (!WorldHolder())
        WorldHolder() = std::make_unique<FrameWorld>();
    return *WorldHolder();
}

/// The median, 99th percentile and worst of `samples` (seconds) as counters in milliseconds,
/// nearest rank; the share of samples over one frame and over two.
void ReportSamples(benchmark::State& state, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto rank = [&samples](double quantile) {
        const auto index = static_cast<std::size_t>(std::ceil(quantile * static_cast<double>(samples.size())));
        return samples[std::max<std::size_t>(index, 1) - 1] * 1000;
    };
    const auto share = [&samples](double limit) {
        return static_cast<double>(samples.end() - std::upper_bound(samples.begin(), samples.end(), limit)) /
               static_cast<double>(samples.size());
    };
    state.counters["p50_ms"] = rank(0.50);
    state.counters["p99_ms"] = rank(0.99);
    state.counters["max_ms"] = samples.back() * 1000;
    state.counters["over_16ms"] = share(0.016);
    state.counters["over_32ms"] = share(0.032);
}

/// Runs the benchmark's iterations: `key(i)` is pressed for the i-th sample, the panes watched.
void MeasureKeys(benchmark::State& state, const std::vector<QWidget*>& panes, const std::function<Key(int)>& key,
                 Clock::duration period = kKeyPeriod)
{
    FrameWorld& world = World();
    world.Probe().Watch(panes);
    world.StartKeys(period);
    std::vector<double> samples;
    double worst = -1;
    double worstCpu = 0;
    for (auto _ : state) {
        const double seconds = world.Measure(key(static_cast<int>(samples.size())));
        if (seconds < 0) {
            state.SkipWithError("the pane did not repaint after the key");
            return;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
        if (seconds > worst) {
            worst = seconds;
            worstCpu = world.LastCpuSeconds();
        }
    }
    ReportSamples(state, std::move(samples));
    state.counters["max_cpu_ms"] = worstCpu * 1000;
}

bool Ready(benchmark::State& state)
{
    if (!World().Started()) {
        state.SkipWithError("the program did not start on the benchmark's file");
        return false;
    }
    // The keys go to the window the user works in (a display without a window manager
    // activates nothing by itself). Whether it has the keyboard focus (and so a blinking caret, a focus frame).
    World().Frame().activateWindow();
    state.counters["active"] = QTest::qWaitForWindowActive(&World().Frame()) ? 1 : 0;
    return true;
}

// Typing words into the 10 MB text, with the caret in its middle or at its end; or, in its
// middle, a new paragraph (Enter) and Backspace taking it back, in turn.
enum class TextPlace { Middle, End, MiddleNewParagraphs };
void BM_FrameTypeIntoLongText(benchmark::State& state, TextPlace place)
{
    if (!Ready(state))
        return;
    FrameWorld& world = World();
    world.Select(world.LongTextRow());
    CTextView& text = world.Text();
    text.setFocus();
    QTextCursor cursor = text.textCursor();
    if (place == TextPlace::End)
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(text.document()->characterCount() / 2);
    text.setTextCursor(cursor);
    text.ensureCursorVisible();
    QTest::qWait(kGapMilliseconds);
    const std::string words = "the cat sat on the mat ";
    const int before = text.document()->characterCount();
    MeasureKeys(state, {world.TextPane()}, [&words, place](int i) {
        if (place == TextPlace::MiddleNewParagraphs)
            return i % 2 == 0 ? Key{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}
                              : Key{Qt::Key_Backspace, Qt::NoModifier, QString()};
        return CharacterKey(words[static_cast<std::size_t>(i) % words.size()]);
    });
    // What the pane holds, and what the keys added to it.
    state.counters["text_chars"] = before;
    state.counters["typed"] = text.document()->characterCount() - before;
    if (place != TextPlace::MiddleNewParagraphs)
        text.document()->undo();
    text.StoreText();
}

// Down (then Up, as many times) in the outline, each row selected in turn: the outline pane and
// the text pane, showing the new row's text, both repaint.
enum class OutlinePlace { Top, NearEnd, Searched };
void BM_FrameMoveCaret(benchmark::State& state, OutlinePlace place)
{
    if (!Ready(state))
        return;
    FrameWorld& world = World();
    if (place == OutlinePlace::Searched) {
        if (!world.SearchFor(QStringLiteral("roadmap"))) {
            state.SkipWithError("the search found nothing");
            return;
        }
        state.counters["results"] = static_cast<double>(
            world.Frame().Document().Outline().GetSearchSession().m_results.Size());
    }
    const int samples = static_cast<int>(state.max_iterations);
    world.Select(place == OutlinePlace::NearEnd ? kItems - samples - 10 : 1000);
    world.Box().setFocus();
    QTest::qWait(kGapMilliseconds);
    MeasureKeys(state, {world.OutlinePane(), world.TextPane()}, [samples](int i) {
        return Key{i < samples / 2 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, QString()};
    });
}

// Down onto the row with the 10 MB text and Up away from it, in turn: the text pane loads the
// long text, then a short one. A key a second, as each takes longer than the 40 ms of the others.
void BM_FrameMoveCaretOntoLongText(benchmark::State& state)
{
    if (!Ready(state))
        return;
    FrameWorld& world = World();
    world.Select(world.LongTextRow() - 1);
    world.Box().setFocus();
    QTest::qWait(kGapMilliseconds);
    MeasureKeys(
        state, {world.OutlinePane(), world.TextPane()},
        [](int i) {
            return Key{i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, QString()};
        },
        std::chrono::seconds(1));
}

// Collapse and Expand (Alt+Down, Alt+Up) in turn of a top-level row with kLargeBranch or
// kSmallBranch leaves below it.
enum class Branch { Large, Small };
void BM_FrameCollapseExpand(benchmark::State& state, Branch branch)
{
    if (!Ready(state))
        return;
    FrameWorld& world = World();
    world.Select(branch == Branch::Large ? world.LargeBranchRow() : world.SmallBranchRow());
    world.Box().setFocus();
    QTest::qWait(kGapMilliseconds);
    MeasureKeys(state, {world.OutlinePane()}, [](int i) {
        return Key{i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::AltModifier, QString()};
    });
    state.counters["branch_rows"] = branch == Branch::Large ? kLargeBranch : kSmallBranch;
}

void RegisterFrameBenchmarks()
{
    const auto add = [](const char* name, auto function, auto argument, int samples) {
        benchmark::RegisterBenchmark(name, function, argument)
            ->UseManualTime()
            ->Iterations(samples)
            ->Unit(benchmark::kMillisecond);
    };
    add("Frame/TypeIntoLongText/Middle", BM_FrameTypeIntoLongText, TextPlace::Middle, 300);
    add("Frame/TypeIntoLongText/End", BM_FrameTypeIntoLongText, TextPlace::End, 300);
    add("Frame/TypeIntoLongText/MiddleNewParagraphs", BM_FrameTypeIntoLongText, TextPlace::MiddleNewParagraphs, 200);
    add("Frame/MoveCaret/Top", BM_FrameMoveCaret, OutlinePlace::Top, 400);
    add("Frame/MoveCaret/NearEnd", BM_FrameMoveCaret, OutlinePlace::NearEnd, 400);
    benchmark::RegisterBenchmark("Frame/MoveCaret/OntoLongText", BM_FrameMoveCaretOntoLongText)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    add("Frame/CollapseExpand/LargeBranch", BM_FrameCollapseExpand, Branch::Large, 100);
    add("Frame/CollapseExpand/SmallBranch", BM_FrameCollapseExpand, Branch::Small, 200);
    // Last: the search stays.
    add("Frame/MoveCaret/AfterSearch", BM_FrameMoveCaret, OutlinePlace::Searched, 400);
}

const bool kRegistered = (RegisterFrameBenchmarks(), true);

} // namespace

void EndFrameBenchmarks()
{
    WorldHolder().reset();
}

} // namespace orlith
