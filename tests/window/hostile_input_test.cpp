// Hostile input through the real window: a seeded random run of user actions on TForm1. Texts
// of every kind go into every enabled field, typed key by key, committed by an input method or
// pasted: markup, format directives, 32,000 characters, non-ASCII, control characters, and
// numbers of every shape. Buttons are pressed, pages switched, the torsion page cleared; an
// exit button closes the window, and a new one takes its place.
//
// After every action the window must agree with a plain table of texts on which the same check
// ran directly: each field's text, the verdict's caption and colour, and the error box's text,
// which must be shown as plain text. The box must be closed again and the window must answer.
//
// The seed is printed; YINGLI_SEED=n replays a run, YINGLI_ACTIONS=n makes it longer.

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMap>
#include <QPushButton>
#include <QSet>

#include "checks/checks.h"
#include "numeric/decimal_mark.h"
#include "window_test_support.h"
#include "yingli/form1.h"

using window_test::ErrorBox;
using window_test::ErrorBoxWatcher;

namespace {

constexpr std::uint64_t kDefaultSeed = 0x5EED2024;
// Well under a minute also under AddressSanitizer on two cores.
constexpr int kDefaultActions = 3000;
constexpr int kLongText = 32000;
constexpr int kFieldCount = 15;

std::uint64_t Seed() {
  bool ok = false;
  const qulonglong seed = qEnvironmentVariable("YINGLI_SEED").toULongLong(&ok, 0);
  return ok ? seed : kDefaultSeed;
}

int ActionCount() {
  bool ok = false;
  const int count = qEnvironmentVariableIntValue("YINGLI_ACTIONS", &ok);
  return ok && count > 0 ? count : kDefaultActions;
}

// SplitMix64: the same sequence from a seed on every compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

// The window's fields as a plain table of texts, which the checks run on directly, and the
// verdict as the window shows it.
class FieldTable : public checks::FormFields {
 public:
  std::array<std::string, kFieldCount> texts;
  std::string verdict;
  QColor verdictColor;

  std::string FieldText(checks::Field field) const override {
    return texts[static_cast<std::size_t>(field)];
  }
  void SetFieldText(checks::Field field, std::string_view text) override {
    texts[static_cast<std::size_t>(field)] = text;
  }
  void ReportVerdict(checks::Verdict reported) override {
    const bool safe = reported == checks::Verdict::kSafe;
    verdict = safe ? "设计参数安全" : "设计参数不安全";
    verdictColor = safe ? QColor(0, 128, 0) : QColor(255, 0, 0);
  }
  void ClearVerdict() override { verdict.clear(); }
  // The window's, which the window's checks take.
  char DecimalMark() const override { return numeric::DecimalMark(); }

  // Runs a check as a button press does; returns the error box's text, if it shows one.
  std::optional<QString> Run(void (*check)(checks::FormFields&)) {
    try {
      check(*this);
      return std::nullopt;
    } catch (const numeric::Exception& error) {
      numeric::InitArithmeticEnvironment();
      return QString::fromStdString(numeric::ErrorBoxText(error));
    }
  }
};

// Whether the box shows the whole message or, for a long one, its beginning and its end with
// "…" between them.
bool ShowsMessage(const QString& shown, const QString& message) {
  if (shown == message) return true;
  for (qsizetype cut = shown.indexOf(u'…'); cut >= 0; cut = shown.indexOf(u'…', cut + 1)) {
    const QString head = shown.left(cut);
    const QString tail = shown.mid(cut + 1);
    if (head.size() + tail.size() < message.size() && message.startsWith(head) &&
        message.endsWith(tail)) {
      return true;
    }
  }
  return false;
}

bool Same(const FieldTable& a, const FieldTable& b) {
  return a.texts == b.texts && a.verdict == b.verdict && a.verdictColor == b.verdictColor;
}

QString FieldName(int index) {
  return QStringLiteral("Edit%1").arg(index + 1);
}

// What the window shows, in the table's terms.
FieldTable Shown(const TForm1& form) {
  FieldTable shown;
  for (int i = 0; i < kFieldCount; ++i) {
    shown.texts[static_cast<std::size_t>(i)] =
        form.findChild<QLineEdit*>(FieldName(i))->text().toStdString();
  }
  shown.verdict = form.ui.Label15->text().toStdString();
  shown.verdictColor = form.ui.Label15->palette().color(QPalette::Active, QPalette::WindowText);
  return shown;
}

// A text as a failure message shows it: escaped, and long ones cut.
QString Describe(const QString& text) {
  QString shown;
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x20 || c == 0x7F) {
      shown += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
    } else {
      shown += QString::fromUcs4(&c, 1);
    }
  }
  if (shown.size() > 80) shown = shown.left(60) + QStringLiteral("…(%1 chars)").arg(text.size());
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString Describe(const std::string& text) {
  return Describe(QString::fromStdString(text));
}

