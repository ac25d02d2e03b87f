// The application object and the platform layer around the window: the error display at the
// edge of a handler, the title, the application icon, the decimal mark read again when the
// locale changes, and the check for a display before the toolkit starts.

#include <stdexcept>

#include <QEvent>

#include "platform/application/display.h"
#include "platform/application/error_display.h"
#include "window_test_support.h"

using window_test::ErrorBoxWatcher;

namespace {

// Drives the application object and the platform functions from a Qt test class. A slot with a
// partner ending in _data runs once for each row, and fetches the row's columns by name. For the
// error display, a Raise value travels through Throw inside platform::RunHandler while an
// ErrorBoxWatcher records what appears. For the display check, ScopedEnv changes the process
// environment for one row and puts it back, so the rows do not depend on their order.
enum class Raise { kAbort, kOverflow, kConvert, kOtherWithFullStop };
}  // namespace
// The macro specializes a Qt template, which must happen at global scope, so the unnamed namespace
// is closed before it and opened again after it.
Q_DECLARE_METATYPE(Raise)

namespace {

void Throw(Raise what) {
  switch (what) {
    case Raise::kAbort:
      throw numeric::EAbort();
    case Raise::kOverflow:
      throw numeric::EOverflow();
    case Raise::kConvert:
      // The text given here is the one the expected box quotes: '1,5' with its comma.
      throw numeric::EConvertError("1,5");
    case Raise::kOtherWithFullStop:
      // Not one of the numeric errors, and its message already ends in a full stop, so a second
      // one would show in the comparison.
      throw std::runtime_error("Out of memory.");
  }
}

// Sets an environment variable for the life of the object, or unsets it for a null value.
class ScopedEnv {
 public:
  // The initializers read the old state before the body changes it. They keep whether the variable
  // was set apart from its value, so that an unset variable is not restored as an empty one.
  ScopedEnv(const char* name, const char* value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    // Only a null pointer unsets. An empty string sets the variable to nothing, which the row with
    // the empty DISPLAY relies on.
    value ? qputenv(name, value) : qunsetenv(name);
  }
  ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  // Kept as a pointer, not copied, so the name must outlive the object; the string literals used
  // below do.
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void errorDisplay_data();
  void errorDisplay();
  void titleIsTheExecutablesName();
  void applicationTitle_data();
  void applicationTitle();
  void applicationIconWithoutTheWindow();
  void localeChangeReadsTheDecimalMarkAgain();
  void haveDisplay_data();
  void haveDisplay();
};

void ApplicationTest::errorDisplay_data() {
  QTest::addColumn<Raise>("raise");
  QTest::addColumn<QString>("box");  // empty: no box
  QTest::newRow("an abort shows no box") << Raise::kAbort << "";
  QTest::newRow("a math error gets its full stop")
      << Raise::kOverflow << "Floating point overflow.";
  QTest::newRow("a conversion error quotes the text")
      << Raise::kConvert << "'1,5' is not a valid floating point value.";
  QTest::newRow("a message that ends in a full stop gets no second")
      << Raise::kOtherWithFullStop << "Out of memory.";
}

void ApplicationTest::errorDisplay() {
  QFETCH(Raise, raise);
  QFETCH(QString, box);
  ErrorBoxWatcher watcher;
  // Becomes true only if RunHandler comes back normally after Throw has thrown inside it.
  bool returned = false;
  const auto shown = watcher.Run([&] {
    platform::RunHandler([&] { Throw(raise); });
    returned = true;
  });
  QVERIFY(returned);  // the error ends the handler, never the caller
  // The abort row has an empty box text, so here it asks for no box at all, and the next line for
  // no recorded text.
  QCOMPARE(shown.shown, !box.isEmpty());
  QCOMPARE(shown.text, box);
}

void ApplicationTest::titleIsTheExecutablesName() {
  QVERIFY(platform::Application::instance());
  // Both expected names are the name of this test's executable, so renaming the test target means
  // changing them too.
  QCOMPARE(platform::Application::instance()->title(), QStringLiteral("application_test"));
  QCOMPARE(platform::ErrorBoxCaption(), QStringLiteral("application_test"));
}

void ApplicationTest::applicationTitle_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("installed") << "/usr/bin/yingli"
                             << "yingli";
  QTest::newRow("built") << "build/yingli"
                         << "yingli";
  // The stem STRESS keeps its S and the rest is lowered, which gives Stress. A small first letter
  // stays small, as the rows above show.
  QTest::newRow("upper case after the first letter is lowered") << "/opt/STRESS.EXE"
                                                                << "Stress";
  QTest::newRow("cut before the first full stop") << "/home/u/stress.new.exe"
                                                  << "stress";
  QTest::newRow("no folder") << "yingli"
                             << "yingli";
  // The folder has to go before the cut at the full stop: the other way round, /a.b/YingLi2 would
  // be cut to /a.
  QTest::newRow("a full stop in a folder does not count") << "/a.b/YingLi2"
                                                          << "Yingli2";
  QTest::newRow("a hidden file has an empty title") << "/x/.hidden"
                                                    << "";
  QTest::newRow("only ASCII letters are lowered") << "/x/应力Calc"
                                                  << "应力calc";
  // 255 bytes at most, and never half a character: 127 three-byte characters are 381 bytes.
  QTest::newRow("long") << ("/" + QString(300, QLatin1Char('A'))) << ("A" + QString(254, 'a'));
  // The a takes 1 byte and 84 characters take 252, together 253; one more character would make 256
  // and pass the limit.
  QTest::newRow("long, cut before a character")
      << ("/a" + QString(127, QChar(0x5E94))) << ("a" + QString(84, QChar(0x5E94)));
}

