// A field of the form holding a long text, on the offscreen platform: one repaint, a caret key
// with its repaint, a paste (Ctrl+V) with its repaint, and a paste followed by a click on 计算
// up to the error box (target: 0.4 s for a megabyte). Each as the form paints the field
// (`form` rows, long_text.h) and as Qt's own QLineEdit paints it (`qt` rows), in one run.

#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "yingli/form1.h"
#include "yingli/yingli_application.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Painting { kForm, kQt };

// Paints a line edit with QLineEdit's own paintEvent, ahead of the form's filters, and counts
// the paints either way.
class Painter : public QObject {
 public:
  explicit Painter(Painting painting) : painting_(painting) {}

  int paints = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    ++paints;
    if (painting_ == Painting::kForm) return false;
    struct Peek : QLineEdit {
      using QLineEdit::paintEvent;
    };
    (static_cast<QLineEdit*>(watched)->*&Peek::paintEvent)(static_cast<QPaintEvent*>(event));
    return true;
  }

 private:
  Painting painting_;
};

// The axial page shown with the focus in its safety factor, Edit9.
class Window {
 public:
  explicit Window(Painting painting) : painter_(painting) {
    form_.ui.PageControl1->setCurrentIndex(1);
    form_.show();
    if (!QTest::qWaitForWindowActive(&form_)) qFatal("the window did not become active");
    field()->setFocus();
    field()->installEventFilter(&painter_);
    Settle();
  }

  QLineEdit* field() { return form_.ui.Edit9; }
  QWidget* calculate() { return form_.ui.Button3; }
  int paints() const { return painter_.paints; }

  // Handles what the last input posted: the field's repaint.
  static void Settle() { QApplication::processEvents(); }

  static void Paste(QLineEdit* field) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }

 private:
  TForm1 form_;
  Painter painter_;
};

QString Digits(qsizetype size) {
  return QString(size - 1, u'7') + u'x';
}

// The field's paints per iteration.
void Report(benchmark::State& state, int paints) {
  state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void BM_Repaint(benchmark::State& state, Painting painting) {
  Window window(painting);
  window.field()->setText(Digits(state.range(0)));
  Window::Settle();
  const int before = window.paints();
  for (auto _ : state) window.field()->repaint();
  Report(state, window.paints() - before);
}

// Left, then right, so that the caret stays near the end, where a paste leaves it.
void BM_CaretKey(benchmark::State& state, Painting painting) {
  Window window(painting);
  window.field()->setText(Digits(state.range(0)));
  Window::Settle();
  const int before = window.paints();
  bool left = true;
  for (auto _ : state) {
    QTest::keyClick(window.field(), left ? Qt::Key_Left : Qt::Key_Right);
    Window::Settle();
    left = !left;
  }
  Report(state, window.paints() - before);
}

void BM_Paste(benchmark::State& state, Painting painting) {
  Window window(painting);
  QApplication::clipboard()->setText(Digits(state.range(0)));
  int paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.field()->setText(QStringLiteral("2"));
    Window::Settle();
    const int before = window.paints();
    state.ResumeTiming();
    Window::Paste(window.field());
    Window::Settle();
    paints += window.paints() - before;
  }
  Report(state, paints);
}

// From Ctrl+A to the error box on the screen, as a user pastes and clicks at once.
void BM_PasteToBox(benchmark::State& state, Painting painting) {
  Window window(painting);
  QApplication::clipboard()->setText(Digits(state.range(0)));
  Clock::time_point shown;
  int paints = 0;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || shown != Clock::time_point()) return;
    shown = Clock::now();
    paints += window.paints();
    box->button(QMessageBox::Ok)->click();
  });
  for (auto _ : state) {
    window.field()->setFocus();
    window.field()->setText(QStringLiteral("2"));
    Window::Settle();
    paints -= window.paints();
    shown = Clock::time_point();
    watcher.start();
    const Clock::time_point started = Clock::now();
    Window::Paste(window.field());
    QTest::mouseClick(window.calculate(), Qt::LeftButton);
    watcher.stop();
    if (shown == Clock::time_point()) {
      state.SkipWithError("no error box");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(shown - started).count());
  }
  Report(state, paints);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Repaint, form, Painting::kForm)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Repaint, qt, Painting::kQt)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_CaretKey, form, Painting::kForm)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_CaretKey, qt, Painting::kQt)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Paste, form, Painting::kForm)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Paste, qt, Painting::kQt)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PasteToBox, form, Painting::kForm)->Apply(Sizes)->UseManualTime();
BENCHMARK_CAPTURE(BM_PasteToBox, qt, Painting::kQt)->Apply(Sizes)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  YingliApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