// ---- Texts ----

// A number as a user may write it: a sign, digits with a point among them, an exponent, and
// blanks around; within the double range or far outside it.
QString Number(Random& random) {
  const auto digits = [&](int count) {
    QString run;
    for (int i = 0; i < count; ++i) run += QLatin1Char(static_cast<char>('0' + random.Below(10)));
    return run;
  };
  QString text;
  if (random.Percent(10)) text += QStringLiteral("   ").left(1 + random.Below(3));
  if (random.Percent(20)) text += random.Percent(50) ? QLatin1Char('-') : QLatin1Char('+');
  if (random.Percent(70)) {
    // The everyday sizes: 35, 82, 650, 5000 with a few decimals.
    text += digits(1 + random.Below(4));
    if (random.Percent(30)) text += QLatin1Char('.') + digits(random.Below(4));
  } else {
    const int whole = random.Below(random.Percent(10) ? 40 : 8);
    text += digits(whole);
    if (whole == 0 || random.Percent(50)) text += QLatin1Char('.') + digits(random.Below(30));
    if (random.Percent(40)) {
      text += random.Percent(50) ? QLatin1Char('e') : QLatin1Char('E');
      if (random.Percent(50)) text += random.Percent(50) ? QLatin1Char('-') : QLatin1Char('+');
      text += QString::number(random.Percent(70) ? random.Below(20) : random.Below(5200));
    }
  }
  if (random.Percent(10)) text += QLatin1Char(' ');
  return text;
}

// Numbers that show where the reading stops; "\u00a02" begins with a no-break space.
const char* const kNumberEdges[] = {
    "0",      "-0",       ".",     "-.",     "5.",     ".5",       "5e",      "1e400",
    "1e-400", "1e308",    "2e308", "1e-320", "1e4932", "1e4933",   "1e-4951", "1e5000",
    "0e9999", "1.2e4932", "00082", "35e0",   "1E+03",  "6.5e+002", "1 2",     "e5",
    "+-1",    "1..2",     "1.2.3", "0x10",   "$10",    "1,5",      "1_000",   "Infinity",
    "NaN",    "inf",      "1e",    "1e+",    "--5",    " 2 ",      "\u00a02"};

const char* const kMarkup[] = {
    "<b>x</b>",
    "<img src=x>",
    "<img src=\"x\" onerror=\"alert(1)\">",
    "<a href=\"http://x\">link</a>",
    "<i>",
    "</b>",
    "<html><body><h1>big</h1></body></html>",
    "<qt>rich",
    "<!DOCTYPE html><p>p",
    "&amp; &lt;b&gt; &#x41; &nbsp;",
    "<br><hr><table><tr><td>1</td></tr></table>",
    "<font color=red size=7>82</font>",
    "<span style=\"font-size:200px\">5</span>",
    "<!-- 82 -->",
    "<script>while(1);</script>",
    "<![CDATA[1]]>",
    "<style>*{}</style>",
    "[b]x[/b] *x* _x_",
};

