// The help key: from anywhere in the window F1 sends the keyword request "h" for the help file
// "d:\121.txt" to the help engine, through the help manager's one viewer, and the system shows
// nothing of its own.

#include <QLineEdit>

#include "keys_support.h"
#include "platform/form/form_behaviour.h"
#include "platform/help/help_key.h"
#include "window_test_support.h"
#include "yingli/form1.h"
#include "yingli/help/help_window.h"

using platform::HelpRequest;

namespace {

// The C++ literal writes the backslash twice; the string itself holds one, as in the request's
// file field.
const QString kFile = QStringLiteral("d:\\121.txt");

// A help engine that keeps what it is sent, with its window open or not.
class RecordingEngine : public platform::HelpEngine {
 public:
  // The list belongs to the caller and must outlive the engine, which appends to it through the
  // pointer.
  RecordingEngine(QList<HelpRequest>* sent, bool windowOpen)
      : sent_(sent), windowOpen_(windowOpen) {}
  bool isWindowOpen() const override { return windowOpen_; }
  void send(const HelpRequest& request) override { sent_->append(request); }

 private:
  QList<HelpRequest>* sent_;
  // Fixed for the engine's whole life: send() does not change it, so a second F1 meets the same
  // answer as the first.
  bool windowOpen_;
};

// Presses the help keys after the steps and returns what the engine was sent, with a request
// named "a window showed" when any window showed meanwhile.
QList<HelpRequest> PressHelp(QWidget* form, const QStringList& steps, const QStringList& helpKeys,
                             bool windowOpen) {
  QList<HelpRequest> sent;
  // The viewer is shared by the whole program, so each call sets a fresh engine of its own, and
  // that engine points at the local list above.
  platform::ApplicationHelpViewer().setEngine(std::make_unique<RecordingEngine>(&sent, windowOpen));
  for (const QString& step : steps) keys_test::Press(form, step);
  const auto visibleWindows = [] {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) count += window->isVisible() ? 1 : 0;
    return count;
  };
  // Counted after the steps, so that the form and whatever the steps opened belong to the baseline
  // and only the help keys can change the number.
  const int before = visibleWindows();
  window_test::ErrorBoxWatcher watcher;
  const window_test::ErrorBox box = watcher.Run([&] {
    for (const QString& key : helpKeys) keys_test::Press(form, key);
  });
  // A box that has come and gone is missing from the count, so the watcher's report is checked as
  // well. The extra entry spoils the callers' comparisons: one F1 would give 2 requests instead of
  // 1, and an expected empty list would hold one.
  if (box.shown || visibleWindows() != before) sent.append({"a window showed", 0, {}, {}});
  // Called while the list is still alive, since the recording engine must not be used once this
  // function has returned.
  help::InstallHelp();
  return sent;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void f1Anywhere_data();
  void f1Anywhere();
  void theSameMacroIsNotSentAgainToAnOpenEngine_data();
  void theSameMacroIsNotSentAgainToAnOpenEngine();
  void aWindowWithoutHelpSendsNothing();
};

void HelpTest::f1Anywhere_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("keyword");  // a keyword Edit8 has of its own, if any
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("expected");
  QTest::newRow("F1 on the tab strip at start") << QStringList() << ""
                                                << "F1"
                                                << "h";
  QTest::newRow("F1 in a field") << QStringList{"Tab"} << ""
                                 << "F1"
                                 << "h";
  // Parentheses, not braces: the list holds "Tab" seven times.
  QTest::newRow("F1 on a button") << QStringList(7, "Tab") << ""
                                  << "F1"
                                  << "h";
  QTest::newRow("F1 on the torsion page's close-kind button")
      << QStringList{"Ctrl+Tab", "Shift+Tab", "Shift+Tab"} << ""
      << "F1"
      << "h";
  QTest::newRow("Shift+F1 is the help key too") << QStringList() << ""
                                                << "Shift+F1"
                                                << "h";
  QTest::newRow("Ctrl+F1 is the help key too") << QStringList{"Tab"} << ""
                                               << "Ctrl+F1"
                                               << "h";
  // One Tab from the start lands on Edit8, the field that is given the keyword.
  QTest::newRow("a control with a keyword of its own asks for that one")
      << QStringList{"Tab"} << "own"
      << "F1"
      << "own";
}

void HelpTest::f1Anywhere() {
  QFETCH(QStringList, steps);
  QFETCH(QString, keyword);
  QFETCH(QString, key);
  QFETCH(QString, expected);
  TForm1 form;
  // With an empty keyword Edit8 keeps its properties untouched, and the rows expect "h".
  if (!keyword.isEmpty()) {
    form.ui.Edit8->setProperty("helpType", "htKeyword");
    form.ui.Edit8->setProperty("helpKeyword", keyword);
  }
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  const QList<HelpRequest> sent = PressHelp(&form, steps, {key}, false);
  QCOMPARE(sent.size(), 1);
  QCOMPARE(sent[0].file, kFile);
  QCOMPARE(sent[0].command, 0x102u);
  QCOMPARE(sent[0].keyword, expected);
  // arg() fills all three %1 at once: "own" gives TestALink("own"), ALink("own") and a JumpKeyword
  // ending in "own". The macro text doubles the backslash of the path, hence four in the source,
  // where kFile has one.
  QCOMPARE(sent[0].data, QStringLiteral("IfThenElse(TestALink(\"%1\"),ALink(\"%1\"),"
                                        "JumpKeyword(\"d:\\\\121.txt\",\"%1\"))")
                             .arg(expected));
  // Read after PressHelp has called InstallHelp(), so the viewer has to keep its last request
  // across that call.
  QCOMPARE(platform::ApplicationHelpViewer().lastRequest(), sent[0]);
}

void HelpTest::theSameMacroIsNotSentAgainToAnOpenEngine_data() {
  QTest::addColumn<bool>("windowOpen");
  QTest::addColumn<int>("sent");
  // The first F1 is sent even though the window counts as open; only the repeat is held back,
  // which leaves 1.
  QTest::newRow("the engine's window is open: the second F1 sends nothing") << true << 1;
  QTest::newRow("the engine has no window: each F1 sends") << false << 2;
}

void HelpTest::theSameMacroIsNotSentAgainToAnOpenEngine() {
  QFETCH(bool, windowOpen);
  QFETCH(int, sent);
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  const QList<HelpRequest> requests = PressHelp(&form, {"Tab"}, {"F1", "F1"}, windowOpen);
  QCOMPARE(requests.size(), sent);
  for (const HelpRequest& request : requests) QCOMPARE(request.keyword, QStringLiteral("h"));
}

void HelpTest::aWindowWithoutHelpSendsNothing() {
  QWidget form;
  auto* field = new QLineEdit(&form);
  field->setObjectName("Field");
  platform::InstallFormBehaviour(&form);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // The empty list proves two things: no request reached the engine, and no window showed, as that
  // would have added an entry.
  QCOMPARE(PressHelp(&form, {}, {"F1"}, false), QList<HelpRequest>());
}

YINGLI_WINDOW_TEST_MAIN(HelpTest)
#include "help_test.moc"