void ApplicationTest::applicationTitle() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(QString::fromStdString(platform::ApplicationTitle(path.toStdString())), title);
}

// The application object sets the application icon, the picture of icons/mainicon.xpm, before
// any window exists; none does in this test.
void ApplicationTest::applicationIconWithoutTheWindow() {
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  // Images of different formats or sizes do not compare equal, so both sides are converted to one
  // format, and the file's picture must itself be 32 by 32.
  QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
           QImage(QStringLiteral(YINGLI_SOURCE_DIR "/src/yingli/icons/mainicon.xpm"))
               .convertToFormat(QImage::Format_ARGB32));
}

void ApplicationTest::localeChangeReadsTheDecimalMarkAgain() {
  // A mark the locale does not give, so that the full stop found below can only come from reading
  // the locale again.
  numeric::SetDecimalMark('#');
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers before it returns, so the mark can be compared at once without running an
  // event loop.
  QCoreApplication::sendEvent(qApp, &change);
  QCOMPARE(numeric::DecimalMark(), '.');  // the test runs under LANG=C.UTF-8
}

void ApplicationTest::haveDisplay_data() {
  QTest::addColumn<QByteArray>("platformVariable");  // null: unset
  QTest::addColumn<QByteArray>("display");
  QTest::addColumn<QByteArray>("waylandDisplay");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("have");
  // A null array stands for an unset variable, while QByteArray("") is empty but not null and
  // stands for one set to nothing.
  const QByteArray unset;
  QTest::newRow("nothing to show on") << unset << unset << unset << QStringList() << false;
  QTest::newRow("an X display") << unset << QByteArray(":0") << unset << QStringList() << true;
  QTest::newRow("a Wayland display")
      << unset << unset << QByteArray("wayland-0") << QStringList() << true;
  QTest::newRow("an empty DISPLAY is none")
      << unset << QByteArray("") << unset << QStringList() << false;
  QTest::newRow("the offscreen platform needs no display")
      << QByteArray("offscreen") << unset << unset << QStringList() << true;
  QTest::newRow("xcb needs a display")
      << QByteArray("xcb") << unset << unset << QStringList() << false;
  // The variable alone would give true, as two rows above; the argument turns the answer to false
  // because xcb finds no display.
  QTest::newRow("-platform on the command line wins")
      << QByteArray("offscreen") << unset << unset << QStringList{"-platform", "xcb"} << false;
  QTest::newRow("-platform=offscreen needs no display")
      << unset << unset << unset << QStringList{"-platform=offscreen"} << true;
}

void ApplicationTest::haveDisplay() {
  QFETCH(QByteArray, platformVariable);
  QFETCH(QByteArray, display);
  QFETCH(QByteArray, waylandDisplay);
  QFETCH(QStringList, arguments);
  QFETCH(bool, have);
  // constData() of a null array still points to an empty string, so null has to be tested here or
  // an unset variable would be set to nothing.
  const ScopedEnv platform("QT_QPA_PLATFORM",
                           platformVariable.isNull() ? nullptr : platformVariable.constData());
  const ScopedEnv x("DISPLAY", display.isNull() ? nullptr : display.constData());
  const ScopedEnv wayland("WAYLAND_DISPLAY",
                          waylandDisplay.isNull() ? nullptr : waylandDisplay.constData());
  QList<QByteArray> storage = {"yingli"};
  for (const QString& argument : arguments) storage << argument.toUtf8();
  // These pointers lead into the arrays of storage, so they are gathered only once it is complete,
  // and it must stay unchanged until HaveDisplay returns.
  QList<char*> argv;
  for (QByteArray& argument : storage) argv << argument.data();
  QCOMPARE(platform::HaveDisplay(static_cast<int>(argv.size()), argv.data()), have);
}

YINGLI_WINDOW_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