const char* const kFormats[] = {
    "%s %n %1", "%s",        "%n",          "%1",     "%d%d%d%d", "%%",        "%1%2%3", "%x %p",
    "%.9999f",  "%*s",       "%-99999999s", "{0} {}", "${HOME}",  "%1 %L1 %n", "%0",     "%99",
    "%s%s%s%s", "\\n\\t\\0", "%'d %ls %c",  "%",      "'",        "''",        "\"",     "'%s'",
};

// Letters, digits of other scripts, a minus sign, direction marks and joiners, a byte order
// mark, an ideographic space, characters beyond the BMP, combining marks, and U+FFFD.
const char* const kNonAscii[] = {"应力",
                                 "圆截面外径D",
                                 "设计参数安全",
                                 "ÄÖÜäöüß",
                                 "é",
                                 "ﬁ",
                                 "Ωμπ",
                                 "\u22125",
                                 "８２",
                                 "٨٢",
                                 "߀",
                                 "５０００",
                                 "½",
                                 "²",
                                 "Ⅻ",
                                 "℃",
                                 "שלום",
                                 "مرحبا",
                                 "\u202e82",
                                 "\u200f",
                                 "a\u200db",
                                 "\ufeff82",
                                 "\u300082",
                                 "😀",
                                 "👨‍👩‍👧",
                                 "𝟖𝟐",
                                 "𠀀",
                                 "e\u0301",
                                 "Z̵̡̢̛͈̝͍",
                                 "\ufffd"};

// Characters no key types: a paste brings them in. And a zero character (Hostile).
const char* const kControl[] = {
    "\t",           "\n",   "\r",       "\r\n",         "\x1b[31m",     "\x7f",
    "\x01\x02\x03", "\x08", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xa9", "\x0b\x0c",
};

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

QString NonAscii(Random& random) {
  if (random.Percent(70)) return Utf8(random.Pick(kNonAscii));
  // Characters drawn from whole blocks: Latin-1, Greek, CJK, Hangul, and beyond the BMP.
  static const char32_t kBlocks[][2] = {{0xA0, 0xFF},     {0x370, 0x3FF},     {0x4E00, 0x9FFF},
                                        {0xAC00, 0xD7A3}, {0x1F300, 0x1F6FF}, {0x20000, 0x2A6DF}};
  QString text;
  for (int i = 1 + random.Below(6); i > 0; --i) {
    const auto& block = kBlocks[random.Below(6)];
    const char32_t c = block[0] + static_cast<char32_t>(random.Below(int(block[1] - block[0]) + 1));
    text += QString::fromUcs4(&c, 1);
  }
  return text;
}

QString Hostile(Random& random);

// 32,000 characters: digits that mean 1, digits past any range, or markup over and over.
QString LongText(Random& random) {
  switch (random.Below(4)) {
    case 0:
      return QString(kLongText - 1, QLatin1Char('0')) + QLatin1Char('1');
    case 1:
      return QLatin1String("0.") + QString(kLongText - 3, QLatin1Char('0')) + QLatin1Char('1');
    case 2:
      return QString(kLongText, QLatin1Char('9'));
    default: {
      const QString piece = Hostile(random);
      QString text;
      while (text.size() < kLongText) text += piece.isEmpty() ? QStringLiteral("<b>") : piece;
      // Cut at a whole character.
      qsizetype size = kLongText;
      if (text.at(size - 1).isHighSurrogate()) --size;
      return text.left(size);
    }
  }
}

QString Hostile(Random& random) {
  switch (random.Below(6)) {
    case 0:
      return Utf8(random.Pick(kMarkup));
    case 1:
      return Utf8(random.Pick(kFormats));
    case 2:
      return NonAscii(random);
    case 3:
      // A zero character ends what a parse reads: "82\0x" reads as 82.
      if (random.Percent(20)) return QStringLiteral("82") + QChar(u'\0') + QStringLiteral("x");
      return Utf8(random.Pick(kControl));
    case 4:
      return Utf8(random.Pick(kNumberEdges));
    default:
      return random.Percent(50) ? QString() : QStringLiteral("   ").left(1 + random.Below(3));
  }
}

