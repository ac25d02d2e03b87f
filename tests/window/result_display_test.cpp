// What the result fields show, through the window: a number too wide for its box shows its sign,
// its leading digits, "…" and its exponent, while its text, hint, copy and screen-reader text
// stay whole and the focused field shows it all; and the disabled results' grey reads at 4.5:1
// against the field's face in every style Qt has here, at the scales 1 and 2.

#include <cmath>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include "platform/help/hint_controller.h"
#include "window_test_support.h"
#include "yingli/form1.h"

namespace {

// What Qt's own field paints holding the text from its first character, unfocused, in the
// field's place, font, palette and state: the oracle for what the field shows.
QImage PaintedByQt(QLineEdit* field, const QString& text) {
  QLineEdit plain(field->parentWidget());
  plain.setGeometry(field->geometry());
  plain.setFont(field->font());
  plain.setPalette(field->palette());
  plain.setEnabled(field->isEnabled());
  plain.setText(text);
  plain.setCursorPosition(0);
  plain.show();
  return plain.grab().toImage();
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double Luminance(QRgb pixel) {
  const auto linear = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
         0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text painted in the image against the field's face: the face is the
// commonest colour inside the frame, the text its pixel furthest from the face.
double MeasuredContrast(const QImage& image, int frame) {
  QHash<QRgb, int> counts;
  for (int y = frame; y < image.height() - frame; ++y) {
    for (int x = frame; x < image.width() - frame; ++x) ++counts[image.pixel(x, y)];
  }
  QRgb face = 0;
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it.value() > counts.value(face)) face = it.key();
  }
  double most = 1;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    most = std::max(most, Contrast(it.key(), face));
  return most;
}

}  // namespace

class ResultDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void clippedNumbersShowTheirExponent_data();
  void clippedNumbersShowTheirExponent();
  void disabledResultsReadAtFourAndAHalfToOne_data();
  void disabledResultsReadAtFourAndAHalfToOne();
};

void ResultDisplayTest::clippedNumbersShowTheirExponent_data() {
  QTest::addColumn<QStringList>("typed");  // "field, text" pairs, then the page's button
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  const auto row = [](const char* rule, const QStringList& typed, const char* field,
                      const char* text, const char* shown) {
    QTest::newRow(rule) << typed << field << QString::fromUtf8(text) << QString::fromUtf8(shown);
  };
  // The fields' text room: 44 pixels in the 50-pixel fields, 43 in Edit7, 99 in Edit4.
  row("E16: the exponent whole, before the second digit", {"Edit12", "1e20", "Button3"}, "Edit13",
      "3.08664132057009E16", "3…E16");
  row("E-6 newtons", {"Edit8", "650e-12", "Button3"}, "Edit14", "1.0529244128047E-6", "1.0…E-6");
  row("E-7 kgf", {"Edit8", "650e-12", "Button3"}, "Edit15", "1.0529244128047E-7", "1.0…E-7");
  row("negative, E-22, in the wide disabled field", {"Edit3", "-1.5e-20", "Button1"}, "Edit4",
      "-1.43310830287287E-22", "-1.43310830…E-22");
  row("23 characters: where even the sign has no room, the exponent still shows whole",
      {"Edit5", "-1.23456789012345e-4000", "Edit6", "1e300", "Button1"}, "Edit7",
      "-6.17283945061725E-4301", "…E-4301");
  row("negative, without exponent: the integer part and the mark stay",
      {"Edit12", "-5000", "Button3"}, "Edit13", "-1.54332066028505", "-1.543…");
  row("an integer part too wide for the box shows in scientific form", {"Button3"}, "Edit14",
      "1052924.4128047", "1.0…E6");
  row("a result that fits shows as it is", {"Button1"}, "Edit7", "162.5", "162.5");
}

// Each row is typed and computed through the window; the field then paints exactly what Qt's
// own field paints holding the shortened text, and everything that reads the field gets the
// whole number. An enabled field shows the whole number while it has the focus, its selection
// copies whole, and it shows the shortened number again when the focus leaves.
void ResultDisplayTest::clippedNumbersShowTheirExponent() {
  QFETCH(QStringList, typed);
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, shown);
  QApplication::setCursorFlashTime(0);  // a caret that does not blink paints alike every time
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  auto* edit = form.findChild<QLineEdit*>(field);
  window_test::ShowPage(form.ui.PageControl1, form.ui.PageControl1->indexOf(edit->parentWidget()));
  for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
    window_test::Type(form.findChild<QLineEdit*>(typed[i]), typed[i + 1]);
  }
  QTest::mouseClick(form.findChild<QPushButton*>(typed.last()), Qt::LeftButton);

  QCOMPARE(edit->text(), text);
  QCOMPARE(edit->grab().toImage(), PaintedByQt(edit, shown));
  QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Value), text);
  if (shown != text) QCOMPARE(platform::HintController::shownHint(edit), text);

  QGuiApplication::clipboard()->clear();
  if (!edit->isEnabled()) {
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    menu->actions()[0]->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    return;
  }
  // Focused, the field is Qt's own: it paints what Qt's field paints holding the whole number
  // with the focus and the caret at the start, and its selection copies whole.
  edit->setFocus();
  edit->setCursorPosition(0);
  const QImage focused = edit->grab().toImage();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), text);
  QLineEdit plain(edit->parentWidget());
  plain.setGeometry(edit->geometry());
  plain.setFont(edit->font());
  plain.setText(text);
  plain.show();
  plain.setFocus();
  plain.setCursorPosition(0);
  QCOMPARE(focused, plain.grab().toImage());
  // The focus has left the field: the shortened number again.
  QCOMPARE(edit->grab().toImage(), PaintedByQt(edit, shown));
}

void ResultDisplayTest::disabledResultsReadAtFourAndAHalfToOne_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<int>("scale");
  for (const QString& style : QStyleFactory::keys()) {
    for (int scale : {1, 2}) {
      QTest::addRow("%s at %d×", qPrintable(style), scale) << style << scale;
    }
  }
}

// Edit4 and Edit7 after the defaults' check, rendered at the scale in the style: the darkest
// pixel of their text against their face.
void ResultDisplayTest::disabledResultsReadAtFourAndAHalfToOne() {
  QFETCH(QString, style);
  QFETCH(int, scale);
  const QString before = QApplication::style()->name();
  QApplication::setStyle(style);
  {
    TForm1 form;
    form.show();
    window_test::ShowPage(form.ui.PageControl1, 0);
    QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
    for (QLineEdit* field : {form.ui.Edit4, form.ui.Edit7}) {
      QVERIFY(!field->isEnabled());
      QPixmap pixmap(field->size() * scale);
      pixmap.setDevicePixelRatio(scale);
      field->render(&pixmap);
      const double contrast = MeasuredContrast(pixmap.toImage(), 3 * scale);
      qInfo("%s, %s at %d×: %.2f:1", qPrintable(field->objectName()), qPrintable(style), scale,
            contrast);
      QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }
  }
  QApplication::setStyle(before);
}

YINGLI_WINDOW_TEST_MAIN(ResultDisplayTest)
#include "result_display_test.moc"