// Any text a user might put into a field, most of them numbers.
QString AnyText(Random& random, int& longTexts) {
  const int kind = random.Below(100);
  if (kind < 45) return Number(random);
  if (kind < 55) return Utf8(random.Pick(kNumberEdges));
  if (kind < 60 && longTexts > 0) {
    --longTexts;
    return LongText(random);
  }
  if (kind < 80) return Hostile(random);
  // A mixture: a number among hostile pieces.
  QString text;
  for (int i = 2 + random.Below(3); i > 0; --i) {
    text += random.Percent(40) ? Number(random) : Hostile(random);
  }
  return text;
}

bool Typable(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (!QChar::isPrint(c)) return false;
  }
  return text.size() <= 200;
}

// ---- The user ----

enum class Entry { kKeys, kInputMethod, kPaste };

const char* EntryName(Entry entry) {
  switch (entry) {
    case Entry::kKeys:
      return "typed";
    case Entry::kInputMethod:
      return "committed";
    case Entry::kPaste:
      return "pasted";
  }
  return "";
}

// Clicks the field, selects its text and puts the new text in its place. Keys go through the
// window to the field that has the focus, as the window system delivers them.
void Enter(TForm1& form, QLineEdit* field, const QString& text, Entry entry) {
  QWindow* window = form.windowHandle();
  // On a desktop the click would also activate the window, which an error box may have left
  // inactive; the offscreen platform leaves that to the test.
  if (!form.isActiveWindow()) {
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
  }
  QTest::mouseClick(field, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), field);
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(window, Qt::Key_Backspace);
    return;
  }
  switch (entry) {
    case Entry::kKeys:
      for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c < 0x80) {
          QTest::keyClick(window, static_cast<char>(c));
        } else {
          QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, one, Qt::NoModifier);
        }
      }
      break;
    case Entry::kInputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(QApplication::focusWidget(), &commit);
      break;
    }
    case Entry::kPaste:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
      break;
  }
}

// Whether the window was asked to close and agreed.
class ClosedWindow : public QObject {
 public:
  bool accepted = false;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    watched->event(event);  // let the window decide first
    accepted = event->isAccepted();
    return true;
  }
};

struct Press {
  const char* button;
  void (*check)(checks::FormFields&);  // null: the clear button
};

// The torsion page's input fields and the axial page's fields, all of which take typing.
const int kTorsionInputs[] = {0, 1, 2, 4, 5};
const int kAxialFields[] = {7, 8, 9, 10, 11, 12, 13, 14};

class Run {
 public:
  explicit Run(std::uint64_t seed) : random_(seed) {}

  void Start() {
    form_.reset(new TForm1);
    form_->show();
    ++windows_;
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    if (!fresh_) {
      fresh_ = Shown(*form_);
      for (QLineEdit* field : form_->findChildren<QLineEdit*>()) {
        names_[field->objectName()] = field->accessibleName();
      }
    }
    table_ = *fresh_;
    QVERIFY2(Same(Shown(*form_), table_), "a new window shows what the first one showed");
  }

  // One action; returns what it did, for the failure message.
  QString Act() {
    const int page = form_->ui.PageControl1->currentIndex();
    const int what = random_.Below(1000);
    if (what < 430) return TypeIntoAField(page);
    if (what < 500) return FillThePage(page);
    if (what < 880) return PressAButton(page);
    if (what < 995) {
      window_test::ShowPage(form_->ui.PageControl1, 1 - page);
      return QStringLiteral("showed page %1").arg(1 - page);
    }
    return PressAnExitButton(page);
  }

  // What must hold after every action.
  void Verify(const QString& action) {
    const ErrorBox& box = lastBox_;
    QVERIFY2(box.shown == expectedBox_.has_value(),
             qPrintable(action + (box.shown ? QStringLiteral(": a box showed ") + Describe(box.text)
                                            : QStringLiteral(": no box showed"))));
    if (box.shown) {
      QCOMPARE(box.text, *expectedBox_);
      QVERIFY2(ShowsMessage(box.shownText, *expectedBox_), qPrintable(Describe(box.shownText)));
      // A message that quotes a few characters always shows whole.
      QVERIFY2(box.shownText == *expectedBox_ || expectedBox_->size() > 50,
               qPrintable(action + QStringLiteral(": a short message shortened")));
      QCOMPARE(box.shownFormat, Qt::PlainText);
      QCOMPARE(box.icon, QMessageBox::Critical);
      QCOMPARE(box.buttonCount, 1);
      ++boxes_;
    }
    QVERIFY2(!QApplication::activeModalWidget(), qPrintable(action));

    const FieldTable shown = Shown(*form_);
    for (int i = 0; i < kFieldCount; ++i) {
      const std::size_t index = static_cast<std::size_t>(i);
      QVERIFY2(shown.texts[index] == table_.texts[index],
               qPrintable(QStringLiteral("%1: %2 shows %3, the check on the table gives %4")
                              .arg(action, FieldName(i), Describe(shown.texts[index]),
                                   Describe(table_.texts[index]))));
    }
    QCOMPARE(QString::fromStdString(shown.verdict), QString::fromStdString(table_.verdict));
    QVERIFY(shown.verdictColor == table_.verdictColor);

    // No text in the window is read as markup, and no field is named after its text.
    for (QLabel* label : form_->findChildren<QLabel*>()) {
      QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }
    for (QLineEdit* field : form_->findChildren<QLineEdit*>()) {
      QCOMPARE(field->accessibleName(), names_.value(field->objectName()));
    }

    // The window still answers: a queued call reaches it.
    bool answered = false;
    QMetaObject::invokeMethod(
        form_.get(), [&answered] { answered = true; }, Qt::QueuedConnection);
    QApplication::processEvents();
    QVERIFY2(answered, qPrintable(action));
    QVERIFY(form_->isVisible());
  }

  // What the run did, and whether it reached every field with every kind of entry.
  QString Summary() const {
    return QStringLiteral(
               "%1 texts typed, %2 committed, %3 pasted (%4 of 32,000 characters, %5 "
               "with characters no key types); %6 error boxes; %7 checks that ran "
               "to the end; %8 windows")
        .arg(entries_[0])
        .arg(entries_[1])
        .arg(entries_[2])
        .arg(longEntered_)
        .arg(unprintable_)
        .arg(boxes_)
        .arg(completedChecks_)
        .arg(windows_);
  }
  bool Covered() const {
    return typedInto_.size() == std::size(kTorsionInputs) + std::size(kAxialFields) &&
           entries_[0] > 0 && entries_[1] > 0 && entries_[2] > 0 && longEntered_ > 0 &&
           unprintable_ > 0 && boxes_ > 0 && completedChecks_ > 0 && windows_ > 1;
  }

 private:
  QString TypeIntoAField(int page) {
    const int index = page == 0 ? random_.Pick(kTorsionInputs) : random_.Pick(kAxialFields);
    return TypeInto(index, AnyText(random_, longTexts_));
  }

  // A user filling in the page: a number into each input field, now and then something else.
  QString FillThePage(int page) {
    const int* begin = page == 0 ? std::begin(kTorsionInputs) : std::begin(kAxialFields);
    const int* end = page == 0 ? std::end(kTorsionInputs) : std::begin(kAxialFields) + 5;
    QString done = QStringLiteral("filled page %1:").arg(page);
    for (const int* index = begin; index != end; ++index) {
      const QString text = random_.Percent(90) ? Number(random_) : Hostile(random_);
      done += QLatin1Char(' ') + TypeInto(*index, text);
    }
    return done;
  }

  QString TypeInto(int index, const QString& text) {
    Entry entry = Entry::kPaste;
    if (Typable(text)) entry = static_cast<Entry>(random_.Below(3));
    auto* field = form_->findChild<QLineEdit*>(FieldName(index));
    lastBox_ = watcher_.Run([&] { Enter(*form_, field, text, entry); });
    expectedBox_.reset();
    table_.texts[static_cast<std::size_t>(index)] = text.toStdString();
    ++entries_[static_cast<int>(entry)];
    typedInto_.insert(index);
    if (text.size() >= kLongText) ++longEntered_;
    if (!Typable(text) && text.size() < kLongText) ++unprintable_;
    return QStringLiteral("%1 %2 into %3").arg(EntryName(entry), Describe(text), FieldName(index));
  }

  QString PressAButton(int page) {
    static const Press kTorsion[] = {{"Button1", checks::TorsionCheck},
                                     {"Button1", checks::TorsionCheck},
                                     {"Button1", checks::TorsionCheck},
                                     {"Button2", nullptr}};
    const Press press = page == 0 ? random_.Pick(kTorsion) : Press{"Button3", checks::AxialCheck};
    auto* button = form_->findChild<QPushButton*>(QString::fromLatin1(press.button));
    lastBox_ = watcher_.Run([&] { QTest::mouseClick(button, Qt::LeftButton); });
    if (press.check) {
      expectedBox_ = table_.Run(press.check);
      completedChecks_ += expectedBox_ ? 0 : 1;
    } else {
      for (int index = 0; index < 7; ++index) table_.texts[static_cast<std::size_t>(index)].clear();
      table_.verdict.clear();
      expectedBox_.reset();
    }
    return QStringLiteral("pressed %1").arg(QLatin1String(press.button));
  }

  // The exit buttons close the window; then a new one opens, as after a new start.
  QString PressAnExitButton(int page) {
    const char* name = page == 0 ? "BitBtn1" : "Button4";
    ClosedWindow closed;
    form_->installEventFilter(&closed);
    lastBox_ = watcher_.Run([&] {
      QTest::mouseClick(form_->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    });
    form_->removeEventFilter(&closed);
    expectedBox_.reset();
    const QString done = QStringLiteral("pressed %1").arg(QLatin1String(name));
    [&] {
      QVERIFY2(closed.accepted, qPrintable(done + QStringLiteral(": the window did not close")));
      QVERIFY(!form_->isVisible());
      Start();
    }();
    return done;
  }

  Random random_;
  std::unique_ptr<TForm1> form_;
  std::optional<FieldTable> fresh_;
  QMap<QString, QString> names_;
  FieldTable table_;
  ErrorBoxWatcher watcher_;
  ErrorBox lastBox_;
  std::optional<QString> expectedBox_;
  int longTexts_ = 6;
  int entries_[3] = {};
  QSet<int> typedInto_;
  int longEntered_ = 0;
  int unprintable_ = 0;
  int boxes_ = 0;
  int completedChecks_ = 0;
  int windows_ = 0;
};

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void randomUserActions();
};

void HostileInputTest::randomUserActions() {
  const std::uint64_t seed = Seed();
  const int actions = ActionCount();
  qInfo("seed %llu (YINGLI_SEED=%llu replays this run), %d actions",
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed), actions);
  Run run(seed);
  run.Start();
  if (QTest::currentTestFailed()) return;
  for (int n = 1; n <= actions; ++n) {
    const QString action = run.Act();
    if (!QTest::currentTestFailed()) run.Verify(action);
    if (QTest::currentTestFailed()) {
      qInfo("seed %llu, action %d: %s", static_cast<unsigned long long>(seed), n,
            qPrintable(action));
      return;
    }
  }
  qInfo("%s", qPrintable(run.Summary()));
  // A run of the full length reaches every field with texts of every kind.
  if (actions >= kDefaultActions) QVERIFY(run.Covered());
}

YINGLI_WINDOW_TEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
